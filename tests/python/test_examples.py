import os
import pathlib
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).parents[2] / "examples" / "python"


@pytest.mark.parametrize(
    "script, args, expected",
    [
        ("custom_rule.py", ["--runs", "3"], "standing:"),
        ("batch.py", ["--runs", "6", "--jobs", "2", "--out", "runs.csv"], "Blue"),
        # On a local cluster of its own, started for the run.
        ("sweep_plot.py", ["--runs", "2", "--workers", "2", "--out", "rate.png"], "wrote rate.png"),
    ],
)
def test_example_runs_on_a_small_input(script, args, expected, tmp_path):
    done = subprocess.run([sys.executable, str(EXAMPLES / script), *args], cwd=tmp_path,
                          capture_output=True, text=True, env=os.environ)
    assert done.returncode == 0, done.stderr
    assert expected in done.stdout
