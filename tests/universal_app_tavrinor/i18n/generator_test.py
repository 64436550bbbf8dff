#!/usr/bin/env python3
"""The text generator rejects faulty tables, naming the row, and accepts good ones.

Usage: generator_test.py GENERATOR FIXTURE_DIR
"""
import os
import subprocess
import sys
import tempfile

GENERATOR, FIXTURES = sys.argv[1], sys.argv[2]

# (tables, expected fault lines; none = the run succeeds)
CASES = [
    (["valid_a.tsv", "valid_b.tsv"], None),
    (["missing_ru.tsv"], ["missing_ru.tsv:2: greeting: empty ru cell"]),
    (["duplicate_a.tsv", "duplicate_b.tsv"], ["duplicate_b.tsv:2: hello: duplicate key (first at duplicate_a.tsv:2)"]),
    (["mismatched_params.tsv"],
     ["mismatched_params.tsv:1: daysLeft: parameters differ between languages: en ['count'], ru ['days']"]),
    (["bad_key.tsv"], ["bad_key.tsv:1: No internet connection: the key is not an identifier"]),
    (["reserved_key.tsv"], ["reserved_key.tsv:1: changed: the key is a reserved word"]),
    (["bad_escape.tsv"], ["bad_escape.tsv:1: path: unknown escape '\\\\x'"]),
    (["undeclared_param.tsv"], ["undeclared_param.tsv:1: daysLeft: the texts use ['count'] but the row declares []"]),
    (["wrong_cells.tsv"], ["wrong_cells.tsv:1: alone: 2 cells"]),
    # Every fault of a run is reported, not only the first.
    (["missing_ru.tsv", "bad_key.tsv"], ["missing_ru.tsv:2: greeting", "bad_key.tsv:1: No internet connection"]),
]

passed = failed = 0
for tables, expected in CASES:
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, GENERATOR, "--output-dir", out] +
                             [os.path.join(FIXTURES, t) for t in tables], capture_output=True, text=True)
        produced = sorted(os.listdir(out))
    problems = []
    if expected is None:
        if run.returncode != 0:
            problems.append(f"failed: {run.stderr.strip()}")
        if produced != ["app_localizations.cpp", "app_localizations.h", "tr.h"]:
            problems.append(f"wrote {produced}")
    else:
        if run.returncode == 0:
            problems.append("succeeded")
        if produced:
            problems.append(f"wrote {produced} although it failed")
        for line in expected:
            if line not in run.stderr:
                problems.append(f"no {line!r} in:\n{run.stderr}")
    if problems:
        failed += 1
        print(f"FAIL {' '.join(tables)}: " + "; ".join(problems))
    else:
        passed += 1
        print(f"ok   {' '.join(tables)}")
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
