import pytest

import halvane


def test_every_key_and_flag_is_a_property_with_its_default():
    s = halvane.Setup()
    assert "Cities" in halvane.Setup.KEYS and "TruckSize" in halvane.Setup.KEYS
    keys, flags = halvane.Setup.KEYS, halvane.Setup.FLAGS
    assert len(set(keys)) == len(keys) and len(set(flags)) == len(flags)
    # In the setup file's order, from its first key and flag to its last.
    assert (keys[0], keys[-1]) == ("Cities", "LoadingTree")
    assert (flags[0], flags[-1]) == ("ROUTING", "FRAGILE")
    assert (s.Cities, s.Trucks, s.Alpha, s.FileName) == (30, 1, 0.05, "")
    assert s.TruckSize == (500, 300, 300)
    assert s.ROUTING is True and s.PACKING is False and s.MAXSPACE is False
    assert s.UPRIGHT is False and s.FRAGILE is False and s.LoadingTree == 0
    for name in halvane.Setup.KEYS + halvane.Setup.FLAGS:
        assert getattr(s, name) == s.get(name)
    with pytest.raises(KeyError):
        s.get("Citys")


@pytest.mark.parametrize("name, value, expected", [
    ("Cities", 60, 60),
    ("Cities", 500, 128),          # clamped as the setup file clamps
    ("Cities", 2, 5),
    ("Trucks", 9, 4),
    ("Alpha", 2.5, 1.0),
    ("Sigma", 1e-05, 1e-05),       # Python's spelling of a real parses
    ("OrOpt", 3, 3),
    ("Neighbours", 300, 127),
    ("Ruin", 12, 12),
    ("RuinSize", 0, 1),
    ("EAX", 30, 30),
    ("Split", 20, 20),
    ("Savings", 7, 1),
    ("MassCheck", 3, 1),
    ("Settled", 2, 1),
    ("Diversity", 45, 30),
    ("Focus", 3, 1),
    ("ThreeOpt", 2, 1),
    ("Eliminate", 8, 8),
    ("CargoVolume", 5, 1),
    ("LoadingTree", 20000, 10000),
    ("GRANULAR", True, True),
    ("SupportShare", 0, 1),
    ("Fleet", 2000, 1024),
    ("SUPPORT", True, True),
    ("UPRIGHT", True, True),
    ("FRAGILE", True, True),
    ("TruckSize", (600, 250, 200), (600, 250, 200)),
    ("TruckSize", "700,200,100", (700, 200, 100)),
    ("TruckSize", (1, 32767, 1), (1, 32767, 1)),
    ("FileName", "world.txt", "world.txt"),
    ("TWOOPT", True, True),
    ("ROUTING", False, False),
])
def test_set_clamps_as_the_setup_file(name, value, expected):
    s = halvane.Setup()
    s.set(name, value)
    assert getattr(s, name) == expected
    t = halvane.Setup()
    setattr(t, name, value)
    assert t.get(name) == expected


def test_bad_names_and_values_raise_and_change_nothing():
    s = halvane.Setup()
    with pytest.raises(KeyError, match="Citys"):
        s.set("Citys", 60)
    for name, value in [("Cities", "sixty"), ("Cities", 2**40), ("Cities", 6.5),
                        ("TruckSize", (1, 2)), ("TWOOPT", 2), ("Alpha", float("nan")),
                        ("FileName", "two words"),
                        # truck edges outside 1 .. 32767 would wrap
                        ("TruckSize", (40000, 300, 300)), ("TruckSize", (500, -1, 300)),
                        ("TruckSize", (500, 300, 65536)), ("TruckSize", (0, 300, 300))]:
        with pytest.raises(ValueError, match=name):
            s.set(name, value)
        with pytest.raises(ValueError, match=name):
            setattr(s, name, value)
    with pytest.raises(TypeError):
        s.TWOOPT = "yes"
    with pytest.raises(AttributeError):
        s.Citys = 60
    assert s.text() == halvane.Setup().text()


def test_save_and_load_round_trip(tmp_path):
    s = halvane.Setup()
    s.Cities, s.TruckSize, s.TWOOPT, s.Alpha = 77, (600, 250, 200), True, 0.25
    path = tmp_path / "setup.hvn"
    s.save(str(path))
    assert "Cities: 77\n" in path.read_text() and "TWOOPT\n" in path.read_text()
    t = halvane.Setup()
    t.load(path)  # any os.PathLike
    assert t.text() == s.text()
    assert repr(t).startswith("Setup(Cities=77")
    with pytest.raises(ValueError, match="cannot read"):
        t.load(str(tmp_path / "none.hvn"))
    with pytest.raises(ValueError, match="cannot write"):
        s.save(str(tmp_path / "no" / "such.hvn"))
