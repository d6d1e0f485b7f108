#pragma once

namespace halvane {

// Help / Keys and Figures: what the status display, the status bar and the
// view titles show.
inline constexpr const char* helpText =
    "<p><b>The status display</b></p>"
    "<p><i>Cities, Trucks, Best Pop</i>: the world's cities (the depot included), its trucks "
    "and the population with the best plan.</p>"
    "<p><i>Pop, Gen</i>: a population and its generation (genesis makes the first). "
    "<i>Indivs</i>: its individuals after the duplicates went, before the cut to the "
    "population size; <i>Dupes</i>: the duplicates removed in the last generation.</p>"
    "<p><i>Best, Mean, Poor</i>: the lowest, mean and highest fitness of the population; the "
    "fitness is the route length plus the penalties of the packs left behind, lower is "
    "better. <i>Sex</i>: the share of individuals of one sex; <i>Diff</i>: how much worse "
    "the poor plan is than the best, in per cent.</p>"
    "<p>Each operator line: the share of the survivors the operator made since genesis, "
    "then in the last generation.</p>"
    "<p><b>The status bar</b>: running or stopped, the generation, generations per second, the "
    "time spent running since genesis and the best fitness; <i>Gap</i>: how much the best "
    "fitness is above the best-known value, in per cent (the optimum of an imported TSPLIB "
    "instance, or Tools / Best Known Value). Then the last file read or written.</p>"
    "<p><b>The view titles</b>: a route view's <i>R</i> is its truck, <i>L</i> the route "
    "length, <i>C</i> the cities on the route and <i>P</i> the packs assigned to the truck. A "
    "truck view's <i>T</i> is its truck, <i>L</i> the loaded packs, <i>P</i> the penalty of the "
    "packs left behind, <i>Ve</i> the loaded volume as a share of the truck, <i>Vi</i> the "
    "loaded volume as a share of the block it fills (its extent) and <i>Vie</i> that block as a "
    "share of the truck. A world of more than four trucks or 128 cities has instead one fleet "
    "map, every route in its own colour, titled with the trucks in use and the total length.</p>"
    "<p>Hold the pointer over a line of the status display for what its figures mean.</p>"
    "<p>The keys are shown in the menus; Help / About lists them too.</p>";

} // namespace halvane
