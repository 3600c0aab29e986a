# System libraries from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto SSL)
# libzip's CMake package wants its command-line tools; pkg-config needs only the library.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Unicode case mapping and character categories.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
# Glyphs of drawn text.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
if(TESSIVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)

add_library(tessivane_stb INTERFACE)
target_include_directories(tessivane_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

add_library(tessivane_httplib INTERFACE)
target_include_directories(tessivane_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
# Debian ships the library compiled, with its header split off: its class layouts depend on these
# options, so every user must see the same ones the .so was built with (its pkg-config Cflags).
target_compile_definitions(tessivane_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT
                           CPPHTTPLIB_BROTLI_SUPPORT)
target_link_libraries(tessivane_httplib INTERFACE ${HTTPLIB_LIBRARY} Threads::Threads OpenSSL::SSL
                      OpenSSL::Crypto)
