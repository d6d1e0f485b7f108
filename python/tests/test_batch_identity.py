"""The module runs the engine exactly as halvane-batch does."""
import json
import subprocess

import pytest

import halvane

CASES = [
    ({"Cities": "40", "Trucks": "2", "PACKING": "1"}, None, 25),
    ({"Cities": "50", "Trucks": "2", "PACKING": "1", "seed": "4242"}, None, 20),
    ({"TWOOPT": "1", "seed": "99"}, "tsplib/berlin52.tsp", 20),
    ({"Cities": "90", "Trucks": "3", "PACKING": "1", "HeuristicPack": "10", "SEX": "1"},
     None, 15),
    ({"Cities": "128", "ROUTING": "0", "PACKING": "1", "Trucks": "2"}, None, 10),
    ({"Trucks": "1", "TWOOPT": "1"}, "tsplib/berlin52.tsp", 60),
    ({"Trucks": "2", "OrOpt": "2", "ANNEALING": "1"}, "tsplib/kroA100.tsp", 30),
]


def csv_line(f):
    return "%d,%d,%d,%d,%d,%d,%.6f" % (f.generation, f.best, f.mean, f.poor, f.indivs,
                                      f.dupes, f.temperature)


@pytest.mark.parametrize("sets, world_file, generations", CASES)
@pytest.mark.parametrize("threads", [1, 4])
def test_same_options_give_the_same_report_figures_and_plan(batch, data, tmp_path, sets,
                                                            world_file, generations, threads):
    args = [batch, "--generations", str(generations), "--threads", str(threads), "--report",
            "--csv", str(tmp_path / "run.csv"), "--plan", str(tmp_path / "plan.json"),
            "--plan-csv", str(tmp_path / "plan.csv")]
    setup = halvane.Setup()
    seed = None
    for key, value in sets.items():
        if key == "seed":
            args += ["--seed", value]
            seed = int(value)
        else:
            args += ["--set", f"{key}={value}"]
            setup.set(key, value)
    if world_file:
        args += ["--import", str(data / world_file)]
        world = halvane.World.import_file(str(data / world_file), setup, seed=seed)
    else:
        world = halvane.World.random(setup, seed=seed)
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout

    result = halvane.run(world, generations=generations, threads=threads)
    best = result.best
    assert best.report() in out
    seed_line = f"Seed: {world.seed}\n" if seed is not None else ""
    assert out.startswith(world.messages + best.report() + seed_line)
    csv = (tmp_path / "run.csv").read_text().splitlines()
    assert csv[1:] == [csv_line(f) for f in result.history]
    assert best.to_json() == (tmp_path / "plan.json").read_text()
    assert best.to_csv() == (tmp_path / "plan.csv").read_text()
    assert json.loads(best.to_json())["fitness"] == best.fitness


# Fitnesses are whole numbers: a target of F + 0.5 stops where F does, F - 0.5 where F - 1 does.
@pytest.mark.parametrize("offset", [0, 0.5, -0.5])
def test_a_target_stops_both_at_the_same_generation(batch, tmp_path, offset):
    setup = halvane.Setup()
    setup.Cities = 60
    probe = halvane.run(halvane.World.random(setup), generations=200).history
    target = probe[20].best + offset
    stop = next(f.generation for f in probe if f.best <= target)
    subprocess.run([batch, "--set", "Cities=60", "--generations", "200", "--target", str(target),
                    "--csv", str(tmp_path / "run.csv")], check=True, capture_output=True)
    result = halvane.run(halvane.World.random(setup), generations=200, target=target)
    assert result.history[-1].generation == stop
    csv = (tmp_path / "run.csv").read_text().splitlines()
    assert csv[1:] == [csv_line(f) for f in result.history]
