# Cross build for arm-linux-gnueabihf with Debian's cross GCC:
#   cmake -B build/arm-linux-gnueabihf --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake -DBLOCKGAME_HOST_TOOLS=<native build>/tools
set(BLOCKGAME_TRIPLE arm-linux-gnueabihf)
set(BLOCKGAME_PROCESSOR arm)
set(BLOCKGAME_QEMU qemu-arm-static)
set(BLOCKGAME_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
