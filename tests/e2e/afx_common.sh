# Shared by the end-to-end tests of the framework's minimal program, on top of lib.sh: the
# program's binary as $program and a private home under $scratch.
# Source it after lib.sh with the build folder as $1.

build=${1:?build folder}
program="$build/tests/platform/afx_minimal_program"
[ -x "$program" ] || fail "no $program"

scratch=$(mktemp -d)
private_home "$scratch"
