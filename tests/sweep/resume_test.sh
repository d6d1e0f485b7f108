#!/usr/bin/env bash
# A sweep job stopped by SIGTERM, as Slurm stops a task it requeues, and run
# again: it resumes its checkpoint, and its trace is the one of a run never
# stopped.
#   resume_test.sh HALVANE_BATCH REPO
set -euo pipefail
batch=$1
repo=$2
# shellcheck source=tests/sweep/scratch.sh
source "$(dirname "$0")/scratch.sh"

cd "$work"
cat >grid.txt <<GRID
instance $repo/data/tsplib/eil51.tsp
setup twoopt $repo/data/setups/twoopt.hvn
seeds 7
seconds 3600
GRID
"$repo/scripts/sweep" grid.txt out --write-only --batch "$batch" >/dev/null
run=out/runs/eil51/twoopt/seed-7

# The job in a process group of its own, stopped once its trace holds lines.
setsid bash -c "$(cat out/jobs.txt)" &
job=$!
for _ in $(seq 600); do
    [ -n "$(find "$run" -name '.halvane-*' -size +0)" ] && break
    sleep 0.1
done
kill -TERM -- "-$job"
wait "$job" && fail "the stopped job exited with 0"
[ "$(cat "$run/exit.txt")" = 143 ] || fail "exit.txt should hold 143, not $(cat "$run/exit.txt")"
[ -s "$run/run.ck" ] || fail "the stopped job left no checkpoint"
stoppedAt=$(tail -1 "$run/trace.csv" | cut -d, -f1)
# A mark that stays only when the job goes on from this trace, not over it.
sed -i '1s/$/,stopped/' "$run/trace.csv"

# Run again, up to a few generations later: a limit in place of the hour.
sed -i 's/--seconds 3600/--seconds 3600 --generations '$((stoppedAt + 4))'/g' out/jobs.txt
bash -c "$(cat out/jobs.txt)" || fail "the resumed job failed: $(cat "$run/stderr.txt")"
[ "$(cat "$run/exit.txt")" = 0 ] || fail "exit.txt should hold 0"
[ ! -e "$run/more.csv" ] || fail "the resumed job left its own trace behind"

"$batch" --setup "$repo/data/setups/twoopt.hvn" --import "$repo/data/tsplib/eil51.tsp" --seed 7 \
    --generations $((stoppedAt + 4)) --trace whole.csv --best whole.txt --report >whole.out
head -1 "$run/trace.csv" | grep -q ',stopped$' || fail "the job did not go on from its trace"
# Every column but the milliseconds.
[ "$(tail -n +2 "$run/trace.csv" | cut -d, -f1-7,9)" = "$(tail -n +2 whole.csv | cut -d, -f1-7,9)" ] ||
    fail "the trace differs from the one of a run never stopped"
cmp -s "$run/best.txt" whole.txt || fail "best.txt differs from the one of a run never stopped"
cmp -s "$run/report.txt" whole.out || fail "report.txt differs from the one of a run never stopped"
echo "sweep resume: every check passed"
