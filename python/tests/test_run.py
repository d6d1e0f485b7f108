import json
import os
import signal
import sys
import threading
import time

import pytest

import halvane


def small_setup(**values):
    s = halvane.Setup()
    for name, value in values.items():
        s.set(name, value)
    return s


def test_a_run_gives_the_best_plan_and_every_generations_figures():
    world = halvane.World.random(small_setup(Cities=40, Trucks=2, PACKING=True))
    seen = []
    result = halvane.run(world, generations=12, callback=seen.append)
    assert [f.generation for f in result.history] == list(range(1, 13))
    assert [f.generation for f in seen] == list(range(2, 13))
    best = result.best
    assert best.fitness == result.history[-1].best == world.best.fitness
    assert len(best.trucks) == 2
    cities = sorted(c for t in best.trucks for c in t.route[1:])
    loaded = sorted(p.city for t in best.trucks for p in t.loaded if p.city != 0)
    assert cities == loaded, "both halves: the routes visit exactly the loaded packs' cities"
    for truck in best.trucks:
        assert truck.route[0] == 0
        assert truck.mass is None, "a random world counts no masses"
        for p in truck.loaded:
            assert p.stop == (0 if p.city == 0 else truck.route.index(p.city))
            assert all(0 <= a and a + d <= s for a, d, s in zip(p.position, p.size, truck.size))
    plan = json.loads(best.to_json())
    assert plan["fitness"] == best.fitness
    assert [t["route"] for t in plan["trucks"]] == [t.route for t in best.trucks]
    assert best.report().endswith("Fitness: %.4f\n" % sum(t.length for t in best.trucks))


def test_a_fleet_may_leave_trucks_empty():
    world = halvane.World.random(small_setup(Cities=6, Fleet=4))
    best = halvane.run(world, generations=30).best
    assert len(best.trucks) == 4
    assert sorted(c for t in best.trucks for c in t.route[1:]) == [1, 2, 3, 4, 5]
    assert any(t.route == [0] and t.length == 0 for t in best.trucks)


def test_the_run_stops_where_asked():
    world = halvane.World.random(small_setup(Cities=30))
    assert len(halvane.run(world, generations=5).history) == 5
    # a second run goes on from the world as it is
    assert halvane.run(world, generations=8).history[-1].generation == 8
    assert len(halvane.run(world, generations=50, callback=lambda f: f.generation < 11)
               .history) == 4
    target = world.best.fitness
    assert len(halvane.run(world, generations=100, target=target).history) == 1
    assert halvane.run(world, seconds=0).history[-1].generation == world.generation == 12


def test_a_stall_limit_of_0_stops_at_the_first_generation_without_progress():
    world = halvane.World.random(small_setup(Cities=60))
    bests = [f.best for f in halvane.run(world, stall=0).history]
    assert len(bests) >= 2
    assert all(later < earlier for earlier, later in zip(bests[:-2], bests[1:-1]))
    assert bests[-1] == bests[-2]


def test_run_refuses_what_cannot_run():
    world = halvane.World.random(halvane.Setup())
    with pytest.raises(ValueError, match="never stop"):
        halvane.run(world)
    with pytest.raises(ValueError, match="generations"):
        halvane.run(world, generations=0)
    with pytest.raises(ValueError, match="seconds"):
        halvane.run(world, seconds=-1.0)
    with pytest.raises(ValueError, match="stall"):
        halvane.run(world, stall=-1.0)
    for target in (float("nan"), float("inf")):
        with pytest.raises(ValueError, match="target"):
            halvane.run(world, generations=5, target=target)
    for seed in (-1, 2**32):
        with pytest.raises(ValueError, match="seed"):
            halvane.World.random(halvane.Setup(), seed=seed)


