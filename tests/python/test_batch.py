import pathlib

import pytest

import vornak

COLUMNS = [
    "seed", "map_time", "turns", "shots", "hits",
    "Blue_units", "Blue_vital", "Red_units", "Red_vital", "winner",
]
STOCHASTIC = dict(hit_chance_attr="Damage", damage_attr="Damage")


def duel_batch(data, **options):
    return vornak.batch(
        str(data / "tools" / "run_duel.vkm"), config=str(data / "tools" / "run_rules.vkf"), **options
    )


def test_standard_rule_batch_is_a_table_of_runs(data):
    table = duel_batch(data, runs=3, seed=10)
    assert list(table.columns) == COLUMNS
    assert list(table["seed"]) == [10, 11, 12]
    assert list(table["winner"]) == ["Blue"] * 3
    assert list(table["Blue_vital"]) == [60] * 3
    assert list(table["Red_units"]) == [0] * 3
    assert list(table["shots"]) == [6] * 3


def test_stochastic_rows_do_not_depend_on_the_jobs(data):
    one = duel_batch(data, runs=6, seed=1, jobs=1, **STOCHASTIC)
    two = duel_batch(data, runs=6, seed=1, jobs=2, **STOCHASTIC)
    assert one.equals(two)
    later = duel_batch(data, runs=3, seed=4, jobs=3, **STOCHASTIC)
    assert later.reset_index(drop=True).equals(one.iloc[3:].reset_index(drop=True))
    assert one.drop(columns="seed").drop_duplicates().shape[0] > 1


def test_a_python_rule_that_restates_the_standard_one_gives_its_rows(data):
    def standard(m, range_, attacker, target, weapon, rng):
        m.DamageUnit(target, 0, weapon.Data(0))

    assert duel_batch(data, runs=2, seed=5, rule=standard).equals(duel_batch(data, runs=2, seed=5))


def test_a_python_rule_draws_from_the_runs_seed(data):
    # Every impact misses but on a coin's head, where it costs 100 HP: whoever lands first wins.
    def coin(m, range_, attacker, target, weapon, rng):
        if rng.random() < 0.5:
            return False
        m.DamageUnit(target, 0, 100)

    first = duel_batch(data, runs=8, seed=3, rule=coin)
    assert first.equals(duel_batch(data, runs=8, seed=3, rule=coin))
    assert set(first["winner"]) == {"Blue", "Red"}
    assert (first["hits"] == 1).all()
    assert (first["shots"] >= first["hits"]).all()


@pytest.mark.parametrize(
    "options, error, match",
    [
        (dict(hit_chance_attr="Luck", damage_attr="Damage"), vornak.ControlError, "Luck"),
        (dict(hit_chance_attr="Damage"), ValueError, "go together"),
        (dict(turns=3), vornak.ControlError, "give ticks"),
        (dict(rule=lambda *a: None, jobs=2), ValueError, "jobs must be 1"),
    ],
)
def test_batch_refuses_bad_settings(data, options, error, match):
    with pytest.raises(error, match=match):
        duel_batch(data, runs=2, **options)


@pytest.mark.parametrize("rule", [None, lambda m, *impact: None])
def test_batch_keeps_the_callers_folder_and_relative_paths(data, tmp_path, monkeypatch, rule):
    monkeypatch.chdir(data)
    table = vornak.batch("tools/run_duel.vkm", 2, config="tools/run_rules.vkf", rule=rule)
    assert len(table) == 2
    assert pathlib.Path.cwd() == data
