"""Play the skirmish many times under the built-in stochastic rule and read the win rates.

    python3 batch.py [--runs N] [--jobs J] [--out runs.csv]

Each impact hits with the weapon's Accuracy in percent and costs a damage drawn from 1 to its
Damage; run k uses seed 1 + k, so the table is the same whatever the number of jobs. The same
batch from the shell: vkncli batch skirmish.vkm --config skirmish.vkf --runs N --jobs J
--hit-chance-attr Accuracy --damage-attr Damage --ticks 3000 --out runs.csv
"""

import argparse
import pathlib

import vornak

HERE = pathlib.Path(__file__).parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--out", default="runs.csv")
    args = parser.parse_args()

    table = vornak.batch(str(HERE / "skirmish.vkm"), args.runs, config=str(HERE / "skirmish.vkf"),
                         jobs=args.jobs, ticks=3000, hit_chance_attr="Accuracy",
                         damage_attr="Damage")
    table.to_csv(args.out, index=False)
    print(vornak.win_rates(table).to_string(index=False, float_format="{:.3f}".format))
    print("HP left by the winners:")
    for team in ("Blue", "Red"):
        won = table[table["winner"] == team][f"{team}_vital"]
        if len(won):
            print(f"  {team}: mean {won.mean():.1f}, sd {won.std():.1f}")


if __name__ == "__main__":
    main()
