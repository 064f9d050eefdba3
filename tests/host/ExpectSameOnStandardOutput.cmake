# Runs the host program to write one file three ways: to a named file, to standard output
# redirected to a file and to standard output that is a pipe; passes when standard output carried
# the named file's bytes and nothing else. Standard output is reached through a link of the test's
# own to /proc/self/fd/1, the shape of /dev/stdout, so that a faulty writer can only replace that.
# Arguments: -DHOST=... -DARGS=a;b;c (the run's words but the file, which comes last)
#            -DFILE=... (the file's name: its extension picks the format) -DFOLDER=... (made afresh)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(stdout ${FOLDER}/stdout-${FILE})
file(CREATE_LINK /proc/self/fd/1 ${stdout} SYMBOLIC)

# Runs the host program to write TARGET, with ARGN the rest of execute_process's arguments; the
# run must succeed. Sets `errors` to its error output.
function(write_to target)
  execute_process(COMMAND ${HOST} ${ARGS} ${target} ${ARGN} RESULTS_VARIABLE statuses ERROR_VARIABLE err)
  if(NOT statuses MATCHES "^0(;0)*$")
    message(FATAL_ERROR "Writing ${target} ${ARGN} failed (${statuses}):\n${err}")
  endif()
  set(errors "${err}" PARENT_SCOPE)
endfunction()

# Fails unless COPY holds exactly the bytes of the named file.
function(expect_same_as_named copy)
  file(READ ${FOLDER}/${FILE} expected HEX)
  file(READ ${copy} actual HEX)
  if(NOT actual STREQUAL expected)
    file(SIZE ${FOLDER}/${FILE} expectedSize)
    file(SIZE ${copy} actualSize)
    message(FATAL_ERROR "${copy} (${actualSize} bytes) differs from ${FOLDER}/${FILE} (${expectedSize} bytes)")
  endif()
endfunction()

write_to(${FOLDER}/${FILE})
file(SIZE ${FOLDER}/${FILE} size)
if(size EQUAL 0)
  message(FATAL_ERROR "${FOLDER}/${FILE} is empty")
endif()
write_to(${stdout} OUTPUT_FILE ${FOLDER}/redirected)
expect_same_as_named(${FOLDER}/redirected)
write_to(${stdout} COMMAND cat OUTPUT_FILE ${FOLDER}/piped)
expect_same_as_named(${FOLDER}/piped)
# The report that standard output could not carry is not lost: it is on the error output.
string(FIND "${errors}" "${stdout}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "Writing ${stdout} reported nothing on the error output")
endif()
