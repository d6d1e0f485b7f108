import os
import pathlib

import pytest


@pytest.fixture(scope="session")
def batch():
    """The halvane-batch binary of the same build (CTest passes its path)."""
    path = os.environ.get("HALVANE_BATCH")
    if not path:
        pytest.skip("HALVANE_BATCH names no halvane-batch binary")
    return path


@pytest.fixture(scope="session")
def data():
    return pathlib.Path(os.environ.get("HALVANE_DATA",
                                       pathlib.Path(__file__).resolve().parents[2] / "data"))
