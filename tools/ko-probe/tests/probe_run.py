"""Runs a ko-probe command (compute unless told otherwise) on a list of request
lines and returns its answer lines.

Shared by the table-driven tests: a driver that fails, writes to standard error
or answers a different number of lines ends the test with the reason.
"""
import os
import subprocess
import sys


def compute_answers(probe, request_lines, options=(), command="compute"):
    feed = "".join(line + "\n" for line in request_lines).encode("utf-8")
    env = {key: value for key, value in os.environ.items() if key != "KO_DEBUG"}
    run = subprocess.run([probe, command, *options], input=feed, capture_output=True,
                         timeout=60, env=env)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"ko-probe failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    answers = run.stdout.decode("utf-8").split("\n")[:-1]
    if len(answers) != len(request_lines):
        sys.exit(f"{len(request_lines)} requests, {len(answers)} answers")
    return answers
