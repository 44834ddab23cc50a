#!/usr/bin/env python3
"""Runs the driver test scripts on a driver that never answers, under a test
limit of a second, and checks that each ends the test as failed with a
message naming the test, the driver run that hung and the limit it passed:
a single run (compute_lines.py), a run of the script that checks the exit
itself (answers_every_line.py), and runs of several drivers at once.

usage: hang_guard.py HANGING_PROBE
"""
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIMIT = "1"


def cases(probe):
    """(what, script command line, driver command line that hangs, drivers)."""
    table = os.path.join(HERE, "compute_lines.jsonl")
    model = os.path.join(HERE, "small_model.json")
    batches = ("import probe_run; "
               f"probe_run.compute_answers_in_batches({probe!r}, ['{{}}'] * 4, 'ask', batch=1)")
    return [
        ("one run", [os.path.join(HERE, "compute_lines.py"), probe, table, "--pack", model],
         [probe, "compute", "--pack", model], "1"),
        ("a script reading the exit itself", [os.path.join(HERE, "answers_every_line.py"), probe],
         [probe, "compute"], "1"),
        ("several drivers at once", ["-c", batches], [probe, "ask"], "2"),
    ]


def main():
    probe = sys.argv[1]
    faults = []
    for what, script, hung, drivers in cases(probe):
        env = dict(os.environ, KO_PROBE_TEST_NAME="ko_probe_hanging", KO_PROBE_TEST_TIMEOUT=LIMIT,
                   KO_PROBE_DRIVERS=drivers, PYTHONPATH=HERE)
        run = subprocess.run([sys.executable, *script], capture_output=True, env=env)
        said = run.stderr.decode(errors="replace")
        named = ["ko_probe_hanging", shlex.join(hung), f"limit of {LIMIT} s"]
        if run.returncode == 0 or not all(name in said for name in named):
            faults.append(f"{what}: exit {run.returncode}, expected a failure naming "
                          f"{', '.join(named)}; it said:\n{said}")
    if faults:
        sys.exit("\n".join(faults))
    print(f"{len(cases(probe))} hanging runs stopped and named")


if __name__ == "__main__":
    main()
