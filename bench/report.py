#!/usr/bin/env python3
"""One table from the JSON output of the benchmark programs (--benchmark_format=json).

    report.py RESULT.json [RESULT.json ...]

Every benchmark run becomes one line: operation, rows, time, and where a target applies, the
ratio the target is stated in, the target itself and whether it was met. Targets:

  * a family run at 100 000 and 200 000 rows: time at 200k / time at 100k <= 2.3
  * a family run at 10 000 and 100 000 rows: cost per row at 100k / at 10k <= 1.3
    (the "per_row" counter where the benchmark reports one, else time / rows)
  * counters: wall_over_latency <= 1.10, python_over_ours >= 3, bytes_per_row <= 1024,
    rss_after_clear_ratio <= 1.10 (memory after Delete all within 10 % of before the rows),
    gap_over_download <= 2, and through the real window: wall_s_1000_divisions <= 10,
    cpu_ms_per_team_100_divisions <= 1, cpu_per_team_1000_over_100 <= 1.3,
    peak_rss_bytes_per_row <= 1024

Exits with 1 when a target was missed or a benchmark failed, so that a script can tell.
"""

import json
import os
import sys

COUNTER_TARGETS = [
    # counter, comparison, limit, how the table names it
    ("wall_over_latency", "<=", 1.10, "wall/(requests*latency)"),
    ("python_over_ours", ">=", 3.0, "python/ours"),
    ("bytes_per_row", "<=", 1024.0, "bytes per row"),
    ("rss_after_clear_ratio", "<=", 1.10, "RSS after Delete all/before"),
    ("gap_over_download", "<=", 2.0, "longest event gap/download"),
    # 1 000 divisions (8 000 teams) and 100 divisions imported through the real window
    ("wall_s_1000_divisions", "<=", 10.0, "1000 divisions, s wall"),
    ("cpu_ms_per_team_100_divisions", "<=", 1.0, "window CPU ms/team at 100 divisions"),
    ("cpu_per_team_1000_over_100", "<=", 1.3, "window CPU per team 1000/100 divisions"),
    ("peak_rss_bytes_per_row", "<=", 1024.0, "peak RSS bytes per row"),
]
# Counters worth seeing beside the time, in this order, with their unit.
DETAILS = [
    ("us_per_team", "us/team"), ("parse_us_per_team", "us parse"), ("cells_us_per_team", "us cells"),
    ("append_us_per_team", "us append"), ("us_per_request", "us/request"), ("requests", "requests"),
    ("wall_s", "s wall"), ("ours_s", "s ours"), ("python_s", "s python"), ("longest_gap_ms", "ms gap"), ("longest_team_gap_ms", "ms gap within a division"),
    ("download_ms", "ms download"), ("passes", "passes"), ("peak_bytes_per_row", "peak B/row"),
    ("per_row", "s/row"), ("groups", "groups"), ("removed", "removed"),
    ("wall_s_100_divisions", "s wall at 100 divisions"), ("cpu_ms_per_team_1000_divisions", "CPU ms/team at 1000"),
]
UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def split_name(name):
    """The family (the name without its numeric argument) and that argument, if any."""
    parts = name.split("/")
    numbers = [i for i, p in enumerate(parts) if p.isdigit()]
    if not numbers:
        return name, None
    last = numbers[-1]
    return "/".join(parts[:last] + parts[last + 1:]), int(parts[last])


def seconds(run):
    return run["real_time"] * UNIT_SECONDS[run.get("time_unit", "ns")]


def readable_time(value):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def number(value):
    if value >= 1000 or value == int(value):
        return f"{value:,.0f}"
    return f"{value:.3g}"


def rows_of(run, argument):
    for counter in ("rows", "rows_held"):
        if counter in run:
            return number(run[counter])
    return number(argument) if argument is not None else ""


def verdict(value, comparison, limit):
    return value <= limit if comparison == "<=" else value >= limit


