import os
import pathlib

import pytest

DATA = pathlib.Path(os.environ.get("VKN_TEST_DATA", pathlib.Path(__file__).parents[1] / "data"))


@pytest.fixture
def data():
    return DATA


@pytest.fixture
def duel():
    """Alpha (Rifle, 30 a shot) against Bravo (Cannon, 20 a shot), 100 HP each, real time."""
    import vornak

    return vornak.Map(str(DATA / "tools" / "run_duel.vkm"), config=str(DATA / "tools" / "run_rules.vkf"))
