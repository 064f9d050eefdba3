#!/usr/bin/env bash
# Fails when a file of the library or of the plug-ins reads the process environment: they are set
# up only through their calls and the host's knobs, so that a variable left in a shell can never
# change what they do.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(frame flow convert opengl encoder mediafile plugins)
# The C, POSIX and Windows ways in: the calls, and the variables that hold the environment itself.
readers='(secure_|_w)?getenv(_s)?|_w?dupenv_s|_{0,2}w?environ|GetEnvironmentVariable[AW]?|GetEnvironmentStrings[AW]?|ExpandEnvironmentStrings[AW]?'
if hits=$(grep -rnwE "$readers" "${folders[@]}" --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp'); then
  echo "the library and the plug-ins read nothing from the environment:"
  echo "$hits"
  exit 1
fi
echo "environment: no library or plug-in file reads it"
