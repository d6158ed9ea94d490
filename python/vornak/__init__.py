"""Vornakon's map control without a window, driven from Python.

Open a map, answer its events with Python functions and play it on a virtual clock::

    import vornak

    m = vornak.Map("duel.vkm", config="rules.vkf")
    def impact(range, attacker, target, weapon):
        m.DamageUnit(target, 0, 2 * weapon.Data(0))
    m.on_impact = impact
    end = m.run(ticks=500)
    print(end, [(u.Name, u.Gauges(0).Value) for u in m.Units])

Every public property, method and collection of the control keeps its name (Units, Teams,
Weapons, Sprites, Templates, DamageUnit, UnitAttack, TeamAttack, Pause, Abort, ResetAll,
CancelEvent...). Positions in collections count from 1, as the control counts them. The control's
events are the attributes on_<event> of a Map (see Map.on_impact and the others). An error of the
control is raised as ControlError with its number and text; an exception raised by an event
handler ends the run and is raised by the call that ran it.

Play a map many times and read the outcome as a pandas DataFrame, one row per run::

    runs = vornak.batch("duel.vkm", 1000, config="rules.vkf", jobs=2,
                        hit_chance_attr="Accuracy", damage_attr="Damage")
    print(runs["winner"].value_counts())

vornak.sweep runs a grid of parameters on Dask; vornak.plot draws traces and sweeps.
"""

from vornak._batch import batch
from vornak._errors import ControlError
from vornak._stats import wilson, win_rates
from vornak._vornak import (
    EVENTS,
    Gauge,
    Map,
    RunEnd,
    Sprite,
    Sprites,
    Team,
    Teams,
    Templates,
    Unit,
    Units,
    Weapon,
    Weapons,
)


def seed(value: int) -> None:
    """Seeds the process-wide random generator (team colours, random maps, hits)."""
    Map.seed(value)


__all__ = [
    "ControlError",
    "EVENTS",
    "Gauge",
    "Map",
    "RunEnd",
    "Sprite",
    "Sprites",
    "Team",
    "Teams",
    "Templates",
    "Unit",
    "Units",
    "Weapon",
    "Weapons",
    "batch",
    "seed",
    "wilson",
    "win_rates",
]
