#!/usr/bin/env bash
# Runs a Windows program under wine64 in the given prefix, as the cross build's emulator (CTest's
# tests, the fixture hosts' runs). The first program of a wine session starts the session's
# system processes (services, the desktop), and they inherit its standard output and error: run
# directly, a test's pipes stay open until the whole session ends, so CTest counted the session's
# life (minutes, when other tests kept it going) as that test's time, and could time it out. The
# program writes to two files instead (output and errors kept apart), which relays copy to this
# script's own until the program ends; the session's processes only ever hold the files. Wine
# starts through wine_exec.sh, without address randomisation.
# wine_run.sh WINE64 PREFIX PROGRAM [ARGUMENTS...]
set -u
wine=$1
export WINEDEBUG=-all WINEPREFIX=$2
shift 2
out=$(mktemp "${TMPDIR:-/tmp}/skql_wine_run.XXXXXX") || exit 125
err=$(mktemp "${TMPDIR:-/tmp}/skql_wine_run.XXXXXX") || { rm -f "$out"; exit 125; }
# Each opened twice and removed at once, so that nothing is left behind however the run ends.
exec 3>>"$out" 4<"$out" 5>>"$err" 6<"$err"
rm -f "$out" "$err"
bash "$(dirname "$0")/wine_exec.sh" "$wine" "$@" >&3 2>&5 3>&- 4<&- 5>&- 6<&- &
program=$!
exec 3>&- 5>&-
# A time-out's or an interrupt's signal goes on to the program.
trap 'kill -TERM $program 2>/dev/null' TERM INT HUP
tail -c +1 -s 0.1 -f --pid=$program /dev/fd/4 6<&- &
relay_out=$!
tail -c +1 -s 0.1 -f --pid=$program /dev/fd/6 4<&- >&2 &
relay_err=$!
exec 4<&- 6<&-
wait $program
rc=$?
while kill -0 $program 2>/dev/null; do
  wait $program
  rc=$?
done
# The program is gone and reaped: the relays copy what is left and end, so everything the
# program wrote is out before this script returns.
wait $relay_out $relay_err
exit $rc