def test_a_seed_repeats_its_run_and_another_seed_differs():
    def figures(seed):
        world = halvane.World.random(small_setup(Cities=40), seed=seed)
        return world.seed, [(f.best, f.mean) for f in halvane.run(world, generations=8).history]

    assert halvane.World.random(halvane.Setup()).seed == 1, "the fixed start without RNDSEED"
    assert figures(77) == figures(77)
    assert figures(77)[0] == 77
    assert figures(77)[1] != figures(78)[1]


@pytest.mark.parametrize("answer, generations", [
    (None, 5), (True, 5), (1, 5), ("go", 5), ([1], 5), (object(), 5),
    (False, 2), (0, 2), (0.0, 2), ("", 2), ([], 2),
])
def test_the_callback_stops_the_run_by_a_false_answer_other_than_none(answer, generations):
    world = halvane.World.random(small_setup(Cities=30))
    result = halvane.run(world, generations=5, callback=lambda f: answer)
    assert result.history[-1].generation == world.generation == generations


class Unclear:
    def __bool__(self):
        raise RuntimeError("stop here")


def raises(figures):
    raise RuntimeError("stop here")


@pytest.mark.parametrize("fail", [raises, lambda f: Unclear()], ids=["raises", "unclear answer"])
def test_an_error_in_the_callback_ends_the_run_and_the_world_goes_on(fail):
    world = halvane.World.random(halvane.Setup())
    with pytest.raises(RuntimeError, match="stop here"):
        halvane.run(world, generations=10, callback=fail)
    assert world.generation == 2
    assert halvane.run(world, generations=4).history[-1].generation == 4


def test_the_callback_reads_the_world_it_is_called_from():
    world = halvane.World.random(small_setup(Cities=40, Trucks=2, PACKING=True))
    figures, read = [], []

    def look(f):
        figures.append((f.generation, f.best))
        read.append((world.generation, world.best.fitness))

    result = halvane.run(world, generations=6, callback=look)
    assert read == figures == [(f.generation, f.best) for f in result.history[1:]]

    def run_again(f):
        halvane.run(world, generations=50)

    with pytest.raises(RuntimeError, match="cannot run the world again"):
        halvane.run(world, generations=10, callback=run_again)
    assert world.generation == 7


def test_ctrl_c_stops_after_the_generation_in_progress():
    world = halvane.World.random(small_setup(Cities=60))
    # SIGINT arrives from another thread once a generation has ended, so
    # while a later one runs.
    timers = []

    def interrupt_soon(figures):
        if not timers:
            timers.append(threading.Timer(0.05, os.kill, (os.getpid(), signal.SIGINT)))
            timers[0].start()

    returned = False
    try:
        with pytest.raises(KeyboardInterrupt):
            halvane.run(world, seconds=30, callback=interrupt_soon)
            returned = True
    finally:
        for timer in timers:
            timer.cancel()
    assert not returned, "the run itself raised"
    stopped_at = world.generation
    assert 1 < stopped_at
    assert world.best.fitness > 0
    assert halvane.run(world, generations=stopped_at + 2).history[-1].generation == stopped_at + 2


def test_other_threads_run_while_a_generation_runs():
    world = halvane.World.random(small_setup(Cities=128, TWOOPT=True, OrOpt=3))
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.0005)  # sleeps without the GIL

    # With a switch interval this long, the ticker gets the GIL during the run
    # only when the run lets go of it.
    interval = sys.getswitchinterval()
    sys.setswitchinterval(100.0)
    ticker = threading.Thread(target=tick)
    try:
        ticker.start()
        before = len(ticks)
        halvane.run(world, generations=20, threads=1)
        during = len(ticks) - before
    finally:
        stop.set()
        sys.setswitchinterval(interval)
        ticker.join()
    assert during > 0


def test_a_world_runs_in_one_thread_at_a_time():
    world = halvane.World.random(small_setup(Cities=128, TWOOPT=True, OrOpt=3))
    started = threading.Event()
    errors = []

    def other():
        started.wait()
        for attempt in (lambda: world.best, lambda: halvane.run(world, generations=50)):
            try:
                attempt()
            except RuntimeError as error:
                errors.append(str(error))

    thread = threading.Thread(target=other)
    thread.start()
    # The other thread tries while this one is inside the run's generations.
    halvane.run(world, generations=30, callback=lambda f: started.set() or time.sleep(0.05))
    thread.join()
    assert errors == ["the world is running in another thread"] * 2


