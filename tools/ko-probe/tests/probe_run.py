"""Runs a ko-probe command (compute unless told otherwise) on a list of request
lines and returns its answer lines.

Shared by the table-driven tests: a driver that fails, writes to standard error
or answers a different number of lines ends the test with the reason.
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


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


def compute_answers_in_batches(probe, request_lines, command="compute", batch=2000, workers=4):
    """compute_answers over runs of at most `batch` lines, several drivers at
    once: a long list stays inside each run's time limit even in a sanitized
    build, which runs several times slower."""
    runs = [request_lines[i:i + batch] for i in range(0, len(request_lines), batch)]
    with ThreadPoolExecutor(workers) as pool:
        answered = pool.map(lambda lines: compute_answers(probe, lines, command=command), runs)
        return [answer for answers in answered for answer in answers]
