#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORVALON3_BUILD_DIR).
# Extra arguments go to CMake's configure step (for example -DORVALON3_SANITIZE=ON).
# ORVALON3_BUILD_TARGETS (targets separated by spaces) builds only those
# targets and what they need; by default everything is built (tests and
# benchmarks included).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVALON3_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvalon3-ccache}"
# Paths below the project folder are hashed relative to it, so that clones and
# work trees in other folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# With -g, ccache hashes the working folder unless told not to: without this no
# two clones would ever share an object.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# A build folder configured before, and no configure arguments now: the build
# step itself configures again when a CMakeLists.txt or a globbed folder has
# changed, so the configure (tens of seconds) is skipped.
if [ $# -gt 0 ] || [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
targets=()
names=()
if [ -n "${ORVALON3_BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$ORVALON3_BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi

# Named targets built before with nothing changed since: a build with nothing to
# do still costs a second (ninja reads its manifest of some 30 000 lines twice,
# once more after re-checking the globbed folders, and looks at every file), so
# it is skipped when the stamp of the last successful build of these targets
# shows that:
# - no file or folder below the project folder (build folders and .git aside)
#   and none of the public data sets is newer than the stamp: an edited, added
#   or removed file changes a file's or a folder's time;
# - the build folder's configuration and the project's Debian packages have
#   not changed since (the key of tools/install-deps.sh), and the targets' files are all still there.
# The stamp holds the targets' files and has the time the build started, so
# that a file edited while the build ran is built at the next run; its ".end"
# file has the time the build ended.
stamp=""
if [ ${#names[@]} -gt 0 ]; then
  stamp_name="${names[*]}"
  stamp_name="${stamp_name// /+}"
  # A file name has at most 255 bytes: a long list of targets is named by its hash.
  if [ ${#stamp_name} -gt 200 ]; then
    stamp_name="targets-$(printf '%s' "$stamp_name" | sha1sum | cut -c1-40)"
  fi
  stamp="$build/.orvalon3-built/$stamp_name"
fi
up_to_date() {
  [ -n "$stamp" ] && [ $# -eq 0 ] && [ -f "$stamp" ] || return 1
  [ -f "$stamp.end" ] || return 1
  [ "$build/build.ninja" -nt "$stamp.end" ] && return 1
  [ "$build/CMakeCache.txt" -nt "$stamp.end" ] && return 1
  # The project's packages and their versions (tools/install-deps.sh rewrites the file only when
  # they change): another package installed on the machine does not build again.
  local packages="${XDG_CACHE_HOME:-$HOME/.cache}/orvalon3/installed-packages"
  [ -f "$packages" ] || return 1
  [ "$packages" -nt "$stamp" ] && return 1
  local sources_dir output
  {
    IFS= read -r sources_dir || return 1
    while IFS= read -r output; do
      [ -e "$build/$output" ] || return 1
    done
  } <"$stamp"
  local newer=()
  [ -d "$sources_dir" ] || return 1
  mapfile -t newer < <(find "$root" "$sources_dir" \( -path "$root/.git" -o -path "$root/build*" -o -path "$build" \) -prune \
    -o -newer "$stamp" -print -quit)
  [ ${#newer[@]} -eq 0 ]
}
if up_to_date "$@"; then
  exit 0
fi

if [ -n "$stamp" ]; then
  mkdir -p "$(dirname "$stamp")"
  rm -f "$stamp" "$stamp.end"
  : >"$stamp.start"
fi
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
if [ -n "$stamp" ]; then
  # The stamp: the folder of the public data sets the build reads, then the
  # files the targets stand for (a target built by a rule is a file itself; a
  # phony one stands for the paths below "input: phony"); no stamp when one of
  # them is not a file the build left.
  sed -n 's/^ORVALON3_DATA_SOURCES:PATH=//p' "$build/CMakeCache.txt" >"$stamp.new"
  ninja -C "$build" -t query "${names[@]}" | awk '
    /^[^ ]/ { target = substr($0, 1, length($0) - 1); next }
    /^  input: / { phony = ($2 == "phony"); listing = 1; if (!phony) print target; next }
    /^  outputs:/ { listing = 0; next }
    listing && phony { sub(/^ +/, ""); print }' >>"$stamp.new" || { rm -f "$stamp.start" "$stamp.new"; exit 0; }
  { read -r _; while IFS= read -r output; do
    [ -f "$build/$output" ] || { rm -f "$stamp.start" "$stamp.new"; exit 0; }
  done; } <"$stamp.new"
  touch -r "$stamp.start" "$stamp.new"
  # The configuration the build itself may have made again is compared with
  # the build's end.
  : >"$stamp.end"
  mv -f "$stamp.new" "$stamp"
  rm -f "$stamp.start"
fi
