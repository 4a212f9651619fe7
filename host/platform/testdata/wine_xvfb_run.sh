#!/usr/bin/env bash
# Runs a Windows test program under wine64 on an X server of its own (Xvfb, through xvfb-run). A
# wine prefix's desktop process takes its display driver when it starts, for every program of
# the prefix: the prefix's wine server (one left by programs run without a display) is ended
# first, so the desktop starts on this X server, and ended again afterwards, so none stays on an
# X server that is gone. Only for programs that run alone in their prefix (CTest's RUN_SERIAL).
# Without xvfb-run the program runs without a display (its window tests skip). Wine starts
# through cmake/wine_exec.sh, without address randomisation.
# wine_xvfb_run.sh WINE64 PREFIX PROGRAM [ARGUMENTS...]
set -u
wine=$1 prefix=$2
shift 2
export WINEDEBUG=-all WINEPREFIX="$prefix"
wineserver="$(dirname "$wine")/wineserver"
wine_exec="$(dirname "$0")/../../../cmake/wine_exec.sh"
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  unset DISPLAY
  exec bash "$wine_exec" "$wine" "$@"
fi
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$wine_exec" "$wine" "$@"
rc=$?
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null
exit $rc
