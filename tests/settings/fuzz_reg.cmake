# The registry export reader under libFuzzer, built by clang++ into the build tree as the TGA
# decoder's fuzzer is (tests/textures/fuzz_tga.cmake); ctest runs it for half a minute from the
# seeds here. Without a clang++ that can link a fuzzer, the test reports itself skipped.

set(fuzz_exe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_reg)
set(fuzz_flags -std=c++20 -Wall -Wextra -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

find_program(BENTHORIX_CLANGXX NAMES clang++ clang++-14)
if(BENTHORIX_CLANGXX AND NOT DEFINED BENTHORIX_FUZZER_LINKS)
  # clang++ alone is not enough: the fuzzer runtime comes in its own package.
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzzer_probe.cpp)
  file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${BENTHORIX_CLANGXX} ${fuzz_flags} ${probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzzer_probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE ${probe} ${CMAKE_CURRENT_BINARY_DIR}/fuzzer_probe)
  if(probe_result EQUAL 0)
    set(BENTHORIX_FUZZER_LINKS ON CACHE INTERNAL "clang++ can build libFuzzer targets")
  else()
    set(BENTHORIX_FUZZER_LINKS OFF CACHE INTERNAL "clang++ can build libFuzzer targets")
  endif()
endif()

if(NOT BENTHORIX_CLANGXX OR NOT BENTHORIX_FUZZER_LINKS)
  add_test(NAME settings.FuzzRegFile
           COMMAND ${CMAKE_COMMAND} -E echo "no clang++ with libFuzzer: .reg fuzzing skipped")
  set_tests_properties(settings.FuzzRegFile PROPERTIES SKIP_REGULAR_EXPRESSION "fuzzing skipped")
  return()
endif()

set(reader_source ${PROJECT_SOURCE_DIR}/src/settings/reg_file_format.cpp)
add_custom_command(
  OUTPUT ${fuzz_exe}
  COMMAND ${BENTHORIX_CLANGXX} ${fuzz_flags} -I${PROJECT_SOURCE_DIR}/src
          ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_reg.cpp ${reader_source} -o ${fuzz_exe}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_reg.cpp ${reader_source}
          ${PROJECT_SOURCE_DIR}/src/settings/reg_file_format.h
          ${PROJECT_SOURCE_DIR}/src/settings/registry.h
  COMMENT "Building the .reg reader fuzzer with clang++"
  VERBATIM)
add_custom_target(fuzz_reg ALL DEPENDS ${fuzz_exe})

# New inputs the fuzzer finds go into the first folder, so the seeds stay as they are.
set(found_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz_reg_corpus)
file(MAKE_DIRECTORY ${found_dir})
add_test(NAME settings.FuzzRegFile
         COMMAND ${fuzz_exe} -max_total_time=30 -timeout=10 -rss_limit_mb=1024
                 -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz_reg.dict
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${found_dir}
                 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(settings.FuzzRegFile PROPERTIES TIMEOUT 120)
