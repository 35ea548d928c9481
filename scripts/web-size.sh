#!/bin/sh
# Reports what a player downloads for the page in $1: each file as served and
# as gzip and brotli would carry it, and the totals.
set -e
DIR=${1:-build-web/site}
printf '%-24s %12s %12s %12s\n' file bytes gzip brotli
tb=0; tg=0; tr=0
for f in "$DIR"/*; do
  [ -f "$f" ] || continue
  b=$(wc -c < "$f")
  g=$(gzip -9 -c "$f" | wc -c)
  if command -v brotli >/dev/null; then r=$(brotli -c -q 9 "$f" | wc -c); else r=0; fi
  printf '%-24s %12d %12d %12d\n' "$(basename "$f")" "$b" "$g" "$r"
  tb=$((tb + b)); tg=$((tg + g)); tr=$((tr + r))
done
printf '%-24s %12d %12d %12d\n' total "$tb" "$tg" "$tr"
awk -v b="$tb" -v g="$tg" -v r="$tr" 'BEGIN { printf "download: %.1f MB as served, %.1f MB gzip, %.1f MB brotli\n", b/1048576, g/1048576, r/1048576 }'
