"""Sweeps: a batch at every point of a grid of map settings, on Dask distributed.

A sweep is described by a TOML file::

    map = "duel.vkm"            # paths are relative to the file
    config = "rules.vkf"        # optional
    runs = 100                  # seeds seed .. seed + runs - 1 at every point
    seed = 1
    ticks = 1000                # or turns = 10; default as vornak.batch
    hit_chance_attr = "Accuracy"  # optional, the stochastic rule
    damage_attr = "Damage"
    out = "sweep.csv"           # optional; default <spec>.csv beside the spec

    [[parameter]]
    name = "rifle_range"        # its column in the table
    weapon = "Rifle"            # or unit = "Alpha", or neither for a map attribute
    field = "MaxRange"
    values = [3, 5, 8]          # or range = [first, stop, step] as Python's range

Every point plays the same seeds, so points differ only by their settings. The table has the
parameters' columns, then the rows of vornak.batch, ordered by point then seed: the same on one
process, on a local cluster and on any number of workers.

Run ``python3 -m vornak.sweep SPEC.toml`` (a local cluster started for the run),
``--scheduler tcp://HOST:8786`` for an existing cluster, ``--workers 0`` for this process only.
"""

from __future__ import annotations

import argparse
import itertools
import os
import sys
import tomllib
from dataclasses import dataclass, field
from typing import TYPE_CHECKING, Any, Dict, List, Optional, Sequence

if TYPE_CHECKING:
    import pandas


@dataclass
class Parameter:
    name: str
    kind: str  # "weapon", "unit" or "map"
    object: str
    field: str
    values: List[int]


@dataclass
class SweepSpec:
    map: str
    runs: int
    parameters: List[Parameter]
    config: Optional[str] = None
    seed: int = 1
    ticks: Optional[int] = None
    turns: Optional[int] = None
    hit_chance_attr: Optional[str] = None
    damage_attr: Optional[str] = None
    accept_import: bool = False
    out: Optional[str] = None
    options: Dict[str, Any] = field(default_factory=dict)

    def points(self) -> List[tuple]:
        """The grid's points, the first parameter varying slowest."""
        return list(itertools.product(*(p.values for p in self.parameters)))


_KEYS = {"map", "config", "runs", "seed", "ticks", "turns", "hit_chance_attr", "damage_attr",
         "accept_import", "out", "parameter"}


def load_spec(path: str) -> SweepSpec:
    """Reads a sweep's TOML file; ValueError says what is wrong with it."""
    with open(path, "rb") as f:
        data = tomllib.load(f)
    unknown = set(data) - _KEYS
    if unknown:
        raise ValueError(f"{path}: unknown keys {sorted(unknown)}")
    base = os.path.dirname(os.path.abspath(path))

    def here(p: Optional[str]) -> Optional[str]:
        return None if p is None else os.path.join(base, p)

    for key in ("map", "runs"):
        if key not in data:
            raise ValueError(f"{path}: '{key}' is missing")
    parameters = [_parameter(path, i, p) for i, p in enumerate(data.get("parameter", []))]
    names = [p.name for p in parameters]
    if len(set(names)) != len(names):
        raise ValueError(f"{path}: two parameters are named alike")
    out = data.get("out") or os.path.splitext(os.path.basename(path))[0] + ".csv"
    return SweepSpec(
        map=here(data["map"]), config=here(data.get("config")), runs=int(data["runs"]),
        seed=int(data.get("seed", 1)), ticks=data.get("ticks"), turns=data.get("turns"),
        hit_chance_attr=data.get("hit_chance_attr"), damage_attr=data.get("damage_attr"),
        accept_import=bool(data.get("accept_import", False)), out=here(out),
        parameters=parameters,
    )


def _parameter(path: str, index: int, p: Dict[str, Any]) -> Parameter:
    where = f"{path}: parameter {index + 1}"
    if "field" not in p:
        raise ValueError(f"{where}: 'field' is missing")
    if "weapon" in p and "unit" in p:
        raise ValueError(f"{where}: give a weapon or a unit, not both")
    kind, obj = ("weapon", p["weapon"]) if "weapon" in p else (
        ("unit", p["unit"]) if "unit" in p else ("map", ""))
    if ("values" in p) == ("range" in p):
        raise ValueError(f"{where}: give either 'values' or 'range'")
    values = list(p["values"]) if "values" in p else list(range(*p["range"]))
    if not values or not all(isinstance(v, int) and not isinstance(v, bool) for v in values):
        raise ValueError(f"{where}: its values must be whole numbers, at least one")
    name = p.get("name") or "_".join(x for x in (obj, p["field"]) if x)
    return Parameter(name=name, kind=kind, object=obj, field=p["field"], values=values)


