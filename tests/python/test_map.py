import pytest

import vornak


def hp(m, name):
    return m.Units[name].Gauges(0).Value


def test_standard_rule_plays_the_duel(duel):
    assert duel.run(ticks=1000) == vornak.RunEnd.PAUSED
    assert hp(duel, "Alpha") == 60
    assert not duel.Units["Bravo"].Enabled


def test_python_damage_rule_changes_the_outcome(duel):
    impacts = []

    def impact(range_, attacker, target, weapon):
        impacts.append((attacker.Name, target.Name, weapon.Name))
        duel.DamageUnit(target, 0, 50)

    duel.on_impact = impact
    duel.run(ticks=1000)
    # Alpha fires first and twice before Bravo's second shot: Bravo falls after one hit on Alpha.
    assert impacts == [("Alpha", "Bravo", "Rifle"), ("Bravo", "Alpha", "Cannon"), ("Alpha", "Bravo", "Rifle")]
    assert hp(duel, "Alpha") == 50
    assert hp(duel, "Bravo") == 0
    assert not duel.Units["Bravo"].Enabled


class Boom(Exception):
    pass


def test_raising_handler_stops_the_run_and_reaches_the_caller(duel):
    calls = []

    def impact(range_, attacker, target, weapon):
        calls.append(attacker.Name)
        raise Boom("no rule for " + weapon.Name)

    duel.on_impact = impact
    with pytest.raises(Boom, match="no rule for Rifle"):
        duel.run(ticks=1000)
    assert calls == ["Alpha"]
    assert not duel.Running
    # The map is whole and runs again once the handler is mended.
    duel.on_impact = None
    assert duel.run(ticks=1000) == vornak.RunEnd.PAUSED
    assert not duel.Units["Bravo"].Enabled


def test_abort_inside_impact_ends_the_run(duel):
    seen = []

    def impact(range_, attacker, target, weapon):
        seen.append(duel.MapTime)
        duel.Abort()

    duel.on_impact = impact
    duel.on_abort = lambda: seen.append("abort")
    assert duel.run(ticks=1000) == vornak.RunEnd.STOPPED
    assert len(seen) == 2 and seen[1] == "abort"
    assert not duel.Running
    assert hp(duel, "Bravo") == 100


def test_control_errors_carry_number_and_text(duel):
    with pytest.raises(vornak.ControlError) as error:
        duel.Units.Item(7)
    assert error.value.number == 9
    with pytest.raises(vornak.ControlError) as error:
        duel.Units["Nobody"]
    assert error.value.number == 5
    with pytest.raises(vornak.ControlError) as error:
        duel.Units.Add(0, 0, name="Alpha")
    assert error.value.number == 457


def test_error_in_a_call_back_into_the_control_reaches_the_caller(duel):
    duel.on_impact = lambda range_, attacker, target, weapon: duel.DamageUnit(target, 3, 10)
    with pytest.raises(vornak.ControlError) as error:
        duel.run(ticks=1000)
    assert error.value.number == 9
    assert not duel.Running


def test_missing_map_is_reported(data):
    with pytest.raises(vornak.ControlError) as error:
        vornak.Map(str(data / "tools" / "no_such_map.vkm"))
    assert error.value.number == 0
    assert "no_such_map.vkm" in error.value.text


def test_run_refuses_a_limit_of_the_wrong_kind(duel):
    with pytest.raises(ValueError, match="real time"):
        duel.run(turns=3)
    with pytest.raises(ValueError):
        duel.run(ticks=10, turns=3)


def test_collections_and_items(duel):
    assert [u.Name for u in duel.Units] == ["Alpha", "Bravo"]
    assert [t.Name for t in duel.Teams] == ["Blue", "Red"]
    assert duel.Weapons["Rifle"].Data(0) == 30
    assert duel.Units[1].Weapon.Name == "Rifle"
    assert duel.Units["Alpha"].Team.Name == "Blue"
    assert len(duel.Units) == duel.Units.Count == 2
    weapon = duel.Weapons.Add("Mortar", 7)
    assert weapon.MaxRange == 7 and duel.Weapons.Count == 3
    duel.Units["Alpha"].Weapon = weapon
    assert duel.Units["Alpha"].Weapon.Name == "Mortar"
    gauge = duel.Units["Alpha"].Gauges(0)
    gauge.Value = 40
    assert gauge.GetString() == "40/100"
    assert duel.Units["Alpha"].Gauges(5) is None
