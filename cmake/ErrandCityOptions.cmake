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

# ec_add_test(NAME SOURCES... LIBS ...): one GoogleTest program per folder, registered with CTest.
function(ec_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ec_options)
    # Tests read the real assets of the source tree; the game itself never knows where that is.
    target_compile_definitions(${name} PRIVATE EC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 ENVIRONMENT "EC_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()
