"""A saved world resumes as if it had never stopped, here and in halvane-batch."""
import subprocess

import pytest

import halvane


def packing_setup():
    setup = halvane.Setup()
    for key, value in {"Cities": "40", "Trucks": "2", "PACKING": "1", "TWOOPT": "1"}.items():
        setup.set(key, value)
    return setup


def outcome(result):
    return ([(f.generation, f.best, f.mean, f.poor, f.dupes) for f in result.history[1:]],
            result.best.report(), result.best.to_json())


@pytest.mark.parametrize("threads", [1, 4])
def test_a_resumed_world_runs_on_as_the_world_never_saved(tmp_path, threads):
    whole = halvane.World.random(packing_setup(), seed=31)
    whole_result = halvane.run(whole, generations=14, threads=1)

    stopped = halvane.World.random(packing_setup(), seed=31)
    first = halvane.run(stopped, generations=6, threads=1)
    stopped.save(tmp_path / "run.ck")
    resumed = halvane.resume(tmp_path / "run.ck")
    assert resumed.generation == 6 and resumed.seed == stopped.seed
    rest = halvane.run(resumed, generations=14, threads=threads)
    assert first.history[1:] and rest.history[0].generation == 6
    history, report, plan = outcome(whole_result)
    assert outcome(first)[0] + outcome(rest)[0] == history
    assert (rest.best.report(), rest.best.to_json()) == (report, plan)


def test_halvane_batch_resumes_a_saved_world_and_the_module_its_checkpoint(batch, data, tmp_path):
    tour = str(data / "tsplib/berlin52.tsp")
    setup = halvane.Setup()
    setup.set("Trucks", "1")
    setup.set("TWOOPT", "1")
    whole = subprocess.run([batch, "--import", tour, "--set", "Trucks=1", "--set", "TWOOPT=1",
                            "--generations", "20", "--report"],
                           check=True, capture_output=True, text=True).stdout

    world = halvane.World.import_file(tour, setup)
    halvane.run(world, generations=8)
    world.save(tmp_path / "module.ck")
    resumed = subprocess.run([batch, "--resume", str(tmp_path / "module.ck"), "--import", tour,
                              "--generations", "20", "--report"],
                             check=True, capture_output=True, text=True).stdout
    assert resumed == whole

    subprocess.run([batch, "--import", tour, "--set", "Trucks=1", "--set", "TWOOPT=1",
                    "--generations", "8", "--checkpoint", str(tmp_path / "batch.ck")],
                   check=True, capture_output=True)
    world = halvane.resume(tmp_path / "batch.ck")
    assert world.generation == 8
    result = halvane.run(world, generations=20)
    assert whole.startswith(world.messages + result.best.report())


def test_an_unfit_checkpoint_is_refused(tmp_path):
    world = halvane.World.random(halvane.Setup(), seed=5)
    halvane.run(world, generations=3)
    world.save(tmp_path / "run.ck")
    good = (tmp_path / "run.ck").read_bytes()
    for name, content, message in [("cut", good[:-1], "truncated or damaged"),
                                   ("text", b"Cities: 30\n", "is not a checkpoint")]:
        (tmp_path / name).write_bytes(content)
        with pytest.raises(ValueError, match=message):
            halvane.resume(tmp_path / name)
    with pytest.raises(ValueError, match="cannot open"):
        halvane.resume(tmp_path / "missing.ck")
