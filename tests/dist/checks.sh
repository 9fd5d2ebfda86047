# Helpers shared by the installation and package tests (sourced).
# Every failed check is reported; the test fails at the end if any did.

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
expect_file() {
  [ -f "$1" ] || fail "missing file $1"
}
# expect_eq WHAT GOT WANT
expect_eq() {
  [ "$2" = "$3" ] || fail "$1: got [$2], want [$3]"
}
# expect_contains WHAT TEXT PART
expect_contains() {
  case "$2" in *"$3"*) ;; *) fail "$1: [$3] not found in: $2" ;; esac
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
# The options a program's --help lists: every "--name" (and "-h").
help_options() {
  grep -o -- '--[a-z][a-z-]*' | sort -u
}
