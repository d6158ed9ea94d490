"""Batches of runs of one map: vornak.batch."""

from __future__ import annotations

import os
import random
from typing import TYPE_CHECKING, Callable, Optional, Sequence, Tuple

from vornak import _vornak

if TYPE_CHECKING:
    import pandas

Setting = Tuple[str, str, str, int]
"""(kind, name, field, value): kind "weapon" (field MinRange, MaxRange, SplashRange, Interval,
Duration, MissileSpeed or an attribute's name), "unit" (Quantity, Speed or a gauge's name: its
maximum and value) or "map" (name unused, field an attribute's name)."""

Rule = Callable[["_vornak.Map", int, "_vornak.Unit", "_vornak.Unit", "_vornak.Weapon", random.Random], None]


def batch(
    map: str,
    runs: int,
    *,
    seed: int = 1,
    jobs: int = 1,
    config: Optional[str] = None,
    ticks: Optional[int] = None,
    turns: Optional[int] = None,
    hit_chance_attr: Optional[str] = None,
    damage_attr: Optional[str] = None,
    rule: Optional[Rule] = None,
    settings: Sequence[Setting] = (),
    accept_import: bool = False,
) -> "pandas.DataFrame":
    """Plays map runs times with seeds seed, seed + 1, ... and returns one row per run.

    Each run opens the map anew (under config when given), seeds the control's generator with
    its seed and plays ticks (real time, default 1000) or turns (turn modes, default 10). An
    impact is answered by:

    - the standard rule (gauge 0 loses the weapon's attribute 0) by default;
    - the stochastic rule with hit_chance_attr and damage_attr (weapon attribute names): an
      impact hits with the chance in percent of the first and costs gauge 0 a damage drawn
      from 1 to the second, from a generator seeded with the run's seed;
    - rule(map, range, attacker, target, weapon, rng) when given, a Python function that
      decides the damage itself (map.DamageUnit); rng is a random.Random seeded with the
      run's seed. It returns False for a miss; anything else counts as a hit. Such runs are
      played in this process, one after the other.

    settings, (kind, name, field, value) tuples, are set on the map before every run (see
    Setting): what vornak.sweep varies.

    The built-in rules spread the runs over jobs processes; run k draws everything from
    seed + k, so the rows are the same whatever the number of jobs.

    Returns a pandas DataFrame: seed, map_time, turns, shots, hits, then <team>_units and
    <team>_vital per team (units left, summed vital gauges), winner (None when not exactly one
    team is left): the rows of vkncli batch.
    """
    import pandas

    if rule is not None:
        if hit_chance_attr or damage_attr:
            raise ValueError("give rule or the stochastic rule's attributes, not both")
        if jobs != 1:
            raise ValueError("a Python rule plays in this process: jobs must be 1")
        columns, rows = _rule_rows(
            map, runs, seed, config, ticks, turns, rule, settings, accept_import
        )
    else:
        columns, rows = _vornak.play_batch(
            map, runs, seed, jobs, config, ticks, turns, hit_chance_attr or "",
            damage_attr or "", accept_import, [tuple(s) for s in settings],
        )
    return pandas.DataFrame(rows, columns=list(columns))


def _rule_rows(map, runs, seed, config, ticks, turns, rule, settings, accept_import):
    if runs < 1:
        raise ValueError("runs counts from 1")
    # Reading a map makes its folder the current one: paths are taken before, and the caller's
    # folder is given back after.
    folder = os.getcwd()
    map = os.path.abspath(map)
    config = None if config is None else os.path.abspath(config)
    rows = []
    try:
        for k in range(runs):
            columns, row = _rule_run(map, (seed + k) & 0xFFFFFFFF, config, ticks, turns, rule,
                                     settings, accept_import)
            rows.append(row)
    finally:
        os.chdir(folder)
    return columns, rows


def _rule_run(map, run_seed, config, ticks, turns, rule, settings, accept_import):
    m = _vornak.Map(map, config=config, accept_import=accept_import)
    for setting in settings:
        _vornak.apply_setting(m, *setting)
    _vornak.Map.seed(run_seed)
    rng = random.Random(run_seed)
    counts = {"shots": 0, "hits": 0}

    def fire(sender):
        counts["shots"] += 1

    def impact(range_, attacker, target, weapon):
        if rule(m, range_, attacker, target, weapon, rng) is not False:
            counts["hits"] += 1

    m.on_fire = fire
    m.on_impact = impact
    m.run(ticks=ticks, turns=turns)
    teams = _vornak.team_outcomes(m)
    row = [run_seed, m.MapTime, m.TurnCount, counts["shots"], counts["hits"]]
    columns = ["seed", "map_time", "turns", "shots", "hits"]
    for name, units, vital in teams:
        row += [units, vital]
        columns += [name + "_units", name + "_vital"]
    standing = [name for name, units, _ in teams if units > 0]
    row.append(standing[0] if len(standing) == 1 else None)
    columns.append("winner")
    m.stop_run()
    return columns, tuple(row)
