# Keys, ids, hosts and credentials of one build. The defaults are harmless development values:
# hosts under the reserved .invalid domain, public test ad units, keys of the right lengths.
# A release passes its own values with -C release-settings.cmake (never committed).

set(SCORE_CIPHER_KEY "dev@Key9!" CACHE STRING "Cipher key of the stored scores (9 printable ASCII)")
set(SAVEGAME_CIPHER_KEY "DEV_SAVEGAME" CACHE STRING "Cipher key of the saved game (12 chars, A-Z and _)")
set(LEADERBOARD_ID "CgkIdevboard000001" CACHE STRING "Leaderboard identifier (18 chars)")
set(APP_PACKAGE_ID "com.pelvon.blockgame" CACHE STRING "Application package identifier")
set(APP_VERSION_NAME "${PROJECT_VERSION}" CACHE STRING "Application version name")
set(STORE_LINK "https://store.invalid/store/apps/details?id=${APP_PACKAGE_ID}" CACHE STRING "Store page link")
set(DEFAULT_BANNER_AD_UNIT_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Default banner ad unit (38 chars)")
set(DEFAULT_INTERSTITIAL_AD_UNIT_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Default interstitial ad unit (38 chars)")
set(APPSFLYER_DEV_KEY "DevKeyDevKeyDevKey0022" CACHE STRING "Attribution dev key (22 letters/digits)")
set(FLURRY_API_KEY "DEVFLURRYKEY00000020" CACHE STRING "Analytics API key (20 upper-case letters/digits)")
set(COUNTRY_LOOKUP_HOST "geo.invalid" CACHE STRING "Host of the IP geolocation service")
set(FEEDBACK_HOST "https://feedback.invalid/" CACHE STRING "Base address of the feedback service, ending in /")
set(BACKEND_BASE_URL_PRODUCTION "https://backend.invalid/" CACHE STRING "Registration backend, production (ends in /)")
set(BACKEND_BASE_URL_TEST "https://backend-test.invalid/" CACHE STRING "Registration backend, test (ends in /)")
string(REPEAT "ZGV2" 36 _dev_prod_credential)
string(REPEAT "dGVz" 43 _dev_test_credential)
set(BACKEND_CREDENTIAL_PRODUCTION "${_dev_prod_credential}" CACHE STRING "Basic credential, production (144 Base64 chars)")
set(BACKEND_CREDENTIAL_TEST "${_dev_test_credential}" CACHE STRING "Basic credential, test (172 Base64 chars)")
# The game's name as players see it: the window title, dialogs, the app name the host answers, the
# share text, the menu entry and the package's metadata.
set(BLOCKGAME_DISPLAY_NAME "Block Puzzle" CACHE STRING "The game's name as players see it")
# The desktop program's reverse-DNS id: its menu entry, icons, AppStream metadata and window class.
set(BLOCKGAME_APP_ID "io.github.blockgame.blockpuzzle" CACHE STRING "Desktop application id (reverse DNS)")
# Where the desktop metadata points players (home page, screenshots, bug reports).
set(BLOCKGAME_HOMEPAGE "https://blockgame.invalid/" CACHE STRING "Project home page, ending in /")
set(BLOCKGAME_CONTACT "${BLOCKGAME_DISPLAY_NAME} developers <dev@blockgame.invalid>" CACHE STRING "Package maintainer")
set(HTTP_CA_FILE "" CACHE STRING "Optional CA bundle file for TLS verification (empty: the resources' cacert.pem, held in memory)")

function(blockgame_check_length var len)
  string(LENGTH "${${var}}" actual)
  if(NOT actual EQUAL ${len})
    message(FATAL_ERROR "${var} must be ${len} characters long, not ${actual}")
  endif()
endfunction()
blockgame_check_length(SCORE_CIPHER_KEY 9)
blockgame_check_length(SAVEGAME_CIPHER_KEY 12)
blockgame_check_length(LEADERBOARD_ID 18)
blockgame_check_length(DEFAULT_BANNER_AD_UNIT_ID 38)
blockgame_check_length(DEFAULT_INTERSTITIAL_AD_UNIT_ID 38)
blockgame_check_length(APPSFLYER_DEV_KEY 22)
blockgame_check_length(FLURRY_API_KEY 20)
blockgame_check_length(BACKEND_CREDENTIAL_PRODUCTION 144)
blockgame_check_length(BACKEND_CREDENTIAL_TEST 172)

set(BLOCKGAME_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
# The program's icons for the desktop's icon theme (<size>x<size>/apps/<id>.png), drawn by assetgen.
set(BLOCKGAME_THEME_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(BLOCKGAME_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${BLOCKGAME_GENERATED_DIR}/blockgame/build_settings.h @ONLY)

# Header-only target that every library which needs a setting links.
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${BLOCKGAME_GENERATED_DIR})
