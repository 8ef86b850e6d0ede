# The decoder under libFuzzer. The build uses g++, so clang++ compiles the fuzzer by itself into
# the build tree; ctest then runs it for a minute from a few small seeds. Without a clang++ that
# can link a fuzzer, the test reports itself skipped.

set(fuzz_exe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_tga)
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
  add_test(NAME textures.FuzzTgaDecoder
           COMMAND ${CMAKE_COMMAND} -E echo "no clang++ with libFuzzer: decoder fuzzing skipped")
  set_tests_properties(textures.FuzzTgaDecoder PROPERTIES SKIP_REGULAR_EXPRESSION "fuzzing skipped")
  return()
endif()

set(decoder_source ${PROJECT_SOURCE_DIR}/src/render/tga_decoder.cpp)
add_custom_command(
  OUTPUT ${fuzz_exe}
  COMMAND ${BENTHORIX_CLANGXX} ${fuzz_flags} -I${PROJECT_SOURCE_DIR}/src
          ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tga.cpp ${decoder_source} -o ${fuzz_exe}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tga.cpp ${decoder_source}
          ${PROJECT_SOURCE_DIR}/src/render/tga_decoder.h
  COMMENT "Building the TGA decoder fuzzer with clang++"
  VERBATIM)

# Seeds: a few hand-made files of both types, and the smallest generated picture.
set(seed_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds)
file(GLOB hand_made_seeds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds/*.tga)
add_custom_command(
  OUTPUT ${seed_dir}/SNOP.tga
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds ${seed_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/resources/SNOP.tga ${seed_dir}/SNOP.tga
  DEPENDS ${CMAKE_BINARY_DIR}/resources/SNOP.tga ${hand_made_seeds}
  VERBATIM)
add_custom_target(fuzz_tga ALL DEPENDS ${fuzz_exe} ${seed_dir}/SNOP.tga)
add_dependencies(fuzz_tga benthorix_pictures)

# New inputs the fuzzer finds go into the first folder, so the seeds stay as they are.
set(found_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus)
file(MAKE_DIRECTORY ${found_dir})
add_test(NAME textures.FuzzTgaDecoder
         COMMAND ${fuzz_exe} -max_total_time=60 -timeout=10 -rss_limit_mb=1024
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${found_dir} ${seed_dir}
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(textures.FuzzTgaDecoder PROPERTIES TIMEOUT 180)
