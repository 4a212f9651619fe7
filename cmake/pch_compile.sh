#!/bin/sh
# Compiles a precompiled header, then writes beside it the checksum that the compiler cache hashes
# in its place (its pch_external_checksum setting): the compile's flags and the text of every
# file the header read, with the checkout's and the build tree's folders left out. A .gch is not
# the same from one compile to the next and holds absolute paths, so hashed as it is, no object
# built with it is ever found again by a second build tree or checkout of the same sources.
#
# Usage: pch_compile.sh <source top> <build top> <compiler> <arguments...>
set -eu
top=$1
bin=$2
shift 2
out=
dep=
prev=
for a in "$@"; do
  case $prev in
    -o) out=$a ;;
    -MF) dep=$a ;;
  esac
  prev=$a
done
case $out in
  *.gch) ;;
  *) exec "$@" ;;
esac
# A stale checksum beside a new header would hand out objects built with the old one.
rm -f "$out.sum"
"$@"
[ -n "$dep" ] && [ -f "$dep" ] || exit 0
strip() { sed -e "s|$bin/||g" -e "s|$top/||g"; }
{
  printf '%s\n' "$*" | strip
  # The dependency file: "target: dep dep \" lines; every file after the first colon.
  sed -e 's/\\$//' "$dep" | tr ' ' '\n' | sed -e '1,/:$/d' -e '/^$/d' | while read -r f; do
    printf '%s\n' "$f" | strip
    cat "$f"
  done
} | sha256sum | cut -d' ' -f1 >"$out.sum.new"
mv "$out.sum.new" "$out.sum"
