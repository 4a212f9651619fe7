#!/usr/bin/env bash
# Runs a Windows test program under wine64 on an X server of its own (Xvfb, through xvfb-run), in
# a wine prefix of its own: wine's desktop process takes its display driver from the first
# program of a prefix, so the window tests do not share the prefix that programs without a
# display start. The prefix's wine server is ended afterwards, so the next run starts on the next
# X server. Without xvfb-run the program runs without a display (its window tests skip).
# wine_xvfb_run.sh WINE64 PREFIX PROGRAM [ARGUMENTS...]
set -u
wine=$1 prefix=$2
shift 2
export WINEDEBUG=-all WINEPREFIX="$prefix"
wineserver="$(dirname "$wine")/wineserver"
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  unset DISPLAY
  exec "$wine" "$@"
fi
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$wine" "$@"
rc=$?
"$wineserver" -k 2>/dev/null
exit $rc
