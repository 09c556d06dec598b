#!/bin/sh
# ExpectExit.sh RC TEXT COMMAND [ARG...]: runs the command and checks its exit code and that TEXT (a
# fixed string) is in its output. An argument written <empty> is passed on as an empty one, which CMake
# lists cannot carry.
expected=$1
text=$2
shift 2
count=$#
i=0
while [ "$i" -lt "$count" ]; do
    arg=$1
    shift
    [ "$arg" = "<empty>" ] && arg=""
    set -- "$@" "$arg"
    i=$((i + 1))
done
out=$("$@" 2>&1)
rc=$?
if [ "$rc" -ne "$expected" ]; then
    printf 'exit code %s, expected %s\n%s\n' "$rc" "$expected" "$out"
    exit 1
fi
case $out in
*"$text"*) exit 0 ;;
esac
printf "output lacks '%s'\n%s\n" "$text" "$out"
exit 1
