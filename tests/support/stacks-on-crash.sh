#!/usr/bin/env bash
# Runs a test command so that, if it dies of a signal, its log says where: it runs in a folder of its
# own with core files allowed, and the stacks of every thread are read from its core (gdb) before the
# folder goes. The command's exit status is passed on.
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 <test command> [arguments...]" >&2
  exit 2
fi
run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT
program="$(command -v -- "$1" || true)"
[ -n "$program" ] && [ -e "$program" ] && program="$(realpath -- "$program")"
ulimit -c unlimited 2>/dev/null
(cd "$run" && exec "${program:-$1}" "${@:2}")
status=$?
if [ "$status" -gt 128 ]; then
  core="$(find "$run" -maxdepth 1 -name 'core*' -type f | head -n1)"
  if [ -n "$core" ] && command -v gdb >/dev/null; then
    echo "$1 died of signal $((status - 128)); the stacks of its threads:" >&2
    gdb -batch -nx -ex "thread apply all bt 40" "${program:-$1}" "$core" 2>&1 |
      grep -v -E '^(\[New LWP|warning: )' >&2
  else
    echo "$1 died of signal $((status - 128)) and left no core file to read its stacks from." >&2
  fi
fi
exit "$status"
