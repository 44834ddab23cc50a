"""Runs a ko-probe command (compute unless told otherwise) on a list of request
lines and returns its answer lines.

Shared by the table-driven tests: a driver that fails, writes to standard error
or answers a different number of lines ends the test with the reason.

A driver run has no time limit of its own: the only limit is the test's CTest
TIMEOUT (cmake/KoProbeTests.cmake gives one to every test of the folder), which
reaches the script in the environment. A run still going when nine tenths of it
have passed is taken to hang: it is stopped and the test ends naming itself,
the run and the limit, before CTest would cut the test off without saying which
run hung. How long a correct run takes is measured by the benchmarks, never
here.
"""
import collections
import json
import math
import os
import random
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# Set by CTest from the test's properties; a script run by hand has no limit
# and runs one driver at a time.
TEST_NAME = os.environ.get("KO_PROBE_TEST_NAME", os.path.basename(sys.argv[0]))
TEST_LIMIT = float(os.environ.get("KO_PROBE_TEST_TIMEOUT") or "inf")
DRIVERS = int(os.environ.get("KO_PROBE_DRIVERS", "1"))

# The last tenth of the test's limit is left for stopping a hung run and saying
# so; the clock starts when the test's script does.
_DEADLINE = time.monotonic() + 0.9 * TEST_LIMIT


def run_probe(arguments, feed, env=None):
    """The finished run of the driver command line `arguments` on the bytes
    `feed`; a run that outlasts the test's limit ends the test."""
    timeout = max(_DEADLINE - time.monotonic(), 0) if TEST_LIMIT < math.inf else None
    try:
        return subprocess.run(arguments, input=feed, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        sys.exit(f"{TEST_NAME}: the driver run `{shlex.join(arguments)}` had not ended when the "
                 f"test neared its limit of {TEST_LIMIT:g} s; it was stopped as hanging")


def compute_answers(probe, request_lines, options=(), command="compute"):
    feed = "".join(line + "\n" for line in request_lines).encode("utf-8")
    env = {key: value for key, value in os.environ.items() if key != "KO_DEBUG"}
    run = run_probe([probe, command, *options], feed, env)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"ko-probe failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    answers = run.stdout.decode("utf-8").split("\n")[:-1]
    if len(answers) != len(request_lines):
        sys.exit(f"{len(request_lines)} requests, {len(answers)} answers")
    return answers


def compute_answers_in_batches(probe, request_lines, command="compute", batch=2000):
    """compute_answers over runs of at most `batch` lines, as many drivers at
    once as the test was registered with (its DRIVERS)."""
    runs = [request_lines[i:i + batch] for i in range(0, len(request_lines), batch)]
    with ThreadPoolExecutor(DRIVERS) as pool:
        answered = pool.map(lambda lines: compute_answers(probe, lines, command=command), runs)
        return [answer for answers in answered for answer in answers]


def ask_cases(probe, cases):
    """Asks each case's question (its second field) and reads the answer
    against the case's capability (its third field): yields the case, the
    answer and its text, the inputs read, whether it was answered and
    whether on that capability."""
    answers = compute_answers_in_batches(probe, [json.dumps(c[1], ensure_ascii=False)
                                                 for c in cases], command="ask", batch=1000)
    for case, line in zip(cases, answers):
        answer = json.loads(line)
        answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
        yield (case, answer, line, answer.get("inputs") or {}, answered,
               answer.get("capability") == case[2])


def table_rows(table):
    """The rows of a JSON-lines table, or of every table of a folder in name
    order; a folder holds .jsonl tables only."""
    if os.path.isdir(table):
        names = sorted(os.listdir(table))
        strays = [name for name in names if not name.endswith(".jsonl")]
        if strays:
            sys.exit(f"{table} holds files that are not .jsonl tables: {', '.join(strays)}")
        return [row for name in names for row in table_rows(os.path.join(table, name))]
    with open(table, encoding="utf-8") as file:
        return [json.loads(line) for line in file if line.strip()]


def ask_table(probe, table):
    """The rows of a JSON-lines table of questions (each row's "q"), or of a
    folder of them, and the reader's answer lines to them, in order."""
    rows = table_rows(table)
    return rows, compute_answers(probe, [json.dumps(r["q"], ensure_ascii=False) for r in rows],
                                 [], "ask")


def print_class_table(counts, columns, first="class"):
    """One line a class of `counts` (class -> Counter), one column a name of
    `columns`."""
    width = max([len(first)] + [len(str(cls)) for cls in counts])
    column = max(len(c) for c in columns) + 1
    print(f"{first:{width}} " + " ".join(f"{c:>{column}}" for c in columns))
    for cls in sorted(counts):
        print(f"{cls:{width}} " + " ".join(f"{counts[cls][c]:{column}}" for c in columns))


def end_on_faults(faults, most=60):
    """Prints the first `most` faults (all with None) and fails the test, if
    there are any."""
    if faults:
        print(f"{len(faults)} faults:")
        for fault in faults[:most]:
            print("  " + fault)
        sys.exit(1)


def judge_classes(probe, cases, verdict_of, columns, sample_note):
    """Asks every case, judges each answer with `verdict_of(case, read,
    answered, ours)`, prints a table of verdicts per class (the case's first
    field) and fails the test on every verdict that starts with "wrong"."""
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for case, _, line, read, answered, ours in ask_cases(probe, cases):
        verdict = verdict_of(case, read, answered, ours)
        counts[case[0]][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{case[0]}] {case[1]!r}: {line[:300]}")
    print(f"{len(cases)} questions ({sample_note})")
    print_class_table(counts, columns)
    end_on_faults(faults)


def judge_sampled(probe, cases, verdict_of, columns, full, seed, sample):
    """judge_classes over every case where `full` is asked, else over one
    case in `sample`, as CI runs a generator."""
    judge_classes(probe, cases if full else cases[::sample], verdict_of, columns,
                  f"{'all' if full else f'one in {sample}'}, seed {seed}")


def close(a, b):
    return (isinstance(a, (int, float)) and isinstance(b, (int, float))
            and math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-300))