def _play_point(spec: SweepSpec, point: tuple) -> "pandas.DataFrame":
    import vornak

    settings = [(p.kind, p.object, p.field, v) for p, v in zip(spec.parameters, point)]
    table = vornak.batch(
        spec.map, spec.runs, seed=spec.seed, config=spec.config, ticks=spec.ticks,
        turns=spec.turns, hit_chance_attr=spec.hit_chance_attr, damage_attr=spec.damage_attr,
        settings=settings, accept_import=spec.accept_import,
    )
    for i, (p, v) in enumerate(zip(spec.parameters, point)):
        table.insert(i, p.name, v)
    return table


def sweep(spec: "SweepSpec | str", *, client: Any = None, scheduler: Optional[str] = None,
          workers: Optional[int] = None) -> "pandas.DataFrame":
    """Plays the sweep and returns its table (see the module's help).

    client: a dask.distributed Client to use; scheduler: the address of one to connect to;
    workers: the processes of the local cluster started otherwise (default: the cores), 0 to
    play every point in this process without Dask.
    """
    import pandas

    if isinstance(spec, str):
        spec = load_spec(spec)
    points = spec.points()
    if client is None and scheduler is None and workers == 0:
        parts = [_play_point(spec, point) for point in points]
    else:
        parts = _on_dask(spec, points, client, scheduler, workers)
    return pandas.concat(parts, ignore_index=True)


def _on_dask(spec, points, client, scheduler, workers):
    from distributed import Client, LocalCluster

    own_cluster = own_client = None
    try:
        if client is None:
            if scheduler is None:
                own_cluster = LocalCluster(
                    n_workers=workers or os.cpu_count() or 1, threads_per_worker=1,
                    processes=True, dashboard_address=None)
                own_client = client = Client(own_cluster)
            else:
                own_client = client = Client(scheduler)
        futures = client.map(_play_point, [spec] * len(points), points, pure=False)
        # gather keeps the order of the points, whichever worker played them.
        return client.gather(futures)
    finally:
        if own_client is not None:
            own_client.close()
        if own_cluster is not None:
            own_cluster.close()


def write_table(table: "pandas.DataFrame", out: str) -> List[str]:
    """Writes table to out as CSV, and beside it as Parquet when pyarrow is there."""
    table.to_csv(out, index=False)
    written = [out]
    try:
        import pyarrow  # noqa: F401
    except ImportError:
        return written
    parquet = os.path.splitext(out)[0] + ".parquet"
    table.to_parquet(parquet, index=False)
    return written + [parquet]


def main(argv: Optional[Sequence[str]] = None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m vornak.sweep", description=__doc__.split("\n\n")[0])
    parser.add_argument("spec", help="the sweep's TOML file")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler (tcp://HOST:8786)")
    parser.add_argument("--workers", type=int, help="local cluster processes (default: the cores; 0: none)")
    parser.add_argument("--out", help="the table's CSV file (default: the spec's 'out')")
    args = parser.parse_args(argv)
    if args.workers is not None and args.workers < 0:
        parser.error("--workers counts from 0")
    import vornak

    try:
        spec = load_spec(args.spec)
        table = sweep(spec, scheduler=args.scheduler, workers=args.workers)
    except (OSError, ValueError, tomllib.TOMLDecodeError, vornak.ControlError) as error:
        print(f"vornak.sweep: {error}", file=sys.stderr)
        return 1
    for path in write_table(table, args.out or spec.out):
        print(f"wrote {path}", file=sys.stderr)
    by = [p.name for p in spec.parameters]
    rates = vornak.win_rates(table, by)
    with __import__("pandas").option_context("display.width", 120, "display.max_rows", 200):
        print(rates.to_string(index=False, float_format=lambda x: f"{x:.3f}"))
    return 0


if __name__ == "__main__":
    # The workers unpickle the spec by its module's name, which is not __main__ there.
    from vornak.sweep import main as _main

    sys.exit(_main())
