find_package(Threads REQUIRED)
# A cross build (Android) has no pkg-config for its target: it names a file that defines the same
# imported targets from libraries built for that target (docs/android.md).
set(BLOCKGAME_DEPENDENCY_FILE "" CACHE FILEPATH
    "A CMake file that defines PkgConfig::SDL2, ..._IMAGE, _TTF, _MIXER, JANSSON, PUGIXML, CURL::libcurl and RapidJSON instead of pkg-config")
if(BLOCKGAME_DEPENDENCY_FILE)
  include(${BLOCKGAME_DEPENDENCY_FILE})
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  if(CMAKE_CROSSCOMPILING)
    pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
  else()
    pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  endif()
  if(NOT TARGET PkgConfig::SDL2_MIXER)
    # A Debian cross build installs only the target's runtime package of SDL2_mixer (its -dev
    # package may pull a pkg-config of that architecture); the header is the build machine's.
    find_library(SDL2_MIXER_RUNTIME NAMES SDL2_mixer libSDL2_mixer-2.0.so.0 REQUIRED)
    find_path(SDL2_MIXER_HEADER_DIR SDL_mixer.h PATH_SUFFIXES SDL2 REQUIRED)
    add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
    target_include_directories(PkgConfig::SDL2_MIXER INTERFACE ${SDL2_MIXER_HEADER_DIR})
    target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${SDL2_MIXER_RUNTIME} PkgConfig::SDL2)
  endif()
  pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  find_package(CURL REQUIRED)
  find_package(RapidJSON REQUIRED)
endif()

# jni.h is the library's interface to the Java side and always needed (the NDK brings its own).
# The JVM itself (libjvm, java, javac) only runs the JVM tests and the benchmark; without it they
# are left out.
if(ANDROID)
  find_package(JNI REQUIRED)
elseif(CMAKE_CROSSCOMPILING)
  # Only jni.h, from the build machine's JDK (it is the same for every Linux target); the JVM
  # tests need a JVM of the target and are left out.
  find_package(Java COMPONENTS Runtime Development)
  find_path(BLOCKGAME_JNI_INCLUDE jni.h PATHS /usr/lib/jvm/default-java/include
            /usr/lib/jvm/java-17-openjdk-amd64/include NO_CMAKE_FIND_ROOT_PATH)
  if(BLOCKGAME_JNI_INCLUDE)
    add_library(JNI::JNI INTERFACE IMPORTED)
    target_include_directories(JNI::JNI SYSTEM INTERFACE ${BLOCKGAME_JNI_INCLUDE}
                                                         ${BLOCKGAME_JNI_INCLUDE}/linux)
  endif()
else()
  find_package(Java COMPONENTS Runtime Development)
  # The JDK of the java on the PATH (Debian's), unless JAVA_HOME names another.
  if(Java_JAVA_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    get_filename_component(java_real ${Java_JAVA_EXECUTABLE} REALPATH)
    get_filename_component(java_bin ${java_real} DIRECTORY)
    get_filename_component(JAVA_HOME ${java_bin} DIRECTORY)
  endif()
  find_package(JNI COMPONENTS JVM)
endif()
if(NOT TARGET JNI::JNI)
  message(FATAL_ERROR "jni.h not found: install a JDK (scripts/setup installs openjdk-17-jdk-headless)")
endif()
if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  target_include_directories(RapidJSON::RapidJSON SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
endif()
if(BLOCKGAME_BUILD_TESTS)
  find_package(PkgConfig REQUIRED)
  find_package(GTest REQUIRED)
  find_package(OpenSSL REQUIRED)
endif()
if(BLOCKGAME_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
