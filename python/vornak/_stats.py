"""Win rates with their uncertainty: vornak.wilson and vornak.win_rates."""

from __future__ import annotations

import math
from typing import TYPE_CHECKING, Sequence, Tuple

if TYPE_CHECKING:
    import pandas

_Z95 = 1.959963984540054

NO_WINNER = "(none)"
"""The team of win_rates that counts the runs without a winner."""


def wilson(wins: int, runs: int, z: float = _Z95) -> Tuple[float, float]:
    """The Wilson score interval (95 % by default) of wins out of runs, as fractions."""
    if runs <= 0:
        return 0.0, 1.0
    p = wins / runs
    denominator = 1 + z * z / runs
    centre = (p + z * z / (2 * runs)) / denominator
    half = z / denominator * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs))
    # Rounding must not leave the observed rate outside its own interval (at 0 or all wins).
    return max(0.0, min(p, centre - half)), min(1.0, max(p, centre + half))


def win_rates(table: "pandas.DataFrame", by: Sequence[str] = ()) -> "pandas.DataFrame":
    """Per team (and per value of the columns by): runs, wins, rate, low and high (95 % Wilson).

    table has the rows of vornak.batch or vornak.sweep; runs without a winner count as the
    team NO_WINNER, "(none)".
    """
    import pandas

    teams = [c[: -len("_units")] for c in table.columns if c.endswith("_units")]
    by = list(by)
    if not by:
        groups = [((), table)]
    else:
        groups = table.groupby(by if len(by) > 1 else by[0], sort=False)
    rows = []
    for key, group in groups:
        key = key if isinstance(key, tuple) else (key,)
        n = len(group)
        # None from a batch, an empty field from its CSV file.
        winners = group["winner"].where(group["winner"].fillna("") != "", NO_WINNER)
        for team in teams + [NO_WINNER]:
            wins = int((winners == team).sum())
            low, high = wilson(wins, n)
            rows.append((*key, team, n, wins, wins / n if n else 0.0, low, high))
    return pandas.DataFrame(rows, columns=[*by, "team", "runs", "wins", "rate", "low", "high"])
