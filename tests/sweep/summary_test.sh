#!/usr/bin/env bash
# The summary of sweeps that went wrong in part or in whole: failed and missing
# runs are listed and make it fail, stale outputs of an earlier run are no
# results, and each run is compared with the optimum of its own truck count.
#   summary_test.sh HALVANE_BATCH REPO
set -euo pipefail
batch=$1
repo=$2
# shellcheck source=tests/sweep/scratch.sh
source "$(dirname "$0")/scratch.sh"
summary() {
    status=0
    "$repo/scripts/sweep-summary" "$1" >table.txt 2>err.txt || status=$?
}

cd "$work"
printf 'NAME: broken\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\nEOF\n' \
    >broken.tsp
cat >grid.txt <<GRID
instance $repo/data/tsplib/berlin52.tsp
instance $repo/data/tsplib/burma14.tsp   # no known optimum for several trucks
instance broken.tsp                      # halvane-batch refuses it: exit status 2
setup twoopt $repo/data/setups/twoopt.hvn
vary one Trucks=1
vary two Trucks=2
vary five Trucks=5                       # runs with 4, the most trucks there are
seeds 1
seconds 0.3
GRID
if "$repo/scripts/sweep" grid.txt out --jobs 4 --batch "$batch" >/dev/null; then
    fail "the sweep should fail with the broken instance's jobs"
fi
summary out
[ $status -eq 1 ] || fail "the summary should fail with failed runs, not exit $status"
for setting in one two five; do
    grep -qx "sweep-summary: failed (exit 2): broken/twoopt-$setting/seed-1: .*not a world file.*" err.txt ||
        fail "broken/twoopt-$setting is not listed as failed: $(cat err.txt)"
done
grep -qx "sweep-summary: 3 of 9 runs failed, 0 missing" err.txt || fail "no count of failures: $(cat err.txt)"
[ "$(wc -l <out/summary.csv)" -eq 7 ] || fail "summary.csv should hold the 6 finished runs"
while IFS=, read -r instance setting optimum; do
    grep -q "^$instance,$setting,1,[0-9]*,$optimum," out/summary.csv ||
        fail "$instance $setting should have the optimum '$optimum': $(cat out/summary.csv)"
done <<'OPTIMA'
berlin52,twoopt-one,7542
berlin52,twoopt-two,7719
berlin52,twoopt-five,8159
burma14,twoopt-one,3323
burma14,twoopt-two,
burma14,twoopt-five,
OPTIMA
awk -F, 'NR > 1 && $5 != "" { g = 100 * ($4 - $5) / $5; if ($4 < $5 || g - $6 > 0.006 || $6 - g > 0.006) exit 1 }' \
    out/summary.csv || fail "a gap does not match its best and optimum: $(cat out/summary.csv)"
grep -q '^| berlin52 | twoopt-two | 1 |' table.txt || fail "the table lacks twoopt-two: $(cat table.txt)"
! grep -q broken table.txt || fail "the table shows failed runs: $(cat table.txt)"

# A run without an exit status (not run, still running or killed) is missing.
rm out/runs/berlin52/twoopt-five/seed-1/exit.txt
summary out
[ $status -eq 1 ] || fail "the summary should fail with a missing run, not exit $status"
grep -qx "sweep-summary: missing (no exit status): berlin52/twoopt-five/seed-1" err.txt ||
    fail "berlin52/twoopt-five is not listed as missing: $(cat err.txt)"
grep -qx "sweep-summary: 3 of 9 runs failed, 1 missing" err.txt || fail "no count of missing runs: $(cat err.txt)"
[ "$(wc -l <out/summary.csv)" -eq 6 ] || fail "summary.csv should hold the 5 finished runs"

# Run again with a program that fails every job: the first run's traces stay
# on disk, but nothing of them is a result, not even the last summary.
printf '#!/bin/sh\necho "halvane-batch: --import: cannot read it" >&2\nexit 2\n' >failing-batch
chmod +x failing-batch
if "$repo/scripts/sweep" grid.txt out --batch "$work/failing-batch" >/dev/null; then
    fail "the sweep should fail when every job fails"
fi
[ -s out/runs/berlin52/twoopt-one/seed-1/trace.csv ] || fail "the first run's trace should still be there"
summary out
[ $status -eq 1 ] || fail "the summary of failed runs only should fail, not exit $status"
[ "$(grep -c '^sweep-summary: failed (exit 2): .*: halvane-batch: --import: cannot read it$' err.txt)" -eq 9 ] ||
    fail "every run should be listed as failed: $(cat err.txt)"
grep -qx "sweep-summary: 9 of 9 runs failed, 0 missing" err.txt || fail "no count of failures: $(cat err.txt)"
[ ! -s table.txt ] || fail "the summary prints a table of failed runs: $(cat table.txt)"
for file in summary.csv convergence.png convergence.svg time-to-target.png gaps.svg; do
    [ ! -e "out/$file" ] || fail "the earlier summary's $file is left as if it were this run's"
done

# Jobs written but not run yet are all missing.
"$repo/scripts/sweep" grid.txt pending --write-only --batch "$batch" >/dev/null
summary pending
[ $status -eq 1 ] || fail "the summary of unrun jobs should fail, not exit $status"
[ "$(grep -c '^sweep-summary: missing (no exit status): ' err.txt)" -eq 9 ] ||
    fail "every run should be listed as missing: $(cat err.txt)"
echo "sweep summary of failed and missing runs: every check passed"
