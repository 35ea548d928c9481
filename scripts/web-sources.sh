#!/bin/sh
# Fetches the Debian source packages the web build compiles itself (the
# desktop build links the same libraries as installed packages) and unpacks
# them once under $1 (default build-web/third_party). Uses private apt
# folders, so the machine's own package lists are left alone.
set -e
DEST=${1:-build-web/third_party}
mkdir -p "$DEST"
DEST=$(cd "$DEST" && pwd)
PKGS="libsdl2 libsdl2-mixer sqlite3 libmd"
need=""
for p in $PKGS; do [ -f "$DEST/$p.done" ] || need="$need $p"; done
AMAL="$DEST/sqlite3/amalgamation"
if [ -z "$need" ]; then
  [ -f "$AMAL/sqlite3.c" ] && exit 0
fi

APT="$DEST/apt"
mkdir -p "$APT/lists/partial" "$APT/sources.list.d" "$APT/archives/partial"
# The machine's own Debian entries, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -n 's/^Types:.*deb.*$/Types: deb-src/;p' "$f"; echo
done > "$APT/sources.list.d/src.sources"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$APT/sources.list.d/src.list"
fi
OPTS="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$APT/sources.list.d
-o Dir::State::Lists=$APT/lists -o Dir::Cache=$APT -o Debug::NoLocking=1 -o APT::Sandbox::User=root"
# shellcheck disable=SC2086
apt-get $OPTS update -qq
for p in $need; do
  rm -rf "$DEST/$p" && mkdir -p "$DEST/$p"
  # shellcheck disable=SC2086
  (cd "$DEST/$p" && apt-get $OPTS source -qq "$p" >/dev/null)
  touch "$DEST/$p.done"
done

# SQLite's source tree generates its one-file form (sqlite3.c, sqlite3.h)
# with its own tools; the web build compiles that one file.
if [ ! -f "$AMAL/sqlite3.c" ]; then
  rm -rf "$AMAL" && mkdir -p "$AMAL"
  SRC=$(ls -d "$DEST"/sqlite3/sqlite3-*/ | head -n 1)
  (cd "$AMAL" && "$SRC/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
fi
