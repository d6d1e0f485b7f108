#!/usr/bin/env bash
# What scripts/bench-instances makes of the plans a run writes: the real
# plan, then plans put in its place that share a customer, overload a truck,
# leave customers behind or are not the run's best.
#   bench_instances_test.sh BATCH REPO
set -euo pipefail
batch=$1
repo=$2
# shellcheck source=tests/sweep/scratch.sh
source "$repo/tests/sweep/scratch.sh"

# Six customers of demand 4 on a square around the depot, trucks of capacity
# 8: each of the three trucks carries two neighbours, 171 + 171 + 242.
mkdir "$work/six"
cat >"$work/six/six.vrp" <<'VRP'
NAME: six
TYPE: CVRP
DIMENSION: 7
EDGE_WEIGHT_TYPE: EUC_2D
CAPACITY: 8
NODE_COORD_SECTION
1 50 50
2 0 0
3 50 0
4 100 0
5 100 100
6 50 100
7 0 100
DEMAND_SECTION
1 0
2 4
3 4
4 4
5 4
6 4
7 4
DEPOT_SECTION
1
-1
EOF
VRP
printf 'instance,best_known\nsix,584\n' >"$work/six/best_known.csv"
"$batch" --setup "$repo/data/setups/cvrp.hvn" --set Trucks=3 --write-setup "$work/three.hvn"

# Runs halvane-batch, then puts $PLAN in place of the solution it wrote.
cat >"$work/replacing-batch" <<SH
#!/usr/bin/env bash
"$batch" "\$@" || exit
for ((i = 1; i < \$#; i++)); do
    if [ "\${!i}" = --solution ] && [ -n "\${PLAN:-}" ]; then
        j=\$((i + 1))
        printf "\$PLAN" >"\${!j}"
    fi
done
SH
chmod +x "$work/replacing-batch"

while IFS='|' read -r plan expected; do
    line=$(PLAN=$plan HALVANE_BATCH="$work/replacing-batch" \
        "$repo/scripts/bench-instances" "$work/six" 0.3 "$work/three.hvn" | grep '^six ')
    [[ "$line" == *"$expected"* ]] || fail "plan '$plan': expected '$expected' in '$line'"
done <<'CASES'
|584        584    0.00
|  yes
Route #1: 1 2\nRoute #2: 2 3\nRoute #3: 4 5 6\nCost 1\n|node 3 on routes 1 and 2
Route #1: 1 2 3\nRoute #2: 4\nRoute #3: 5 6\nCost 1\n|route 1 carries 12, more than 8
Route #1: 1 2\nRoute #2: 3 4\nCost 1\n|2 customers left behind (node 6, ...)
Route #1: 1 6\nRoute #2: 2 5\nRoute #3: 3 4\nCost 1\n|measures 684, the run's best is 584
CASES
