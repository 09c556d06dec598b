# Every library comes from the system (scripts/install-deps); nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(RecastNavigation REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Only to keep ALSA's own error printing off the terminal when there is no sound card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian ships tinygltf as a shared library with its own CMake package (TinyGLTF::TinyGLTF).
find_package(TinyGLTF REQUIRED)
find_package(Threads REQUIRED)
if(EC_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(EC_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

