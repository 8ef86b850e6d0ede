# A seed must give the same world on every machine. GCC for ARM64, and any compiler told a
# processor has FMA, would otherwise fuse a multiply and an add wherever it likes, rounding once
# where the source rounds twice, and the world would drift apart from x86-64's within seconds.
# Everything is built this way, since the world's inline helpers are compiled into every library
# that includes them. (-ffast-math, whose reassociation has the same effect, is never used.)
add_compile_options(-ffp-contract=off)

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

# The Linux programs are built the way Debian builds its packages (dpkg-buildflags): position
# independent, with stack protection, checked string and memory functions where the optimiser
# can check them, and a read-only relocation table bound at start-up. The Windows build is
# linked statically for Windows and takes none of this.
option(BENTHORIX_HARDEN "Build the Linux programs with Debian's hardening flags" ON)
if(NOT WIN32 AND BENTHORIX_HARDEN)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Fortified functions need the optimiser; the sanitizers check the same calls themselves.
  if(NOT BENTHORIX_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
