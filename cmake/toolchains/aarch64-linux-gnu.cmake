# Cross build for aarch64-linux-gnu with Debian's cross GCC:
#   cmake -B build/aarch64-linux-gnu --toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DBLOCKGAME_HOST_TOOLS=<native build>/tools
set(BLOCKGAME_TRIPLE aarch64-linux-gnu)
set(BLOCKGAME_PROCESSOR aarch64)
set(BLOCKGAME_QEMU qemu-aarch64-static)
set(BLOCKGAME_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
