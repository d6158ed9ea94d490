"""What vornak costs from Python, on the 20-unit engagement of bench_batch (3,000 ticks a run):

- per run: vornak in this process (vornak.batch, one job) against spawning "vkncli run" per run;
- per impact: a Python on_impact handler (doing what the standard rule does) against the
  built-in rule.

    PYTHONPATH=build/bench/python python3 bench/bench_python.py --cli build/bench/bin/vkncli

Best of --repeat timings; use an optimised build (preset bench).
"""

import argparse
import os
import pathlib
import subprocess
import time

import vornak

DATA = pathlib.Path(__file__).parent / "data"
MAP, CONFIG = str(DATA / "engagement20.vkm"), str(DATA / "engagement20.vkf")
TICKS = 3000


def best(repeat, f):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def one_map_run(handler=None):
    m = vornak.Map(MAP, config=CONFIG)
    impacts = [0]
    if handler:
        def impact(range_, attacker, target, weapon):
            impacts[0] += 1
            m.DamageUnit(target, 0, weapon.Data(0))
        m.on_impact = impact
    m.run(ticks=TICKS)
    m.stop_run()
    return impacts[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True, help="the vkncli program")
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    runs = args.runs

    in_process = best(args.repeat, lambda: vornak.batch(MAP, runs, config=CONFIG, ticks=TICKS))
    with open(os.devnull, "wb") as null:
        spawned = best(args.repeat, lambda: [
            subprocess.run([args.cli, "run", "--config", CONFIG, MAP, "--ticks", str(TICKS),
                            "--seed", str(k)], stdout=null, stderr=null, check=True)
            for k in range(runs)])
    print(f"per run, in process (vornak.batch):   {1e3 * in_process / runs:8.2f} ms")
    print(f"per run, spawning vkncli run:          {1e3 * spawned / runs:8.2f} ms")
    print(f"overhead of a spawn per run:           {1e3 * (spawned - in_process) / runs:8.2f} ms")

    impacts = one_map_run(handler=True)
    builtin = best(args.repeat, lambda: [one_map_run() for _ in range(10)])
    python = best(args.repeat, lambda: [one_map_run(handler=True) for _ in range(10)])
    print(f"impacts per run:                       {impacts:8d}")
    print(f"a run, built-in rule:                  {1e3 * builtin / 10:8.2f} ms")
    print(f"a run, Python on_impact:               {1e3 * python / 10:8.2f} ms")
    print(f"cost of the Python handler per impact: {1e6 * (python - builtin) / (10 * impacts):8.2f} us")


if __name__ == "__main__":
    main()
