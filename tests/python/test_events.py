import vornak


def record_all(m, log):
    for name in vornak.EVENTS:
        setattr(m, "on_" + name, lambda *args, name=name: log.append((name,) + tuple(
            a.Name if hasattr(a, "Name") else a for a in args)))


def test_events_of_a_duel_in_order(duel):
    log = []
    record_all(duel, log)
    # Handlers that only record leave the damage undone: the standard rule answers only without one.
    duel.on_impact = lambda r, a, t, w: (log.append(("impact", a.Name, t.Name)), duel.DamageUnit(t, 0, 60))
    duel.run(ticks=1000)
    duel.stop_run()
    assert log == [
        ("run",),
        ("fire", "Alpha"),
        ("impact", "Alpha", "Bravo"),
        ("unit_gauge_change", "Bravo", 0),
        ("fire", "Bravo"),
        ("impact", "Bravo", "Alpha"),
        ("unit_gauge_change", "Alpha", 0),
        ("fire", "Alpha"),
        ("impact", "Alpha", "Bravo"),
        ("unit_eliminated", "Bravo"),
        ("unit_gauge_change", "Bravo", 0),
        ("pause",),
        ("abort",),
    ]


def test_handlers_are_checked_and_cleared(duel):
    import pytest

    with pytest.raises(TypeError):
        duel.on_fire = 3
    duel.on_fire = print
    assert duel.on_fire is print
    duel.on_fire = None
    assert duel.on_fire is None


def test_cancel_in_on_run_keeps_the_map_still(duel):
    duel.on_run = lambda: duel.CancelEvent()
    try:
        duel.run(ticks=10)
    except vornak.ControlError as error:
        assert error.number == 0
    assert not duel.Running
    assert duel.MapTime == 0
