# Sourced by the sweep tests: a scratch folder, $work, removed at exit, and
# fail, which ends the test with its message.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
