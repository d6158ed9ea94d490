"""Pictures of runs and sweeps, drawn with matplotlib to PNG files.

- gauges(trace, out): a gauge summed per team over map time, from a trace of
  ``vkncli run --trace trace.csv``;
- win_rate(table, parameter, out): each team's win rate with its 95 % Wilson interval against a
  swept parameter, from the table of vornak.sweep (or its CSV file).
"""

from __future__ import annotations

from typing import TYPE_CHECKING, Optional, Union

if TYPE_CHECKING:
    import pandas

Table = Union[str, "pandas.DataFrame"]


def _table(source: Table) -> "pandas.DataFrame":
    import pandas

    return pandas.read_csv(source, keep_default_na=False, na_values={"value": [""]}) if isinstance(
        source, str) else source


def _figure():
    import matplotlib

    matplotlib.use("Agg")
    from matplotlib import pyplot

    return pyplot.subplots(figsize=(7, 4), dpi=100)


def team_gauges(trace: Table, gauge: Optional[str] = None) -> "pandas.DataFrame":
    """The gauge (default: the first in the trace) summed per team at every map time it
    changed: a DataFrame indexed by map time, one column per team."""
    rows = _table(trace)
    rows = rows[rows["event"] == "gauge"]
    if rows.empty:
        raise ValueError("the trace holds no gauge values")
    gauge = gauge or rows["gauge"].iloc[0]
    rows = rows[rows["gauge"] == gauge].astype({"value": "int64"})
    if rows.empty:
        raise ValueError(f"the trace holds no gauge named {gauge!r}")
    # The last value of each unit at each time, carried forward, then summed per team.
    values = rows.pivot_table(index="map_time", columns="unit", values="value", aggfunc="last")
    values = values.ffill().fillna(0)
    teams = rows.groupby("unit")["team"].first()
    sums = values.T.groupby(teams).sum().T
    sums.attrs["gauge"] = gauge
    return sums


def gauges(trace: Table, out: str, gauge: Optional[str] = None, title: Optional[str] = None) -> str:
    """Draws team_gauges(trace, gauge) as steps over map time to the PNG file out."""
    sums = team_gauges(trace, gauge)
    fig, ax = _figure()
    for team in sums.columns:
        ax.step(sums.index, sums[team], where="post", label=team or "(no team)")
    ax.set_xlabel("map time")
    ax.set_ylabel(f"{sums.attrs['gauge']} summed per team")
    ax.set_title(title or "Gauges over time")
    ax.legend()
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out, format="png")
    import matplotlib.pyplot

    matplotlib.pyplot.close(fig)
    return out


def win_rate(table: Table, parameter: str, out: str, title: Optional[str] = None) -> str:
    """Draws every team's win rate against parameter, with its 95 % Wilson interval, to out."""
    from vornak._stats import NO_WINNER, win_rates

    rows = _table(table)
    if parameter not in rows.columns:
        raise ValueError(f"the table has no column {parameter!r}")
    rates = win_rates(rows, [parameter])
    fig, ax = _figure()
    for team, group in rates.groupby("team", sort=False):
        if team == NO_WINNER and group["wins"].sum() == 0:
            continue
        group = group.sort_values(parameter)
        ax.errorbar(group[parameter], group["rate"],
                    yerr=[group["rate"] - group["low"], group["high"] - group["rate"]],
                    marker="o", capsize=4, label="no winner" if team == NO_WINNER else team)
    ax.set_xlabel(parameter)
    ax.set_ylabel("win rate (95 % Wilson interval)")
    ax.set_ylim(-0.02, 1.02)
    ax.set_title(title or f"Win rate against {parameter}")
    ax.legend()
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(out, format="png")
    import matplotlib.pyplot

    matplotlib.pyplot.close(fig)
    return out
