import pandas
import pytest

import vornak
from vornak.sweep import load_spec, main, sweep

SPEC = """
map = "{map}"
config = "{config}"
runs = 4
seed = 2
hit_chance_attr = "Damage"
damage_attr = "Damage"

[[parameter]]
weapon = "Rifle"
field = "Damage"
values = [10, 60]

[[parameter]]
name = "bravo_hp"
unit = "Bravo"
field = "HP"
range = [40, 121, 80]
"""


@pytest.fixture
def spec_file(data, tmp_path):
    path = tmp_path / "sweep.toml"
    path.write_text(SPEC.format(map=data / "tools" / "run_duel.vkm", config=data / "tools" / "run_rules.vkf"))
    return path


def test_grid_rows_are_batches_of_their_settings(spec_file, data):
    table = sweep(str(spec_file), workers=0)
    assert list(table.columns[:2]) == ["Rifle_Damage", "bravo_hp"]
    points = list(table[["Rifle_Damage", "bravo_hp"]].drop_duplicates().itertuples(index=False))
    assert points == [(10, 40), (10, 120), (60, 40), (60, 120)]
    assert list(table["seed"]) == [2, 3, 4, 5] * 4
    # A point's rows are the batch of the map with its settings.
    one = vornak.batch(
        str(data / "tools" / "run_duel.vkm"), 4, seed=2, config=str(data / "tools" / "run_rules.vkf"),
        hit_chance_attr="Damage", damage_attr="Damage",
        settings=[("weapon", "Rifle", "Damage", 60), ("unit", "Bravo", "HP", 40)],
    )
    rows = table[(table["Rifle_Damage"] == 60) & (table["bravo_hp"] == 40)]
    assert rows.drop(columns=["Rifle_Damage", "bravo_hp"]).reset_index(drop=True).equals(one)
    # A harder rifle against a weaker Bravo wins more often.
    rates = vornak.win_rates(table, ["Rifle_Damage", "bravo_hp"]).set_index(["Rifle_Damage", "bravo_hp", "team"])
    assert rates.loc[(60, 40, "Blue"), "wins"] > rates.loc[(10, 120, "Blue"), "wins"]


def test_a_running_two_worker_cluster_gives_the_single_process_table(spec_file, capsys):
    from distributed import LocalCluster

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        out = spec_file.with_suffix(".csv")
        assert main([str(spec_file), "--scheduler", cluster.scheduler_address, "--out", str(out)]) == 0
    assert pandas.read_csv(out).equals(pandas.read_csv(_single(spec_file)))


def _single(spec_file):
    out = spec_file.with_name("single.csv")
    assert main([str(spec_file), "--workers", "0", "--out", str(out)]) == 0
    return out


def test_command_writes_the_table_and_prints_win_rates(spec_file, tmp_path, capsys):
    out = tmp_path / "table.csv"
    assert main([str(spec_file), "--workers", "0", "--out", str(out)]) == 0
    assert out.read_text().splitlines()[0].startswith("Rifle_Damage,bravo_hp,seed,")
    assert len(out.read_text().splitlines()) == 17
    printed = capsys.readouterr().out
    assert "Rifle_Damage" in printed and "Blue" in printed


@pytest.mark.parametrize(
    "change, message",
    [
        (("values = [10, 60]", "values = []"), "whole numbers"),
        (("values = [10, 60]", 'values = [10, "x"]'), "whole numbers"),
        (('field = "Damage"\nvalues', 'field = "Luck"\nvalues'), 'no field or attribute "Luck"'),
        (('unit = "Bravo"', 'unit = "Nobody"'), 'no unit "Nobody"'),
        (("runs = 4", "runs = 4\nrunz = 5"), "unknown keys"),
    ],
)
def test_bad_specs_are_refused_with_their_reason(spec_file, tmp_path, capsys, change, message):
    spec_file.write_text(spec_file.read_text().replace(*change, 1))
    assert main([str(spec_file), "--workers", "0", "--out", str(tmp_path / "t.csv")]) == 1
    assert message in capsys.readouterr().err
    assert not (tmp_path / "t.csv").exists()
