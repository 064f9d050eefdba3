# Runs the host program and passes when it fails with a non-zero status and its error output
# holds MESSAGE: an error that a plug-in reports must reach the user and fail the run.
# Arguments: -DHOST=... -DARGS=a;b;c -DMESSAGE=...
#            [-DONE_LINE=ON]: the error output must be MESSAGE as its one whole line and nothing
#            else (no other library's warning before it, no name said twice within it).
#            [-DFULL_DEVICE=PATH]: first make PATH, which ARGS name, a device that is always full,
#            as /dev/full is; the test's own, so that a writer that took it for a file replaces
#            nothing of the system's. Prints "Skipped: ..." and stops where that cannot be done.
#            [-DSTATUS=N]: the exit status must be N.
#            [-DFIFO=PATH]: first make PATH a named pipe, which nothing writes to.
#            [-DPIPE_IN=FILE]: the host's standard input is a pipe that FILE is copied into.
if(DEFINED FULL_DEVICE)
  file(REMOVE ${FULL_DEVICE})
  get_filename_component(folder ${FULL_DEVICE} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND mknod ${FULL_DEVICE} c 1 7 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    # The system's own device is safe only to a writer that may not create files beside it.
    execute_process(COMMAND test -w /dev RESULT_VARIABLE status)
    if(status EQUAL 0)
      message("Skipped: no right to make a device node, and /dev is writable")
      return()
    endif()
    file(CREATE_LINK /dev/full ${FULL_DEVICE} SYMBOLIC)
  endif()
  # On a file system mounted nodev the node is there but cannot be opened.
  execute_process(COMMAND head -c 1 ${FULL_DEVICE} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message("Skipped: the device node ${FULL_DEVICE} cannot be opened")
    return()
  endif()
endif()

if(DEFINED FIFO)
  file(REMOVE ${FIFO})
  execute_process(COMMAND mkfifo ${FIFO} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make the named pipe ${FIFO}")
  endif()
endif()

if(DEFINED PIPE_IN)
  execute_process(COMMAND cat ${PIPE_IN} COMMAND ${HOST} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${HOST} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "kqxhost succeeded; expected a failure with: ${MESSAGE}\n${out}")
endif()
if(DEFINED STATUS AND NOT status EQUAL STATUS)
  message(FATAL_ERROR "kqxhost failed with status ${status}, not ${STATUS}; its errors:\n${err}")
endif()
string(FIND "${err}" "${MESSAGE}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "kqxhost failed (${status}) without the message \"${MESSAGE}\"; its errors:\n${err}")
endif()
if(ONE_LINE AND NOT err STREQUAL "${MESSAGE}\n")
  message(FATAL_ERROR "kqxhost's error output is not the one line \"${MESSAGE}\":\n${err}")
endif()
