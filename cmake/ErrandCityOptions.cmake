# Warnings and sanitizers shared by every target of the project.
add_library(ec_options INTERFACE)
target_compile_options(ec_options INTERFACE -Wall -Wextra -Wpedantic -Werror -Wshadow=local
    -Wno-missing-field-initializers)
if(EC_SANITIZE)
    target_compile_options(ec_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(ec_options INTERFACE -fsanitize=address,undefined)
endif()
# The asset folder is found relative to the source tree unless told otherwise at run time.
target_compile_definitions(ec_options INTERFACE EC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Tests keep what the game caches (baked navigation meshes) in the build tree, not in the user's home.
set(EC_TEST_CACHE_HOME "${CMAKE_BINARY_DIR}/test-cache")

# ec_add_test(NAME SOURCES... LIBS ... [TIMEOUT SECONDS]): one GoogleTest program per folder, registered
# with CTest; each test may take 120 seconds unless told otherwise.
function(ec_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ec_options)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "EC_ASSETS=${CMAKE_SOURCE_DIR}/assets;XDG_CACHE_HOME=${EC_TEST_CACHE_HOME}")
endfunction()
