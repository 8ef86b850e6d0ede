# benthorix_warnings: every target of ours links it, privately. Third-party headers are included
# as system headers, so their warnings stay theirs.
add_library(benthorix_warnings INTERFACE)
target_compile_options(benthorix_warnings INTERFACE -Wall -Wextra)
if(BENTHORIX_WERROR)
  target_compile_options(benthorix_warnings INTERFACE -Werror)
endif()

# A sanitizer build is a build tree of its own (scripts/test makes build-san): every library and
# test in it is instrumented, so the tests that need no GL or display run there unchanged.
if(BENTHORIX_SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizer_flags})
  add_link_options(${sanitizer_flags})
  # GCC 12's flow analysis under AddressSanitizer flags std::regex's own internals as maybe
  # uninitialised; the plain build keeps the warning.
  target_compile_options(benthorix_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
