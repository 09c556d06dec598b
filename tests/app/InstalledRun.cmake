# Installs the build tree BUILD into a fresh prefix outside any source tree, plays 30 frames headless from
# there, moves the whole prefix and plays again, then takes its assets away: the game must find them
# beside its own binary and nowhere else.
string(RANDOM LENGTH 10 tag)
set(tmp "$ENV{TMPDIR}")
if(tmp STREQUAL "")
    set(tmp "/tmp")
endif()
set(root "${tmp}/ec_installed_${tag}")
file(REMOVE_RECURSE "${root}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${root}/first"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
foreach(f bin/errandcity share/errandcity/scenes/build.json share/errandcity/settings.json
          share/applications/errandcity.desktop share/icons/hicolor/256x256/apps/errandcity.png)
    if(NOT EXISTS "${root}/first/${f}")
        message(FATAL_ERROR "the install lacks ${f}")
    endif()
endforeach()

function(play prefix expected_rc expected_text)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=EC_ASSETS
        "${prefix}/bin/errandcity" --headless --frames 30 --profile "${root}/profile.db"
        WORKING_DIRECTORY "${root}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL expected_rc OR NOT "${out}${err}" MATCHES "${expected_text}")
        file(REMOVE_RECURSE "${root}")
        message(FATAL_ERROR "${prefix}: exit code ${rc}, expected ${expected_rc} and '${expected_text}'\n"
            "stdout:\n${out}\nstderr:\n${err}")
    endif()
endfunction()

play("${root}/first" 0 "")
file(RENAME "${root}/first" "${root}/moved")
play("${root}/moved" 0 "")
file(REMOVE_RECURSE "${root}/moved/share/errandcity")
play("${root}/moved" 1 "no assets folder at '${root}/moved/share/errandcity' \\(beside the game's binary\\)")
file(REMOVE_RECURSE "${root}")
