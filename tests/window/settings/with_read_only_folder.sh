#!/usr/bin/env bash
# with_read_only_folder.sh FOLDER PROGRAM [ARGS...]: makes FOLDER holding a
# settings file and an empty program/ folder, locks them against every write (root included) and runs the
# Windows test program under Wine with QUORVEL_TEST_READONLY_FOLDER set to it;
# unlocks the folder afterwards. Without the rights to lock it, the test
# that needs it skips itself.
set -uo pipefail
folder=$1
shift
chattr -i "$folder" "$folder/program" 2>/dev/null
rm -rf "$folder"
mkdir -p "$folder/program"
printf '{"history": ["#0C2238"]}\n' >"$folder/quorvel.json"
if chattr +i "$folder/program" "$folder" 2>/dev/null; then
  export QUORVEL_TEST_READONLY_FOLDER=$folder
fi
wine "$@"
status=$?
chattr -i "$folder" "$folder/program" 2>/dev/null
exit $status