@pytest.mark.parametrize("name, text, message", [
    ("bad.txt", "3\n500 500\nnot a world\n", "{path}, line 3: expected x and y of city 1"),
    ("bad.tsp", "NAME: x\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                "NODE_COORD_SECTION\n1 0 0\n2 1 1\nEOF\n",
     "{path}, line 8: expected a node number, x and y, found 'EOF'"),
])
def test_a_rejected_file_raises_with_the_readers_message(tmp_path, name, text, message):
    path = tmp_path / name
    path.write_text(text)
    with pytest.raises(ValueError) as raised:
        halvane.World.import_file(str(path), halvane.Setup())
    assert str(raised.value) == message.format(path=path)
    with pytest.raises(ValueError, match="cannot open"):
        halvane.World.import_file(tmp_path / "none.tsp", halvane.Setup())
    with pytest.raises(ValueError, match="nothing to import"):
        halvane.World.import_file(str(path), small_setup(ROUTING=False))


def test_too_few_cities_for_the_trucks_raise_the_engines_error():
    with pytest.raises(halvane.EngineError, match="Unable to create valid Individuals"):
        halvane.World.random(small_setup(Cities=5, Trucks=4))


def test_a_3l_cvrp_world_gives_file_units_items_and_feasibility(data):
    setup = small_setup(ROUTING=True, RET2DEP=True, Trucks=4)
    world = halvane.World.import_file(str(data / "3lcvrp/3l_cvrp01.txt"), setup)
    best = halvane.run(world, generations=2).best
    plan = json.loads(best.to_json())
    assert best.distance == plan["distance"]
    assert best.distance == pytest.approx(sum(t.length for t in best.trucks) / 10000)
    assert best.feasible == plan["feasible"]
    assert "Distance: %.2f\n" % best.distance in best.report()
    for truck, written in zip(best.trucks, plan["trucks"]):
        assert truck.capacity == written["capacity"] == 90.0
        assert truck.mass == written["mass"]
        for p, w in zip(truck.loaded, written["loaded"]):
            assert (p.item, p.mass, p.fragile) == (w["item"], w["mass"], w["fragile"])
    random = halvane.run(halvane.World.random(small_setup(Cities=8)), generations=1).best
    assert random.distance is None and random.feasible is None
    assert random.trucks[0].capacity is None


def test_a_start_plan_is_the_first_population_s_best(data, tmp_path):
    setup = small_setup(Trucks=1)
    tsp = data / "tsplib" / "ulysses16.tsp"
    world = halvane.World.import_file(tsp, setup, start=data / "tsplib" / "ulysses16.opt.tour")
    assert world.start_fitness == 6859 == world.best.fitness, "ulysses16's optimum at genesis"
    assert halvane.World.import_file(tsp, setup).start_fitness is None

    plan = tmp_path / "plan.json"
    packed = small_setup(Cities=12, Trucks=2, PACKING=True)
    plan.write_text(halvane.run(halvane.World.random(packed), generations=20).best.to_json())
    started = halvane.World.random(packed, start=str(plan))
    # a pack the plan left behind is tried again and may fit now
    assert started.start_fitness <= json.loads(plan.read_text())["fitness"]
    assert started.best.fitness == started.start_fitness

    with pytest.raises(ValueError, match="city 4 is on no truck"):
        halvane.World.random(packed, start=_written(tmp_path / "bad.sol", "Route #1: 1 2 3\n"))
    with pytest.raises(ValueError, match="cannot open"):
        halvane.World.random(packed, start=tmp_path / "absent.tour")


def _written(path, text):
    path.write_text(text)
    return path
