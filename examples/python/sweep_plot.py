"""Sweep the cannon's damage on a local Dask cluster and plot the win rates.

    python3 sweep_plot.py [--runs N] [--workers W] [--scheduler tcp://HOST:8786] [--out win_rate.png]

The same as ``python3 -m vornak.sweep sweep.toml`` followed by vornak.plot.win_rate.
"""

import argparse
import dataclasses
import pathlib

import vornak.plot
import vornak.sweep

HERE = pathlib.Path(__file__).parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, help="seeds per point (default: the spec's)")
    parser.add_argument("--workers", type=int, default=2, help="0: no cluster, this process only")
    parser.add_argument("--scheduler")
    parser.add_argument("--out", default="win_rate.png")
    args = parser.parse_args()

    spec = vornak.sweep.load_spec(str(HERE / "sweep.toml"))
    if args.runs:
        spec = dataclasses.replace(spec, runs=args.runs)
    table = vornak.sweep.sweep(spec, scheduler=args.scheduler, workers=args.workers)
    rates = vornak.win_rates(table, ["cannon_damage"])
    print(rates.to_string(index=False, float_format="{:.3f}".format))
    vornak.plot.win_rate(table, "cannon_damage", args.out, title="Skirmish: Red's cannon damage")
    print("wrote", args.out)


if __name__ == "__main__":
    main()