def load(paths):
    runs = []
    for path in paths:
        program = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
        if not text.strip():
            continue  # the filter left nothing of this program to run
        try:
            data = json.loads(text)
        except json.JSONDecodeError as error:
            runs.append({"program": program, "name": "(output)", "error_occurred": True,
                         "error_message": f"unreadable JSON: {error}"})
            continue
        benchmarks = data.get("benchmarks", [])
        # With repetitions, each benchmark is reported by its median (less at the mercy of a
        # busy machine than a single run); without them, by its one run.
        medians = {run["run_name"]: run for run in benchmarks
                   if run.get("run_type") == "aggregate" and run.get("aggregate_name") == "median"}
        for run in benchmarks:
            if run.get("run_type", "iteration") == "iteration":
                if run.get("run_name", run["name"]) in medians:
                    continue
            elif run.get("aggregate_name") == "median":
                run["name"] = run["run_name"]
            else:
                continue  # other aggregates and complexity fits
            run["program"] = program
            runs.append(run)
    return runs


def scaling_targets(runs):
    """Ratios of one family across row counts, keyed by the run they are reported on."""
    families = {}
    for run in runs:
        family, argument = split_name(run["name"])
        if argument is not None and "error_occurred" not in run:
            families.setdefault((run["program"], family), {})[argument] = run
    targets = {}
    for by_size in families.values():
        if 100000 in by_size and 200000 in by_size:
            ratio = seconds(by_size[200000]) / seconds(by_size[100000])
            targets[id(by_size[200000])] = ("time 200k/100k", ratio, "<=", 2.3)
        if 10000 in by_size and 100000 in by_size:
            small, large = by_size[10000], by_size[100000]
            if "per_row" in small and "per_row" in large:
                ratio = large["per_row"] / small["per_row"]
            else:
                ratio = (seconds(large) / 100000) / (seconds(small) / 10000)
            targets[id(large)] = ("per-row cost 100k/10k", ratio, "<=", 1.3)
    return targets


def table(runs):
    scaling = scaling_targets(runs)
    lines = []
    missed = 0
    for run in runs:
        family, argument = split_name(run["name"])
        operation = f"{run['program']}: {run['name']}"
        if "error_occurred" in run:
            lines.append([operation, "", "", "error", "", run.get("error_message", "failed"), "FAILED", ""])
            missed += 1
            continue
        targets = []
        if id(run) in scaling:
            targets.append(scaling[id(run)])
        for counter, comparison, limit, label in COUNTER_TARGETS:
            if counter in run:
                targets.append((label, run[counter], comparison, limit))
        details = ", ".join(f"{number(run[c])} {unit}" for c, unit in DETAILS if c in run)
        if not targets:
            lines.append([operation, rows_of(run, argument), readable_time(seconds(run)), "", "", "", "", details])
        for i, (label, value, comparison, limit) in enumerate(targets):
            ok = verdict(value, comparison, limit)
            missed += 0 if ok else 1
            first = i == 0
            lines.append([operation if first else "", rows_of(run, argument) if first else "",
                          readable_time(seconds(run)) if first else "", label, f"{value:.4g}",
                          f"{comparison} {limit:g}", "ok" if ok else "MISSED", details if first else ""])
        if "python_s" in run:  # the baseline ran in the same benchmark; give it a line of its own
            lines.append(["python: bench/baseline_import.py (same divisions)", rows_of(run, argument),
                          readable_time(run["python_s"]), "", "", "", "", ""])
    return lines, missed


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = load(paths)
    lines, missed = table(runs)
    header = ["operation", "rows", "time", "ratio", "measured", "target", "", "details"]
    widths = [max(len(str(line[i])) for line in lines + [header]) for i in range(len(header))]
    def show(line):
        print("  ".join(str(cell).ljust(width) for cell, width in zip(line, widths)).rstrip())
    show(header)
    show(["-" * w for w in widths])
    for line in lines:
        show(line)
    print(f"\n{len(runs)} benchmarks, {missed} targets missed or failed.")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
