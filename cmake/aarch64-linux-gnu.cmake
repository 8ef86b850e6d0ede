# Cross-compiles the world for 64-bit ARM with Debian's g++-aarch64-linux-gnu, statically linked
# so that qemu-aarch64 runs it without an ARM system around it. Only the world and world_digest
# are built (BENTHORIX_WORLD_ONLY): the test suite runs that digest under qemu-user and compares it
# with the native one, since GCC for ARM would fuse multiply-adds unless told not to.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triplet}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/${arm64_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(BENTHORIX_WORLD_ONLY ON CACHE BOOL "Build only the world and world_digest")
