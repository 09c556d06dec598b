# Runs EXE with ARGS (a ;-list) and checks its exit code RC and that TEXT (a regex) is in its output.
# FRESH names a profile file to remove first, so every run starts from a fresh profile; FRESH_DIR a
# folder to empty first.
if(FRESH)
    file(REMOVE ${FRESH} ${FRESH}-wal ${FRESH}-shm)
endif()
if(FRESH_DIR)
    file(REMOVE_RECURSE ${FRESH_DIR})
endif()
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL RC)
    message(FATAL_ERROR "exit code ${rc}, expected ${RC}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT TEXT STREQUAL "" AND NOT "${out}${err}" MATCHES "${TEXT}")
    message(FATAL_ERROR "output lacks '${TEXT}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
