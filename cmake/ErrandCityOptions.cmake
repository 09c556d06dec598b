# Warnings and sanitizers shared by every target of the project. Warnings are errors only where asked
# (CMAKE_COMPILE_WARNING_AS_ERROR, which the presets and CI switch on), so a packager's plain build of a
# newer or older compiler never stops on a warning we have not met yet.
add_library(ec_options INTERFACE)
target_compile_options(ec_options INTERFACE -Wall -Wextra -Wpedantic
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wno-missing-field-initializers)
# Known false positives, silenced by name on the compilers that have them:
# GCC 12 at -O2 and above reports an overlapping memcpy inside libstdc++ for `"literal" + std::string`.
target_compile_options(ec_options INTERFACE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(EC_SANITIZE)
    target_compile_options(ec_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(ec_options INTERFACE -fsanitize=address,undefined)
endif()

# Tests keep what the game caches (baked navigation meshes) in the build tree, not in the user's home.
set(EC_TEST_CACHE_HOME "${CMAKE_BINARY_DIR}/test-cache")

# ec_add_test(NAME SOURCES... LIBS ... [TIMEOUT SECONDS] [COST SECONDS] [LABELS LABEL]): one GoogleTest
# program per folder, registered with CTest; each test may take 120 seconds unless told otherwise. COST is
# about how long its longest test runs, so CTest starts the long ones first even on a fresh clone (it
# keeps the times it measures after that).
function(ec_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT;COST" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set(properties TIMEOUT ${T_TIMEOUT})
    if(T_COST)
        list(APPEND properties COST ${T_COST})
    endif()
    if(T_LABELS)
        list(APPEND properties LABELS ${T_LABELS})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ec_options)
    # Tests read the real assets of the source tree; the game itself never knows where that is.
    target_compile_definitions(${name} PRIVATE EC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties}
        ENVIRONMENT "EC_ASSETS=${CMAKE_SOURCE_DIR}/assets;XDG_CACHE_HOME=${EC_TEST_CACHE_HOME}")
endfunction()

# Link with lld where it is installed (scripts/install-deps brings it): every test program links the whole
# engine, and lld does that in a fraction of the default linker's time.
option(EC_USE_LLD "Link with lld when it is found" ON)
find_program(EC_LLD_PROGRAM ld.lld)
mark_as_advanced(EC_LLD_PROGRAM)
if(EC_USE_LLD AND EC_LLD_PROGRAM)
    target_link_options(ec_options INTERFACE -fuse-ld=lld)
endif()
