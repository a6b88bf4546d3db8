"""Runs the benchmark programs and prints the figures of targets.txt as a Markdown table.

A figure and its baseline are taken in one process, moments apart. Each program runs in several rounds, with the other
programs between them, and the table holds the medians over the rounds, those of the ratios too, and beside each the
lowest and highest of its rounds, so that a noisy host shows as a wide spread rather than as a miss.
"""

import argparse
import json
import operator
import re
import subprocess
import sys
import time
from fnmatch import fnmatchcase
from pathlib import Path
from statistics import median
from tempfile import NamedTemporaryFile

SECONDS_FOR_A_BENCHMARK = 0.05
# A slow program stops after the fewest rounds once it has used up its time.
FEWEST_ROUNDS = 5
SECONDS_FOR_A_PROGRAM = 15
UNITS = {"s": 1e9, "ms": 1e6, "us": 1e3, "ns": 1}


def read_targets():
    """Maps each program to its lines, which are lists of a title, a figure, a baseline and a target."""
    programs = {}
    for line in Path(__file__).with_name("targets.txt").read_text().splitlines():
        if line.startswith("["):
            lines = programs[line.strip("[]")] = []
        elif line and not line.startswith("#"):
            lines.append([cell.strip() for cell in line.split("|")])
    return programs


def run(program):
    """Maps the name of each benchmark to its counters and its times, which are in nanoseconds."""
    with NamedTemporaryFile() as out:
        command = [program, f"--benchmark_min_time={SECONDS_FOR_A_BENCHMARK}", f"--benchmark_out={out.name}"]
        ended = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if ended.returncode != 0:
            sys.exit(f"{ended.stdout}\n{program} failed.")
        benchmarks = json.load(out)["benchmarks"]
    results = {}
    for result in benchmarks:
        if result.get("error_occurred"):
            sys.exit(f"{result['name']}: {result['error_message']}")
        for clock in ("real_time", "cpu_time"):
            result[clock] *= UNITS[result["time_unit"]]
        result["time"] = result["real_time" if result["name"].endswith("/real_time") else "cpu_time"]
        results[re.sub(r"/(iterations:\d+|real_time|process_time)", "", result["name"])] = result
    return results


def run_rounds(programs, count):
    """Maps each program's name to the results of its rounds."""
    rounds = {name: [] for name in programs}
    spent = dict.fromkeys(programs, 0)
    for done in range(count):
        print(f"Round {done + 1} of {count}", file=sys.stderr)
        for name, program in programs.items():
            if done < FEWEST_ROUNDS or spent[name] < SECONDS_FOR_A_PROGRAM:
                start = time.monotonic()
                rounds[name].append(run(program))
                spent[name] += time.monotonic() - start
    return rounds


def number(value):
    return f"{value:,.0f}" if abs(value) >= 100 else f"{value:.3g}"


def quantity(value, counter):
    """A counter as a plain number, a time with its unit."""
    if not counter.endswith("time"):
        return number(value)
    unit = next((unit for unit, size in UNITS.items() if abs(value) >= size), "ns")
    return f"{number(value / UNITS[unit])} {unit}"


def sample(figure, rounds):
    """The figure's value in each round, its counter, and their median as text."""
    pattern, _, counter = figure.partition(" ")
    counter = counter or "time"
    if not any(fnmatchcase(name, pattern) for name in rounds[0]):
        sys.exit(f"No benchmark is called {pattern}.")
    values = [max(found[name][counter] for name in found if fnmatchcase(name, pattern)) for found in rounds]
    return values, counter, quantity(median(values), counter)


def table_row(title, figure, baseline, target, rounds):
    values, counter, figure_text = sample(figure, rounds)
    baseline_text = comparison = verdict = ""
    spread = f"{quantity(min(values), counter)} to {quantity(max(values), counter)}"
    if baseline:
        bases, _, baseline_text = sample(baseline, rounds)
        is_excess = "+" in target
        values = [value - base if is_excess else value / base for value, base in zip(values, bases)]
        ratio = "{:+.3g}" if is_excess else "{:.3g}x"
        comparison = ratio.format(median(values))
        spread = f"{ratio.format(min(values))} to {ratio.format(max(values))}"
    if target:
        relation, bound = target.split()
        is_met = {"<=": operator.le, ">=": operator.ge}[relation](median(values), float(bound.rstrip("x")))
        verdict = "met" if is_met else "**missed**"
    return [title, figure_text, baseline_text, comparison, spread, f"{len(values)}", target, verdict]


def main():
    targets = read_targets()
    parser = argparse.ArgumentParser(prog="bench.sh", description=__doc__)
    parser.add_argument("names", nargs="*", metavar="NAME", help=f"only these of: {', '.join(targets)}")
    parser.add_argument("--programs", type=Path, required=True, help=argparse.SUPPRESS)
    parser.add_argument("--rounds", type=int, default=21, help="the most runs of a program (default: %(default)s)")
    options = parser.parse_args()
    if options.rounds < FEWEST_ROUNDS or not set(options.names) <= set(targets):
        parser.error(f"give {FEWEST_ROUNDS} rounds or more, and only the names that --help lists")

    programs = {name: options.programs / f"{name}_bench" for name in options.names or targets}
    header = ["measure", "figure", "baseline", "compared", "spread", "runs", "target", "result"]
    rows = [header, ["---"] + ["--:"] * 6 + ["---"]]
    for name, rounds in run_rounds(programs, options.rounds).items():
        rows += [table_row(*line, rounds) for line in targets[name]]
    for row in rows:
        print(f"| {' | '.join(row)} |")


if __name__ == "__main__":
    main()
