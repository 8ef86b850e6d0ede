# benthorix_program(<target>): a program that the tests, the scripts and the packaging find at
# the top of the build folder rather than in the folder of its CMakeLists.txt. Windows programs
# are linked statically, so that they need only the system's own DLLs, under Wine as on Windows.
function(benthorix_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
