#!/usr/bin/env bash
# The sweep's grid checks and the job files it writes, with stand-ins for
# halvane-batch: grids it must refuse, seeds and --set values as the runs get
# them, and slurm.sh under output folders whose names a shell would misread.
#   grid_test.sh REPO
set -euo pipefail
repo=$1
# shellcheck source=tests/sweep/scratch.sh
source "$(dirname "$0")/scratch.sh"

cd "$work"
# Each stand-in writes its arguments, one a line, into the run folder.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >args.txt\n' >recording-batch
printf '#!/bin/sh\necho "cannot read it" >&2\nexit 3\n' >failing-batch
chmod +x recording-batch failing-batch
grid() {
    printf 'instance %s/data/tsplib/burma14.tsp\nseconds 1\n' "$repo" >grid.txt
    printf '%b\n' "$@" >>grid.txt
}
sweep() {
    "$repo/scripts/sweep" grid.txt "$@" --write-only
}

# Refused grids: nothing is written, and no folder lands outside runs/.
while IFS='|' read -r lines message; do
    grid "$lines"
    status=0
    sweep refused --batch "$work/recording-batch" 2>err.txt || status=$?
    [ $status -eq 2 ] || fail "'$lines' should be refused with status 2, not $status"
    grep -qF "$message" err.txt || fail "'$lines': expected '$message', got: $(cat err.txt)"
    [ ! -e refused ] && [ -z "$(find "$work" -name escape)" ] ||
        fail "'$lines' wrote files: $(find "$work" | tr '\n' ' ')"
done <<'CASES'
seeds ../../escape|line 3: seed '../../escape' is no number
seeds 1 -1|line 3: seed '-1' is no number
seeds 1.5|line 3: seed '1.5' is no number
seeds 4294967296|line 3: seed '4294967296' is above 4294967295
seeds 1 01|line 3: seed 1 is given twice
seeds 3\nseeds 0003|line 4: seed 3 is given twice
seeds 1\nsetup .. -|line 4: setup NAME FILE
CASES

# Seeds are written as plain decimals; --set values reach the runs unexpanded
# even where a file in the current folder matches them as a pattern.
touch 'Cities=7' 'TruckSize=500'
grid 'seeds 007 0 4294967295' 'vary star Cities=* TruckSize=5?0'
sweep out --batch "$work/recording-batch" >/dev/null
[ "$(cd out/runs/burma14/defaults-star && echo *)" = "seed-0 seed-4294967295 seed-7" ] ||
    fail "the seed folders: $(ls out/runs/burma14/defaults-star | tr '\n' ' ')"
SLURM_ARRAY_TASK_ID=1 bash out/slurm.sh
run=out/runs/burma14/defaults-star/seed-7
grep -qx 'Cities=\*' "$run/args.txt" && grep -qx 'TruckSize=5?0' "$run/args.txt" ||
    fail "the --set values were expanded: $(tr '\n' ' ' <"$run/args.txt")"
[ "$(grep -A1 -x -- --seed "$run/args.txt" | tail -1)" = 7 ] || fail "seed 007 should run as --seed 7"

# slurm.sh runs its task's job whatever the output folder is called, and
# sbatch, which takes a backslash as escaping the next character and %% as %,
# reads its log's path back.
grid 'seeds 1'
while IFS= read -r name; do
    sweep "$name" --batch "$work/recording-batch" >/dev/null
    run=$name/runs/burma14/defaults/seed-1
    SLURM_ARRAY_TASK_ID=1 bash "$name/slurm.sh" || fail "slurm.sh under '$name' failed"
    [ -s "$run/args.txt" ] && [ "$(cat "$run/exit.txt")" = 0 ] || fail "slurm.sh under '$name' ran nothing"
    [ -z "$(find "$work" -name pwned)" ] || fail "slurm.sh under '$name' ran the folder's name"
    log=$(sed -n 's/^#SBATCH --output=//p' "$name/slurm.sh" | sed 's/\\\(.\)/\1/g')
    expected=$(realpath "$name")
    [ "$log" = "${expected//%/%%}/slurm-%A_%a.log" ] || fail "slurm.sh under '$name' logs to '$log'"
done <<'NAMES'
with space
out $(touch pwned)
out `touch pwned`
semi;colon & touch pwned
it's "quoted"
#hash
50%
NAMES
status=0
sweep $'line\nbreak' --batch "$work/recording-batch" 2>err.txt || status=$?
[ $status -eq 2 ] && [ ! -e $'line\nbreak' ] || fail "an output folder with a line break should be refused"

# A task beyond the jobs fails and says so; a job's exit status is its task's
# and lands in exit.txt beside its outputs.
status=0
SLURM_ARRAY_TASK_ID=2 bash "with space/slurm.sh" 2>err.txt || status=$?
[ $status -ne 0 ] || fail "slurm.sh should fail on a task without a job"
grep -q "no job on line 2 of" err.txt || fail "slurm.sh without a job says: $(cat err.txt)"
sweep failing --batch "$work/failing-batch" >/dev/null
status=0
SLURM_ARRAY_TASK_ID=1 bash failing/slurm.sh || status=$?
[ $status -eq 3 ] || fail "slurm.sh should exit with the job's status 3, not $status"
[ "$(cat failing/runs/burma14/defaults/seed-1/exit.txt)" = 3 ] || fail "exit.txt should hold 3"
grep -qx "cannot read it" failing/runs/burma14/defaults/seed-1/stderr.txt || fail "stderr.txt is lost"
# Writing the jobs anew clears the exit status of the runs they replace.
sweep failing --batch "$work/failing-batch" >/dev/null
[ ! -e failing/runs/burma14/defaults/seed-1/exit.txt ] || fail "a rewritten job keeps its old exit.txt"
echo "sweep grids: every check passed"
