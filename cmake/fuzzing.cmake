# benthorix_add_fuzzer: a libFuzzer target with ASan and UBSan, and a CTest that runs it for a
# bounded time from its seeds. The project builds with g++, so clang++ compiles each fuzzer by
# itself into the build tree.
#
#   benthorix_add_fuzzer(NAME fuzz_x TEST tests.FuzzX SECONDS 60
#                        SOURCES a.cpp b.cpp DEPENDS x.h SEEDS seed1 seed2 ...
#                        [DICTIONARY words.dict])
#
# Seeds are copied into a folder of their own; the inputs the fuzzer finds go into another, so
# the seeds stay as they are.

find_program(BENTHORIX_CLANGXX NAMES clang++ clang++-14)
if(NOT BENTHORIX_CLANGXX)
  message(FATAL_ERROR "The fuzzers need clang++ with its fuzzer runtime (Debian: clang, "
                      "libclang-rt-14-dev; scripts/setup installs them), or -DBENTHORIX_TESTS=OFF.")
endif()

function(benthorix_add_fuzzer)
  cmake_parse_arguments(FUZZ "" "NAME;TEST;SECONDS;DICTIONARY" "SOURCES;DEPENDS;SEEDS" ${ARGN})
  set(dictionary "")
  if(FUZZ_DICTIONARY)
    set(dictionary -dict=${FUZZ_DICTIONARY})
  endif()
  set(flags -std=c++20 -Wall -Wextra -g -O1 -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=all -I${PROJECT_SOURCE_DIR}/src)
  if(BENTHORIX_WERROR)
    list(APPEND flags -Werror)
  endif()
  set(program ${CMAKE_CURRENT_BINARY_DIR}/${FUZZ_NAME})
  add_custom_command(
    OUTPUT ${program}
    COMMAND ${BENTHORIX_CLANGXX} ${flags} ${FUZZ_SOURCES} -o ${program}
    DEPENDS ${FUZZ_SOURCES} ${FUZZ_DEPENDS}
    COMMENT "Building the fuzzer ${FUZZ_NAME} with clang++"
    VERBATIM)

  set(seed_dir ${CMAKE_CURRENT_BINARY_DIR}/${FUZZ_NAME}_seeds)
  set(seed_stamp ${seed_dir}/.copied)
  add_custom_command(
    OUTPUT ${seed_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${FUZZ_SEEDS} ${seed_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${seed_stamp}
    DEPENDS ${FUZZ_SEEDS}
    VERBATIM)
  add_custom_target(${FUZZ_NAME} ALL DEPENDS ${program} ${seed_stamp})

  set(found_dir ${CMAKE_CURRENT_BINARY_DIR}/${FUZZ_NAME}_corpus)
  file(MAKE_DIRECTORY ${found_dir})
  add_test(NAME ${FUZZ_TEST}
           COMMAND ${program} -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=1024 ${dictionary}
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${FUZZ_NAME}- ${found_dir} ${seed_dir}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  math(EXPR limit "${FUZZ_SECONDS} * 3")
  set_tests_properties(${FUZZ_TEST} PROPERTIES TIMEOUT ${limit})
endfunction()