def same(read, value):
    if isinstance(value, list):
        # A documented form gives a list as its documented text.
        return documented_value(read) == value
    if isinstance(value, str):
        return isinstance(read, str) and read.lower() == value.lower()
    return close(read, value)


def unlike(rng, inputs):
    """A whole number no documented value equals."""
    while True:
        n = rng.randrange(101, 9999)
        if not any(same(x, float(n)) for x in inputs.values()):
            return n


def documented_value(x):
    try:
        return json.loads(x) if isinstance(x, str) and x.startswith("[") else x
    except ValueError:
        return x


def generator_arguments(default_seed):
    """The rewriting generators' command line: KO_PROBE MODEL_DATA_JSON
    [--all] [--seed N]. Gives whether every question is asked, the seed, the
    driver, the model's procedures by key, the model and a seeded draw."""
    args = sys.argv[1:]
    full = "--all" in args
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else default_seed
    probe, model_path = [a for a in args if not a.startswith("--")][:2]
    model = json.load(open(model_path, encoding="utf-8"))
    procedures = {p["key"]: p for p in model["procedures"]}
    return full, seed, probe, procedures, model, random.Random(seed)


def answered_forms(model, procedures):
    """Each documented question answered as SOLVED: its text, key and inputs."""
    for entry in model["forms"]:
        if entry["outcome"] != "SOLVED" or entry.get("key") not in procedures:
            continue
        yield entry["q"], entry["key"], {k: documented_value(x) for k, x in entry["inputs"].items()}


# A number written after "= " in a documented question, and what may close it.
STATED_NUMBER = re.compile(r"= (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))")
CLOSES = re.compile(r"[,.]?(?:\s|$)")


def stated_lists(question):
    """(start, end, literal) of each bracketed list after "= "."""
    for at in (m.start() for m in re.finditer(r"= \[", question)):
        depth, end = 0, at + 2
        for end in range(at + 2, len(question)):
            depth += {"[": 1, "]": -1}.get(question[end], 0)
            if depth == 0:
                break
        if depth == 0 and CLOSES.match(question, end + 1):
            yield at, end + 1, question[at + 2:end + 1]
