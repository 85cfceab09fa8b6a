# Sourced by the benchmarks before they start anything: what a run needs, said and ended on
# when it is missing. Needs nothing.

# bench_need_program NAME PROGRAM: the program was built.
bench_need_program() {
  [ -x "$2" ] || { echo "$1: no program at $2 (build it first)" >&2; exit 1; }
}

# bench_need_tools NAME TOOL...: each tool is installed.
bench_need_tools() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (./run.sh installs it)" >&2; exit 1; }
  done
}
