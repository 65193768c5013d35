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

# The programs run on the target's dynamic loader and libraries that multiarch installs under /lib
# and /lib/<triple> (qemu finds /lib/ld-linux-*.so without -L). No `-L /usr/<triple>`: that
# would start them on the cross C library's loader, while the loader looks the libraries up in
# the build machine's ld.so.cache and loads multiarch's libc.so.6. The two are separate packages
# (libc6-<arch>-cross, libc6:<arch>) whose versions drift apart, and a loader and libc of
# different builds disagree on the layout of the loader's private data: glibc 2.36-8's loader
# with 2.36-9+deb12u15's libc left pthread_create walking a list the loader never set up, so
# every thread start spun for ever on arm64 and crashed on armhf.
find_program(BLOCKGAME_QEMU_PROGRAM ${BLOCKGAME_QEMU} REQUIRED)
if(BLOCKGAME_TRIPLE STREQUAL "aarch64-linux-gnu")
  set(target_loader /lib/ld-linux-aarch64.so.1)
  set(target_arch arm64)
else()
  set(target_loader /lib/ld-linux-armhf.so.3)
  set(target_arch armhf)
endif()
if(NOT EXISTS ${target_loader})
  message(FATAL_ERROR "no ${target_loader}: the suites run on multiarch's C library "
                      "(apt-get install libc6:${target_arch}; scripts/test-arm does)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${BLOCKGAME_QEMU_PROGRAM})
