# Fails when a headless run of EXE (with ARGS) loads SDL, its mixer or fonts, or ALSA: the dynamic loader
# lists each library it opens, at start and later.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${EXE} ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} failed (${rc}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "calling init: .*libc\\.so")
    message(FATAL_ERROR "no loader trace from ${EXE}; is LD_DEBUG honoured here?\n${err}")
endif()
string(REGEX MATCH "[^ \n]*(libSDL2|libasound)[^ \n]*" loaded "${err}")
if(loaded)
    message(FATAL_ERROR "a headless run of ${EXE} loaded ${loaded}")
endif()
