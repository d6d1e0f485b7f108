#!/usr/bin/env bash
# What scripts/bench-instances makes of the plans a run writes: the real
# plan, then plans put in its place that share a customer, overload a truck,
# leave customers behind or are not the run's best; for a 3L-CVRP instance
# loading plans put in place of the run's that break a loading rule, disagree
# with their own verdict or misstate their distance.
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
    if { [ "\${!i}" = --solution ] || [ "\${!i}" = --plan ]; } && [ -n "\${PLAN:-}" ]; then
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

# Two customers on one route 0-1-2-0 of 5 + 3 + 4: customer 1 (stop 1) has a
# 4 x 5 x 6 box A and a 2 x 3 x 1 box B near the door of a 10 x 5 x 6 cargo
# space, customer 2 (stop 2) a fragile 1 x 1 x 1 box C at the front wall.
mkdir "$work/3l"
cat >"$work/3l/tiny.txt" <<'TXT'
Name	tiny
Number_of_Customers	2
Number_of_Items	3
Number_of_ItemTypes	3
Number_of_Vehicles	1
TimeWindows	0
Dist_type   descartes

VEHICLE
Mass_Capacity	10
CargoSpace_Length	10
CargoSpace_Width	5
CargoSpace_Height	6

CUSTOMERS
i	x	y	Demand	ReadyTime	DueDate	ServiceTime	DemandedMass	DemandedVolume
0	0	0	0	0	0	0	0	0
1	3	4	2	0	0	0	2	126
2	0	4	1	0	0	0	1	1

ITEMS
Type	Length	Width	Height	Mass	Fragility	LoadBearingStrength
A	4	5	6	1	0	1
B	2	3	1	1	0	1
C	1	1	1	1	1	1

DEMANDS PER CUSTOMER
i	Type Quantity
1	A 1	B 1
2	C 1
TXT
printf 'file,instance,variant,best,gap_percent,seconds\ntiny.txt,T,all-constraints,12.00,0.00,1\n' \
    >"$work/3l/best.csv"
loading() { # distance feasible C-position A-position B-position [C-size]
    printf '{"fitness":0,"distance":%s,"feasible":%s,"trucks":[{"truck":1,"size":[10,5,6],' "$1" "$2"
    printf '"route":[0,1,2],"loaded":[{"city":2,"item":"C","position":[%s],"size":[%s]},' "$3" "${6:-1,1,1}"
    printf '{"city":1,"item":"A","position":[%s],"size":[4,5,6]},' "$4"
    printf '{"city":1,"item":"B","position":[%s],"size":[2,3,1]}]}]}' "$5"
}
while IFS='|' read -r plan expected; do
    line=$(PLAN=$plan HALVANE_BATCH="$work/replacing-batch" \
        "$repo/scripts/bench-instances" "$work/3l" 0.3 | grep '^tiny ')
    [[ "$line" == *"$expected"* ]] || fail "plan '$plan': expected '$expected' in '$line'"
done <<CASES
$(loading 12.0 true 0,0,0 1,0,0 5,0,0)|12.00         12    0.00
$(loading 12.0 true 0,0,0 1,0,0 5,0,0)|  yes
$(loading 12.0 true 9,0,0 5,0,0 3,0,0)|truck 1: C of stop 2 blocks A of stop 1
$(loading 12.0 true 0,0,0 2,0,0 0,0,1)|truck 1: B on the fragile C
$(loading 12.0 true 0,0,0 1,0,0 5,0,0 1,1,2)|truck 1: C not upright
$(loading 12.0 true 0,0,0 1,0,0 5,0,3)|truck 1: B rests on 0 % of its base
$(loading 12.0 false 0,0,0 1,0,0 5,0,0)|the plan says it is not feasible
$(loading 13.0 true 0,0,0 1,0,0 5,0,0)|distance 13, its routes measure 12.0000
CASES

# The cvrp variant places nothing, but a route's items still fill at most the
# cargo space's volume: 127 in a space of 4 x 5 x 6, where each item fits.
mkdir "$work/3lv"
sed 's/^CargoSpace_Length\t10/CargoSpace_Length\t4/' "$work/3l/tiny.txt" >"$work/3lv/tiny.txt"
printf 'file,instance,variant,best,gap_percent,seconds\ntiny.txt,T,cvrp,12.00,0.00,1\n' \
    >"$work/3lv/best.csv"
line=$(PLAN=$(loading 12.0 false 0,0,0 1,0,0 5,0,0) HALVANE_BATCH="$work/replacing-batch" \
    "$repo/scripts/bench-instances" "$work/3lv" 0.3 cvrp | grep '^tiny ')
[[ "$line" == *"truck 1 holds a volume of 127, more than 120"* ]] ||
    fail "cvrp variant: expected the volume past the cargo space in '$line'"
