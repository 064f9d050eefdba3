# Runs the host program and passes when it fails with a non-zero status and its error output
# holds MESSAGE: an error that a plug-in reports must reach the user and fail the run.
# Arguments: -DHOST=... -DARGS=a;b;c -DMESSAGE=...
execute_process(COMMAND ${HOST} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "kqxhost succeeded; expected a failure with: ${MESSAGE}\n${out}")
endif()
string(FIND "${err}" "${MESSAGE}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "kqxhost failed (${status}) without the message \"${MESSAGE}\"; its errors:\n${err}")
endif()
