#!/usr/bin/env python3
"""Runs Halvane on TSPLIB's berlin52 for two seconds, prints the gap to the
published optimum and plots the convergence and the best route.

    PYTHONPATH=build/python python3 examples/berlin52.py [PICTURE]

PICTURE defaults to docs/python-berlin52.png. Needs python3-matplotlib.
"""
import csv
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import halvane  # noqa: E402

root = pathlib.Path(__file__).resolve().parents[1]
tsplib = root / "data" / "tsplib"
picture = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "docs" / "python-berlin52.png"

setup = halvane.Setup()
setup.Trucks = 1
setup.TWOOPT = True
world = halvane.World.import_file(str(tsplib / "berlin52.tsp"), setup)
result = halvane.run(world, seconds=2)
best = result.best

with open(tsplib / "optima.csv", newline="") as table:
    optimum = next(int(row["optimum"]) for row in csv.DictReader(table)
                   if row["instance"] == "berlin52")
gap = 100.0 * (best.fitness - optimum) / optimum
print(f"berlin52: {best.fitness} after {result.history[-1].generation} generations, "
      f"optimum {optimum}, gap {gap:.2f}%")

figure, (convergence, route) = plt.subplots(1, 2, figsize=(11, 4.5))
generations = [f.generation for f in result.history]
for name in ("best", "mean", "poor"):
    convergence.plot(generations, [getattr(f, name) for f in result.history], label=name)
convergence.axhline(optimum, color="grey", linestyle=":", label="optimum")
convergence.set(xlabel="generation", ylabel="fitness (tour length)", title="Convergence",
                xscale="log")
convergence.legend()

cities = world.cities
tour = best.trucks[0].route + best.trucks[0].route[:1]  # RET2DEP closes the tour
route.plot([cities[c][0] for c in tour], [cities[c][1] for c in tour], "-o", markersize=3)
route.plot(*cities[0], "s", color="red", label="depot")
route.set(title=f"Best route: {best.fitness} (gap {gap:.2f}%)", aspect="equal")
route.legend()
figure.tight_layout()
figure.savefig(picture, dpi=90)
print(f"saved {picture}")
