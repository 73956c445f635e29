# Everything that needs no Qt: the core libraries, the command-line program
# and their tests. This is the configuration built for Windows with the
# MinGW-w64 toolchain (cmake/mingw-w64-x86_64.cmake) and tested under Wine.

if(CMAKE_CROSSCOMPILING)
  # Header-only libraries come from the build machine, each through a folder
  # of its own: the build machine's /usr/include must never reach the cross compiler.
  find_path(TELLURIN_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(TELLURIN_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${TELLURIN_HOST_HEADERS})
  file(CREATE_LINK ${TELLURIN_CLI11_INCLUDE_DIR}/CLI ${TELLURIN_HOST_HEADERS}/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${TELLURIN_HOST_HEADERS})
  find_path(TELLURIN_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${TELLURIN_JSON_INCLUDE_DIR}/nlohmann ${TELLURIN_HOST_HEADERS}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TELLURIN_HOST_HEADERS})
else()
  find_package(CLI11 REQUIRED)
endif()

if(WIN32)
  # One .exe that runs on a bare Windows, without the compiler's run-time DLLs.
  add_link_options(-static)
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(TELLURIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "Wine prefix the tests run in")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${TELLURIN_WINEPREFIX})
  endif()
endif()

foreach(area level symmetry adjust preview window cli)
  add_subdirectory(src/${area})
endforeach()
include(cmake/Utf8OnWindows.cmake)
tellurin_utf8_on_windows(tellurin-symmetry-cli)

if(TELLURIN_BUILD_TESTS)
  enable_testing()
  if(CMAKE_CROSSCOMPILING)
    # GoogleTest built from Debian's sources by the same compiler; its own
    # warnings are not this program's.
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS -w)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
  # Listing a test program's cases starts Wine, which on a busy machine takes
  # longer than GoogleTest's default five seconds.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_TIMEOUT 60)
  set(TELLURIN_TEST_ENV "")
  foreach(area support level symmetry adjust preview window endtoend)
    add_subdirectory(tests/${area})
  endforeach()
endif()
