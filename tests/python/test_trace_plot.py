import os
import subprocess

import pandas
import pytest

import vornak
import vornak.plot

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


@pytest.fixture
def trace(data, tmp_path):
    path = tmp_path / "trace.csv"
    subprocess.run(
        [os.environ["VKN_CLI"], "run", "--config", str(data / "tools" / "run_rules.vkf"),
         str(data / "tools" / "run_duel.vkm"), "--ticks", "1000", "--trace", str(path)],
        check=True, capture_output=True,
    )
    return path


def test_trace_holds_the_starting_gauges_then_every_change_and_shot(trace):
    rows = pandas.read_csv(trace, keep_default_na=False)
    assert list(rows.columns) == ["map_time", "event", "unit", "team", "gauge", "value", "target", "weapon"]
    start = rows.iloc[:2]
    assert list(start["map_time"]) == [0, 0]
    assert list(start["value"].astype(int)) == [100, 100]
    shots = rows[rows["event"] == "shot"]
    assert len(shots) == 6
    assert set(zip(shots["unit"], shots["target"], shots["weapon"])) == {("Alpha", "Bravo", "Rifle"), ("Bravo", "Alpha", "Cannon")}
    gauges = rows[rows["event"] == "gauge"]
    assert list(gauges[gauges["unit"] == "Alpha"]["value"].astype(int)) == [100, 80, 60]
    assert list(gauges[gauges["unit"] == "Bravo"]["value"].astype(int))[-1] <= 0
    assert rows["map_time"].is_monotonic_increasing


def test_team_gauges_sum_per_team_over_time(trace):
    sums = vornak.plot.team_gauges(str(trace))
    assert list(sums.columns) == ["Blue", "Red"]
    assert sums["Blue"].iloc[0] == 100 and sums["Blue"].iloc[-1] == 60
    assert sums.attrs["gauge"] == "HP"


def test_plots_are_png_files(trace, data, tmp_path):
    out = vornak.plot.gauges(str(trace), str(tmp_path / "gauges.png"))
    assert open(out, "rb").read(8) == PNG_MAGIC
    table = pandas.concat(
        [vornak.batch(str(data / "tools" / "run_duel.vkm"), 3, config=str(data / "tools" / "run_rules.vkf"),
                      settings=[("weapon", "Rifle", "Damage", d)]).assign(damage=d) for d in (5, 30)],
        ignore_index=True)
    out = vornak.plot.win_rate(table, "damage", str(tmp_path / "rate.png"))
    assert open(out, "rb").read(8) == PNG_MAGIC
    with pytest.raises(ValueError, match="no column 'range'"):
        vornak.plot.win_rate(table, "range", str(tmp_path / "none.png"))


def test_wilson_interval_of_known_counts():
    low, high = vornak.wilson(0, 3)
    assert low == 0 and high == pytest.approx(0.5615, abs=1e-4)
    low, high = vornak.wilson(50, 100)
    assert (low, high) == (pytest.approx(0.4038, abs=1e-4), pytest.approx(0.5962, abs=1e-4))


def test_wilson_interval_holds_the_observed_rate():
    for runs in range(1, 301):
        for wins in {0, 1, runs // 3, runs - 1, runs}:
            low, high = vornak.wilson(wins, runs)
            assert 0 <= low <= wins / runs <= high <= 1, (wins, runs)


def test_win_rates_count_runs_without_a_winner_apart():
    table = pandas.DataFrame({"Blue_units": [1, 0, 0, 0, 1], "Red_units": [0, 0, 0, 1, 0],
                              "winner": ["Blue", None, "", "Red", "Blue"], "p": [1, 1, 2, 2, 2]})
    rates = vornak.win_rates(table, ["p"]).set_index(["p", "team"])
    assert rates["wins"].to_dict() == {
        (1, "Blue"): 1, (1, "Red"): 0, (1, "(none)"): 1,
        (2, "Blue"): 1, (2, "Red"): 1, (2, "(none)"): 1,
    }
    assert (rates["runs"] == [2, 2, 2, 3, 3, 3]).all()
    assert rates.loc[(2, "Red"), "rate"] == pytest.approx(1 / 3)
    assert vornak.win_rates(table)["wins"].tolist() == [2, 1, 2]
