"""A damage rule of your own: shots lose strength with distance and one in ten is a critical hit.

    python3 custom_rule.py [--runs N] [--seed S]

Plays the skirmish once, printing every impact, then a batch of N runs under the same rule.
"""

import argparse
import pathlib

import vornak

HERE = pathlib.Path(__file__).parent
MAP, CONFIG = str(HERE / "skirmish.vkm"), str(HERE / "skirmish.vkf")


def falloff(m, range_, attacker, target, weapon, rng):
    """Damage (attribute 0) minus 10 % per cell between the shooter and its target, doubled on a
    critical hit; a shot misses with the odds of its Accuracy (attribute 1)."""
    if rng.randint(1, 100) > weapon.Data(1):
        return False  # a miss
    cells = max(abs(attacker.X - target.X), abs(attacker.Y - target.Y))
    damage = max(1, round(weapon.Data(0) * (1 - 0.1 * cells)))
    if rng.random() < 0.1:
        damage *= 2
    m.DamageUnit(target, 0, damage)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    import random

    m = vornak.Map(MAP, config=CONFIG)
    vornak.seed(args.seed)
    rng = random.Random(args.seed)

    def impact(range_, attacker, target, weapon):
        before = target.Gauges(0).Value
        hit = falloff(m, range_, attacker, target, weapon, rng) is not False
        after = target.Gauges(0).Value
        print(f"t={m.MapTime:6}  {attacker.Name} -> {target.Name}: "
              + (f"{before - after} damage, {after} HP left" if hit else "missed"))

    m.on_impact = impact
    m.run(ticks=3000)
    print("standing:", [u.Name for u in m.Units if u.Enabled])
    m.stop_run()

    table = vornak.batch(MAP, args.runs, seed=args.seed, config=CONFIG, ticks=3000, rule=falloff)
    print(vornak.win_rates(table).to_string(index=False, float_format="{:.3f}".format))


if __name__ == "__main__":
    main()
