#!/usr/bin/env bash
# The sweep's example on a tiny grid: two instances, two seeds, one second each,
# through GNU parallel; then the summary's CSV and plots are checked for content.
#   sweep_test.sh HALVANE_BATCH REPO
set -euo pipefail
batch=$1
repo=$2
# shellcheck source=tests/sweep/scratch.sh
source "$(dirname "$0")/scratch.sh"

cd "$work"
cat >grid.txt <<GRID
# two instances, one setup, two seeds
instance $repo/data/tsplib/burma14.tsp
instance $repo/data/tsplib/eil51.tsp   # with a known optimum
setup twoopt $repo/data/setups/twoopt.hvn
seeds 3 8
seconds 1
GRID
"$repo/scripts/sweep" grid.txt out --jobs 4 --batch "$batch"

[ "$(wc -l <out/jobs.txt)" -eq 4 ] || fail "jobs.txt should hold 4 jobs"
[ "$(wc -l <out/joblog.txt)" -eq 5 ] || fail "GNU parallel should have logged 4 jobs"
awk -F'\t' 'NR > 1 && $7 != 0 { exit 1 }' out/joblog.txt || fail "a job failed: $(cat out/joblog.txt)"
for instance in burma14 eil51; do
    for seed in 3 8; do
        run=out/runs/$instance/twoopt/seed-$seed
        for f in trace.csv best.txt report.txt; do
            [ -s "$run/$f" ] || fail "$run/$f is missing or empty"
        done
        grep -qx "Seed: $seed" "$run/report.txt" || fail "$run/report.txt does not name seed $seed"
        [ "$(head -1 "$run/trace.csv")" = "generation,best,mean,poor,indivs,dupes,temperature,milliseconds,seed" ] ||
            fail "$run/trace.csv has the wrong header"
        tail -1 "$run/trace.csv" | grep -q ",$seed\$" || fail "$run/trace.csv does not record seed $seed"
        [ -z "$(find "$run" -name '.halvane-*')" ] || fail "$run holds a temporary file"
    done
done
grep -q "sbatch --array=1-4 " out/slurm.sh || fail "slurm.sh should cover the 4 jobs"

"$repo/scripts/sweep-summary" out
header=instance,setting,seed,best,optimum,gap_percent,time_to_target_ms,generations,milliseconds
[ "$(head -1 out/summary.csv)" = "$header" ] || fail "summary.csv header: $(head -1 out/summary.csv)"
[ "$(wc -l <out/summary.csv)" -eq 5 ] || fail "summary.csv should hold 4 runs"
awk -F, 'NR > 1 && (NF != 9 || $4 !~ /^[0-9]+$/ || $5 == "" || $6 == "" || $8 !~ /^[0-9]+$/) { exit 1 }' \
    out/summary.csv || fail "summary.csv has an incomplete row: $(cat out/summary.csv)"
grep -q '^eil51,twoopt,3,[0-9]*,426,' out/summary.csv || fail "eil51's optimum 426 is missing"
# The gap follows from best and optimum.
awk -F, 'NR > 1 { g = 100 * ($4 - $5) / $5; if (g - $6 > 0.006 || $6 - g > 0.006) exit 1 }' \
    out/summary.csv || fail "a gap does not match its best and optimum"
for plot in convergence time-to-target gaps; do
    [ "$(head -c 8 out/$plot.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "$plot.png is no PNG"
    [ "$(stat -c %s out/$plot.png)" -gt 5000 ] || fail "$plot.png is nearly empty"
    grep -q '<svg' out/$plot.svg || fail "$plot.svg is no SVG"
    [ "$(grep -c '<path' out/$plot.svg)" -gt 10 ] || fail "$plot.svg draws next to nothing"
done
grep -q 'eil51' out/convergence.svg || fail "the convergence plot does not name eil51"
echo "sweep example: every check passed"
