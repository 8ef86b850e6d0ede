# The scene's pictures and the GL-free half of the texture loader, in the target benthorix_tga:
# the TGA decoder, the pictures built in as byte arrays, and the lookup by type and name.
#
# The pictures are drawn at build time by our own generator (tools/texture_generator) into
# ${CMAKE_BINARY_DIR}/resources, where they stay for anything else that wants the files (the
# Windows resource script, the fuzzer's seeds), and then turned into a generated source file.

set(texture_dir ${CMAKE_BINARY_DIR}/resources)
set(texture_files "")
foreach(name SWIATLO SNOP TLO SYF WAZ BABEL)
  list(APPEND texture_files ${texture_dir}/${name}.tga)
endforeach()

add_custom_command(
  OUTPUT ${texture_files}
  COMMAND benthorix_texture_generator ${texture_dir}
  DEPENDS benthorix_texture_generator
  COMMENT "Drawing the scene's pictures into ${texture_dir}"
  VERBATIM)
# Other folders wait for the files through this target; a custom command's outputs belong to
# the folder that made them.
add_custom_target(benthorix_pictures DEPENDS ${texture_files})

set(embedded_source ${CMAKE_CURRENT_BINARY_DIR}/embedded_resource_data.cpp)
add_custom_command(
  OUTPUT ${embedded_source}
  COMMAND ${CMAKE_COMMAND} -DTYPE=TGA -DOUTPUT=${embedded_source} "-DINPUTS=${texture_files}"
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_resources.cmake
  DEPENDS ${texture_files} ${CMAKE_CURRENT_LIST_DIR}/embed_resources.cmake
  COMMENT "Building the pictures into ${embedded_source}"
  VERBATIM)

add_library(benthorix_tga STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tga_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/embedded_resources.cpp
  ${embedded_source})
target_include_directories(benthorix_tga PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_options(benthorix_tga PRIVATE ${BENTHORIX_WARNINGS})

# benthorix_render takes every .cpp of this folder, the two above included. It links
# benthorix_tga, so once the folder is read, take them back out of benthorix_render rather than
# build them twice.
function(benthorix_render_without_tga_sources)
  if(TARGET benthorix_render)
    get_target_property(render_sources benthorix_render SOURCES)
    list(FILTER render_sources EXCLUDE REGEX "/(tga_decoder|embedded_resources)\\.cpp$")
    set_property(TARGET benthorix_render PROPERTY SOURCES ${render_sources})
  endif()
endfunction()
cmake_language(DEFER CALL benthorix_render_without_tga_sources)
