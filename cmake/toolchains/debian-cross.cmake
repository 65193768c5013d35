# Shared part of the cross toolchains for Debian's multiarch: the target's libraries are Debian
# packages of that architecture (libsdl2-dev:arm64, ...) in /usr/lib/<triple>, its C library and
# compilers come from crossbuild-essential-<arch>, and the test programs run under qemu-user
# (no binfmt_misc needed: ctest puts the emulator in front of them).
# Set before including: BLOCKGAME_TRIPLE, BLOCKGAME_PROCESSOR, BLOCKGAME_QEMU, BLOCKGAME_CLANG.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BLOCKGAME_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${BLOCKGAME_TRIPLE})

if(BLOCKGAME_CLANG)
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${BLOCKGAME_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${BLOCKGAME_TRIPLE})
  # Debian's cross GCC brings the target's libstdc++ and start files; clang finds them by the
  # triple, and lld links for any target.
  set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
  set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=lld)
  set(CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=lld)
else()
  set(CMAKE_C_COMPILER ${BLOCKGAME_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${BLOCKGAME_TRIPLE}-g++)
endif()

# Libraries and packages of the target only; programs (pkg-config, java, qemu) of the build
# machine. Multiarch keeps both under /usr, so the search is steered by the triple.
set(CMAKE_FIND_ROOT_PATH /usr/${BLOCKGAME_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake
    /usr/lib/x86_64-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BLOCKGAME_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The target's dynamic loader and libraries are installed by multiarch under /lib and
# /usr/lib/<triple>; -L also finds the cross C library's copy.
find_program(BLOCKGAME_QEMU_PROGRAM ${BLOCKGAME_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BLOCKGAME_QEMU_PROGRAM} -L /usr/${BLOCKGAME_TRIPLE})
