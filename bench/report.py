#!/usr/bin/env python3
"""The table of figures from the JSON output of the benchmark programs, for one run or several.

    report.py [--markdown] [--filter REGEX] RUN [RUN ...]

A RUN is a folder holding one PROGRAM.json per benchmark program (--benchmark_format=json; or
PROGRAM@N.json, one per family of its benchmarks run in a process of its own), or
one or more JSON files given one after the other. With several runs their figures stand side by
side. Every figure the table EXPECTED below lists must be there: a missing one, a failed
benchmark, a program without a table or a target missed in any run makes the exit status 1.
--markdown prints the rows of the README's Performance table instead of the plain table.
--filter keeps only the figures whose benchmark names match (as BRANTOLO_BENCH_FILTER does).
"""

import argparse
import json
import math
import os
import re
import sys
from dataclasses import dataclass


@dataclass(frozen=True)
class Scaling:
    """Time at the larger size over time at the smaller one."""
    small: int
    large: int
    limit: float = None  # None: shown, no target
    comparison = "<="

    def label(self):
        return f"time {self.large // 1000}k/{self.small // 1000}k"


@dataclass(frozen=True)
class PerRow:
    """Cost per row at the larger size over cost per row at the smaller (the per_row counter)."""
    small: int
    large: int
    limit: float
    comparison = "<="

    def label(self):
        return f"per row {self.large // 1000}k/{self.small // 1000}k"


@dataclass(frozen=True)
class Growth:
    """Cost per row at the larger size over cost per row at the smaller, from the times; with
    nlogn, per n log n (a sort)."""
    small: int
    large: int
    limit: float
    nlogn: bool = False
    comparison = "<="

    def label(self):
        unit = "per n log n" if self.nlogn else "per row"
        return f"{unit} {self.large / 1e6:g}M/{self.small // 1000}k"


@dataclass(frozen=True)
class TimeAt:
    """The time at one size against a limit in seconds."""
    size: int
    limit: float
    comparison = "<="

    def label(self):
        return f"time at {self.size / 1e6:g}M, s"


@dataclass(frozen=True)
class Counter:
    """A counter of the benchmark's one run (or of its run at `size`) against a limit."""
    name: str
    comparison: str
    limit: float
    text: str
    size: int = None

    def label(self):
        return self.text


@dataclass(frozen=True)
class Reading:
    """A counter shown beside the figures, without a target (but it must be there)."""
    name: str
    text: str
    limit = None
    comparison = ""

    def label(self):
        return self.text


@dataclass(frozen=True)
class Shown:
    """Time and details only; no target, but the figure must be there."""

    def label(self):
        return ""


# The figures of every benchmark program: (benchmark, what the README calls it, figure). A
# benchmark is named without its size and options ("BM_Group/TeamCount" for
# "BM_Group/TeamCount/100000"), or with the named options that pick one of its instances
# ("BM_PipelineImport/latency_ms:20/in_flight:4"). The figure is a Scaling, PerRow, Counter (a
# counter against a target), Reading (a counter without one) or Shown (time only). A new
# benchmark adds its lines to its program's list; a new program adds its own list.
EXPECTED = {
    "collect_bench": [
        ("BM_AddTeamOverStandin", "`AddTeam` over the stand-in, 1 000 teams (downloads included)", Shown()),
        ("BM_OwnCostPerTeam", "own cost per team: reading the answer and building the rows", Shown()),
        ("BM_AddTeamRowsToFullGrid", "adding a team's built rows to a grid of 10 000 / 100 000 rows",
         PerRow(10000, 100000, 1.3)),
    ],
    "grid_bench": [
        ("BM_SortByColumnClick", "sort by a header click (no target: the cache more than our code)", Scaling(100000, 200000)),
        ("BM_SortAndRenumber", "sort and renumber (what a header click does; no target)", Scaling(100000, 200000)),
        ("BM_RenumberRows", "renumber (no target)", Scaling(100000, 200000)),
        ("BM_ToggleColumnInWindow", "hide or show a column: a click in the column list, the window redrawn (no target)",
         Scaling(100000, 200000)),
        ("BM_HeaderClickInWindow", "a header click in the window at 2.8 M rows: sort, renumber, the grid drawn again",
         TimeAt(2800000, 1.0)),
        ("BM_HeaderClickInWindow", "a header click in the window, cost per n log n, 2.8 M against 200 000 rows",
         Growth(200000, 2800000, 1.6, nlogn=True)),
        ("BM_HeaderClickInWindow", "a header click in the window at 2.8 M rows: the window's longest stretch without an event pass",
         Counter("longest_gap_ms", "<=", 50.0, "longest gap, ms", size=2800000)),
        ("BM_ToggleColumnInWindow", "hide or show a column in the window at 2.8 M rows", TimeAt(2800000, 0.050)),
        ("BM_ToggleColumnInWindow", "hide or show a column, cost per row 2.8 M against 200 000",
         Growth(200000, 2800000, 1.6)),
        ("BM_JumpToLastRowInWindow", "End in the player grid at 2.8 M rows: the last row current and drawn",
         TimeAt(2800000, 0.050)),
        ("BM_JumpToLastRowInWindow", "End in the player grid, cost per row 2.8 M against 200 000",
         Growth(200000, 2800000, 1.6)),
        ("BM_AppendTeamRowByRow", "appending a team row by row to a grid of 10 000 / 100 000 rows",
         PerRow(10000, 100000, 1.3)),
        ("BM_AppendTeamBatch", "appending a team as one batch to a grid of 10 000 / 100 000 rows",
         PerRow(10000, 100000, 1.3)),
    ],
    "import_bench": [
        ("BM_ImportAtLatency", "import, 20 divisions at 20 ms per request",
         Counter("wall_over_latency", "<=", 1.10, "wall / (requests x latency)")),
        ("BM_TeamParseAndRows", "own cost per imported team (parse, cells, append)", Shown()),
        ("BM_TeamDownloadLoopback", "one players download on loopback", Shown()),
        ("BM_ImportBesidePython", "import, 100 divisions on loopback, 4 in flight, against `bench/baseline_import.py` with 4 in flight (a thread pool, one kept-alive connection per worker)",
         Counter("python_over_ours", ">=", 3.0, "Python / ours")),
        ("BM_ImportBesidePython", "the same, both one download at a time (one kept-alive connection)",
         Reading("python_over_ours_one_at_a_time", "Python / ours, one at a time")),
        ("BM_WindowEventGaps", "the window during a division import: longest gap between event passes",
         Counter("gap_over_download", "<=", 2.0, "gap / one download")),
    ],
    "memory_bench": [
        ("BM_MemoryPerImportedRow", "peak memory per row, a whole country (2.8 M rows) imported through the window (final RSS growth beside)",
         Counter("peak_bytes_per_row", "<=", 300.0, "peak bytes per row")),
        ("BM_MemoryPerImportedRow", "memory per row at the end of a whole country's import (2.8 M rows) through the window",
         Counter("bytes_per_row", "<=", 200.0, "bytes per row")),
        ("BM_MemoryPerImportedRow", "Delete all gives the memory back (RSS after / before the import)",
         Counter("rss_after_clear_ratio", "<=", 1.10, "RSS after / before")),
        ("BM_MemoryPerImportedRow", "Delete all at 2.8 M rows: the window's longest stretch without an event pass",
         Counter("clear_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
    ],
    "parallel_import_bench": [
        ("BM_PipelineImport/latency_ms:20/in_flight:4", "import, 20 divisions at 20 ms per request, 4 in flight",
         Counter("parallel_wall_over_latency", "<=", 0.30, "wall / (requests x latency)")),
        ("BM_PipelineImport/latency_ms:100/in_flight:4", "import, 20 divisions at 100 ms per request, 4 in flight",
         Counter("parallel_wall_over_latency", "<=", 0.30, "wall / (requests x latency)")),
        ("BM_PipelineImport/latency_ms:20/in_flight:1", "import, 20 divisions at 20 ms per request, 1 in flight",
         Counter("wall_over_latency", "<=", 1.10, "wall / (requests x latency)")),
        ("BM_PipelineImport/latency_ms:100/in_flight:1", "import, 20 divisions at 100 ms per request, 1 in flight",
         Counter("wall_over_latency", "<=", 1.10, "wall / (requests x latency)")),
        ("BM_PipelineCpuPerTeam/in_flight:1", "own CPU per team, 1 in flight, against one download after another",
         Counter("cpu_per_team_over_one_by_one", "<=", 1.10, "CPU per team / one after another")),
        ("BM_PipelineCpuPerTeam/in_flight:4", "own CPU per team, 4 in flight, against one download after another",
         Counter("cpu_per_team_over_one_by_one", "<=", 1.10, "CPU per team / one after another")),
        ("BM_PipelineWindowGaps/latency_ms:20", "the window during a range import, 4 in flight, 20 ms per request",
         Counter("pipeline_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_PipelineWindowGaps/latency_ms:100", "the window during a range import, 4 in flight, 100 ms per request",
         Counter("pipeline_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_FlakyServiceImport", "import, 100 divisions at 50 ms per request, 4 in flight, 5 % of the answers failing transiently (503 asking to wait 2 s, resets), every row and cell as from a clean service",
         Counter("flaky_wall_over_bound", "<=", 1.0, "wall / 1.3 x (requests needed x latency / 4 + the waits asked)")),
    ],
    "service_gate_bench": [
        ("BM_GateTooManyRequests", "import, 10 divisions at 50 ms per request, 4 in flight, a fifth of the squads refused with 429 and Retry-After: 2: requests reaching the service while it asks to wait",
         Counter("sent_while_shut", "<=", 0.0, "requests while shut")),
        ("BM_GateTooManyRequests", "the same: wall against 1.3 x (requests x latency / 4 + the waits asked)",
         Counter("wall_over_bound", "<=", 1.0, "wall / bound")),
        ("BM_GateTooManyRequests", "the same: the window's longest stretch without an event pass",
         Counter("gate_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_GateServiceAlwaysBusy", "import, 1 000 divisions, every data answer 503 with Retry-After: 59: ended by the breaker or the budget, wall",
         Counter("busy_wall_s", "<=", 360.0, "wall, s")),
        ("BM_GateServiceAlwaysBusy", "the same: requests sent after the login",
         Counter("requests_after_login", "<=", 20.0, "requests")),
        ("BM_GateServiceAlwaysBusy", "the same: the window's longest stretch without an event pass",
         Counter("busy_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
    ],
    "window_import_bench": [
        ("BM_WindowImportCountry", "import through the window, a whole country: 14 677 divisions on loopback, 4 in flight (117 416 teams, 2.8 M players)",
         Counter("wall_s_country", "<=", 15.0, "wall, s")),
        ("BM_WindowImportCountry", "the program's CPU per team (window and readers), the whole country against the first 100 divisions",
         Counter("cpu_per_team_country_over_100", "<=", 1.2, "CPU per team country / 100")),
        ("BM_WindowImportCountry", "the window during the whole country's import: longest stretch without an event pass",
         Counter("longest_gap_ms", "<=", 50.0, "longest gap, ms")),
        ("BM_WindowImportCountry", "peak memory per row during the whole country's import through the window",
         Counter("peak_rss_bytes_per_row", "<=", 300.0, "peak RSS bytes per row")),
    ],
    "scan_bench": [
        ("BM_ScanCountry", "a whole country imported through the window keeping the scan, against the same import without (14 677 divisions, 2.8 M players, 4 in flight)",
         Counter("kept_wall_over_plain", "<=", 1.1, "wall kept / wall not kept")),
        ("BM_ScanCountry", "the program's CPU per team (every thread, the kept scan's writing to its end included) of the whole country's import keeping the scan, against the same import without",
         Counter("kept_cpu_over_plain", "<=", 1.1, "CPU kept / CPU not kept")),
        ("BM_ScanCountry", "the window's own thread: its CPU per team during the whole country's import keeping the scan, against the same import without",
         Counter("kept_window_cpu_over_plain", "<=", 1.1, "window CPU kept / not kept")),
        ("BM_ScanCountry", "the window during the whole country's import keeping the scan, its end included: longest stretch without an event pass",
         Counter("kept_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
        ("BM_ScanCountry", "peak memory per row of the whole country's import keeping the scan",
         Counter("kept_peak_rss_bytes_per_row", "<=", 300.0, "peak RSS bytes per row")),
        ("BM_ScanCountry", "the kept scan's file, bytes per row of a whole country",
         Counter("file_bytes_per_row", "<=", 160.0, "file bytes per row")),
        ("BM_ScanCountry", "the start with a kept country until the grids hold every row again",
         Counter("start_back_s", "<=", 5.0, "start to every row back, s")),
        ("BM_ScanCountry", "the window during that start, from its show on (its first paint included): longest stretch without an event pass",
         Counter("start_longest_gap_ms", "<=", 200.0, "longest gap, ms")),
        ("BM_ScanCountry", "the start with a kept country and a kept layout that sorts (TSI, descending) until every row is back and sorted",
         Counter("sorted_start_back_s", "<=", 5.0, "start to every row back and sorted, s")),
        ("BM_ScanCountry", "the window during that sorting start, from its show on: longest stretch without an event pass",
         Counter("sorted_start_longest_gap_ms", "<=", 200.0, "longest gap, ms")),
        ("BM_ScanCountry", "that start from before the window is made until its first event pass (Qt's one-time set-up of fonts and styles not in it)",
         Counter("start_first_answer_ms", "<=", 200.0, "to the first pass, ms")),
    ],
    "window_probe_bench": [
        ("BM_WindowFromOutside", "the program scripts/run builds, asked from outside for its clipboard every 200 ms on a virtual display: the longest wait for an answer during a whole country's import (14 677 divisions, 4 in flight, the scan kept)",
         Counter("import_longest_wait_ms", "<=", 50.0, "longest wait for an answer, ms")),
        ("BM_WindowFromOutside", "the same probe: the longest wait for an answer during a header click at 2.8 M rows and the 5 s after it",
         Counter("click_longest_wait_ms", "<=", 50.0, "longest wait for an answer, ms")),
    ],
    "stall_bench": [
        ("BM_StalledPasswordLoginGaps", "the window during a password login, every request held 5 s",
         Counter("login_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_StalledAuthorizationGaps", "the window during a first OAuth authorization, every request held 5 s",
         Counter("authorization_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_StalledTeamListGaps", "the window during a team-list import, 4 in flight, every squad held 5 s",
         Counter("teamlist_longest_gap_ms", "<=", 50.0, "longest gap between event passes, ms")),
        ("BM_CloseWhileWaiting/waiting_for:0", "close to window gone, the login's answer held",
         Counter("close_to_gone_ms", "<=", 1000.0, "close to gone, ms")),
        ("BM_CloseWhileWaiting/waiting_for:1", "close to window gone, a squad's answer held during an import",
         Counter("close_to_gone_ms", "<=", 1000.0, "close to gone, ms")),
        ("BM_CloseWhileWaiting/waiting_for:2", "close to window gone, the login waiting to try again (503, Retry-After: 30)",
         Counter("close_to_gone_ms", "<=", 1000.0, "close to gone, ms")),
    ],
    "stop_bench": [
        ("BM_StopDuringCountryImport", "Stop during a whole country's import through the window, a fifth in, 4 in flight: the click to the window back",
         Counter("stop_to_back_ms", "<=", 1000.0, "stop to window back, ms")),
        ("BM_StopDuringCountryImport", "the same: requests the stand-in received after the click (at most the 4 in flight at it)",
         Counter("requests_after_stop", "<=", 4.0, "requests after the stop")),
        ("BM_StopDuringCountryImport", "the same: requests the stand-in received after the import ended",
         Counter("requests_after_end", "<=", 0.0, "requests after the end")),
        ("BM_StopDuringCountryImport", "the same: the window's longest stretch without an event pass, from the click on Add division to the end",
         Counter("longest_gap_ms", "<=", 50.0, "longest gap, ms")),
    ],
    "window_passes_bench": [
        ("BM_WindowFilterCountry", "the window during a filter removing half of 2.8 M rows (click to result shown): longest stretch without an event pass",
         Counter("filter_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
        ("BM_WindowGroupCountry", "the window during a grouping of 2.8 M rows by Name, COUNT (click to groups shown): longest stretch without an event pass",
         Counter("group_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
        ("BM_PlayerGridSteps", "the player grid at 2.8 M rows: one team's squad appended (the model's insertion and the views' work on it)",
         Counter("insert_squad_ms", "<=", 50.0, "longest, ms")),
        ("BM_PlayerGridSteps", "the player grid at 2.8 M rows: one paint of the grid",
         Counter("paint_ms", "<=", 50.0, "longest, ms")),
        ("BM_PlayerGridSteps", "the player grid at 2.8 M rows: a header click's new order put in place (the model's layout change and the views' work on it)",
         Counter("apply_sort_ms", "<=", 50.0, "ms")),
        ("BM_PlayerGridSteps", "a group grid of 2.8 M groups taking the group view's place (the model's reset and the views' work on it)",
         Counter("group_reset_ms", "<=", 50.0, "ms")),
        ("BM_WindowSave/Csv", "the window during a save of 2.8 M rows as CSV (Ctrl+S to saved): longest stretch without an event pass",
         Counter("csv_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
        ("BM_WindowSave/Workbook", "the window during a save of 1 048 575 rows (a full sheet) as a workbook (Ctrl+S to saved): longest stretch without an event pass",
         Counter("workbook_longest_gap_ms", "<=", 50.0, "longest gap, ms")),
    ],
    "stats_bench": [
        ("BM_ReadOneCellOfEveryRow", "reading one cell of every row (no target: what the memory alone gives the passes below)",
         Scaling(100000, 200000)),
        ("BM_FilterHalf", "filter removing half the rows (no target)", Scaling(100000, 200000)),
        ("BM_Group/TeamCount", "group by Team, COUNT (no target)", Scaling(100000, 200000)),
        ("BM_Group/TeamAvg", "group by Team, AVG (no target)", Scaling(100000, 200000)),
        ("BM_Group/NameCount", "group by Name, COUNT (about one group per row; no target)", Scaling(100000, 200000)),
        ("BM_Group/NameAvg", "group by Name, AVG (no target)", Scaling(100000, 200000)),
        ("BM_ExportWholeGrid", "export of the whole grid, all 21 columns (no target)", Scaling(100000, 200000)),
        ("BM_FilterHalf", "filter removing half of 2.8 M rows", TimeAt(2800000, 1.0)),
        ("BM_FilterHalf", "filter, cost per row 2.8 M against 200 000", Growth(200000, 2800000, 1.6)),
        ("BM_Group/TeamAvg", "group 2.8 M rows by Team, AVG", TimeAt(2800000, 1.0)),
        ("BM_Group/TeamAvg", "group by Team, AVG, cost per row 2.8 M against 200 000", Growth(200000, 2800000, 1.6)),
        ("BM_Group/NameCount", "group 2.8 M rows by Name, COUNT", TimeAt(2800000, 1.2)),
        ("BM_Group/NameCount", "group by Name, COUNT, cost per row 2.8 M against 200 000",
         Growth(200000, 2800000, 1.6)),
    ],
}

# Counters worth seeing beside the time, in this order, with their unit.
DETAILS = [
    ("us_per_team", "us/team"), ("parse_us_per_team", "us parse"), ("cells_us_per_team", "us cells"),
    ("append_us_per_team", "us append"), ("us_per_request", "us/request"), ("requests", "requests"),
    ("wall_s", "s wall"), ("ours_s", "s ours"), ("ours_one_at_a_time_s", "s ours one at a time"),
    ("python_s", "s python"), ("python_one_at_a_time_s", "s python one at a time"), ("longest_gap_ms", "ms gap"),
    ("download_ms", "ms download"), ("passes", "passes"), ("bytes_per_row", "B/row at the end"),
    ("rows_per_s", "rows/s"), ("groups", "groups"), ("removed", "removed"),
    ("wall_s_100_divisions", "s wall at 100 divisions"), ("cpu_ms_per_team_100_divisions", "CPU ms/team at 100"),
    ("cpu_ms_per_team_country", "CPU ms/team, country"), ("clean_wall_s", "s wall, clean service"),
    ("cpu_us_per_team", "us CPU/team"), ("one_by_one_cpu_us_per_team", "us CPU/team one after another"),
    ("busy_answers", "503 answers"), ("reset_answers", "resets"), ("shortest_wait_s", "s shortest wait after a 503"),
]
UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def split_name(name):
    """The benchmark without its size and options, and the size (the last number), if any."""
    parts = [p for p in name.split("/") if ":" not in p and p not in ("real_time", "manual_time")]
    sizes = [int(p) for p in parts if p.isdigit()]
    family = "/".join(p for p in parts if not p.isdigit())
    return family, (sizes[-1] if sizes else None)


def options(name):
    """The named arguments of a benchmark ("in_flight:4" in "BM_PipelineImport/in_flight:4")."""
    return {p for p in name.split("/") if ":" in p}


def seconds(run):
    return run["real_time"] * UNIT_SECONDS[run.get("time_unit", "ns")]


def per_row(run):
    if "per_row" in run:
        return run["per_row"]
    rows = run.get("rows") or run.get("rows_held")
    return seconds(run) / rows if rows else None


def readable_time(value):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def number(value):
    if value >= 1000 or value == int(value):
        return f"{value:,.0f}"
    return f"{value:.3g}"


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def aggregate(name, repetitions):
    """One run standing for the repetitions of a benchmark: their medians of the time and of
    every counter; or, when any repetition raised an error or some are missing, a failed run
    naming it. The programs' own aggregates are not read: Google Benchmark leaves the failed
    repetitions out of them."""
    first = repetitions[0]
    failed = [run for run in repetitions if run.get("error_occurred")]
    if failed:
        run = failed[0]
        where = f"repetition {run.get('repetition_index', 0) + 1} of {len(repetitions)}: " \
            if len(repetitions) > 1 else ""
        return dict(first, name=name, error_occurred=True,
                    error_message=where + run.get("error_message", "error"))
    expected = first.get("repetitions", 1)
    if len(repetitions) != expected:
        return dict(first, name=name, error_occurred=True,
                    error_message=f"{len(repetitions)} of {expected} repetitions reported")
    if len(repetitions) == 1:
        return dict(first, name=name)
    run = dict(first, name=name)
    for key, value in first.items():
        if key in ("repetition_index", "repetitions", "family_index", "per_family_instance_index",
                   "threads", "iterations"):
            continue
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            values = [r[key] for r in repetitions if isinstance(r.get(key), (int, float))]
            run[key] = median(values)
    return run


def load_program(path):
    """The runs of one program's JSON file, one per benchmark, aggregated from its repetitions
    (aggregate()); or an error text."""
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    if not text.strip():
        return [], "wrote no results"
    try:
        benchmarks = json.loads(text).get("benchmarks", [])
    except json.JSONDecodeError as error:
        return [], f"unreadable JSON: {error}"
    repetitions = {}  # run name: [run], in the order of the file
    aggregated = set()
    for run in benchmarks:
        name = run.get("run_name", run["name"])
        if run.get("run_type", "iteration") == "iteration":
            repetitions.setdefault(name, []).append(run)
        elif run.get("aggregate_name") in ("BigO", "RMS"):
            continue  # the fit of a family's sizes (Complexity), not an aggregate of repetitions
        else:
            aggregated.add(name)
    only_aggregates = sorted(aggregated - set(repetitions))
    if only_aggregates:
        # --benchmark_report_aggregates_only hides the repetitions, and with them their errors.
        return [], f"reports only aggregates of {only_aggregates[0]}: its repetitions cannot be judged"
    return [aggregate(name, runs) for name, runs in repetitions.items()], None


def load_run(paths):
    """{program: [run]} and {program: error} for one run."""
    programs, errors = {}, {}
    for path in paths:
        # PROGRAM.json, or PROGRAM@N.json for one of the program's families run by itself.
        program = os.path.splitext(os.path.basename(path))[0].split("@")[0]
        runs, error = load_program(path)
        if error:
            errors[program] = error
        programs.setdefault(program, []).extend(runs)
    return programs, errors


def runs_from_arguments(arguments):
    runs, files = [], []
    for argument in arguments:
        if os.path.isdir(argument):
            if files:
                runs.append(files)
                files = []
            runs.append(sorted(os.path.join(argument, f) for f in os.listdir(argument) if f.endswith(".json")))
        else:
            files.append(argument)
    if files:
        runs.append(files)
    return runs


@dataclass
class Cell:
    """One figure in one run: its time text, rows, value and verdict (None: no target)."""
    time: str = ""
    rows: str = ""
    value: float = None
    ok: bool = None
    problem: str = ""
    details: str = ""


def measure(programs, program, family, figure):
    """The Cell of a figure from one run's {program: [run]}. A family may name options of the
    benchmark ("BM_PipelineImport/in_flight:4"): then only runs with those options count."""
    runs = programs.get(program, [])
    wanted = split_name(family)[0], options(family)

    def find(size):
        for run in runs:
            name, at = split_name(run["name"])
            if (name, wanted[1] <= options(run["name"])) == (wanted[0], True) and (size is None or at == size):
                return run
        return None

    if isinstance(figure, (Scaling, PerRow, Growth)):
        small, large = find(figure.small), find(figure.large)
        chosen = [small, large]
    elif isinstance(figure, TimeAt):
        chosen = [find(figure.size)]
    else:
        chosen = [find(getattr(figure, "size", None))]
    if any(run is None for run in chosen):
        return Cell(problem="MISSING")
    failed = [run for run in chosen if run.get("error_occurred")]
    if failed:
        return Cell(problem="FAILED: " + failed[0].get("error_message", "error"))
    cell = Cell(time=" / ".join(readable_time(seconds(run)) for run in chosen))
    last = chosen[-1]
    cell.details = ", ".join(f"{number(last[c])} {unit}" for c, unit in DETAILS if c in last)
    rows = [run.get("rows", run.get("rows_held")) for run in chosen]
    if isinstance(figure, (Scaling, PerRow, Growth)):
        cell.rows = f"{figure.small // 1000}k / {figure.large // 1000}k"
    elif rows[0] is not None:
        cell.rows = number(rows[0])
    if isinstance(figure, Scaling):
        cell.value = seconds(large) / seconds(small)
    elif isinstance(figure, Growth):
        cell.value = (seconds(large) / figure.large) / (seconds(small) / figure.small)
        if figure.nlogn:
            cell.value /= math.log(figure.large) / math.log(figure.small)
    elif isinstance(figure, TimeAt):
        cell.value = seconds(chosen[0])
    elif isinstance(figure, PerRow):
        small_cost, large_cost = per_row(small), per_row(large)
        if small_cost is None or large_cost is None:
            return Cell(problem="MISSING the cost per row")
        cell.value = large_cost / small_cost
        cell.time = f"{small_cost * 1e9:.0f} / {large_cost * 1e9:.0f} ns per row"
    elif isinstance(figure, (Counter, Reading)):
        if figure.name not in last:
            return Cell(problem=f"MISSING counter {figure.name}")
        cell.value = last[figure.name]
    limit = getattr(figure, "limit", None)
    if cell.value is not None and limit is not None:
        cell.ok = cell.value <= limit if figure.comparison == "<=" else cell.value >= limit
    return cell


def build(runs_by_program, filter_pattern):
    """The lines of the report: (program, label, figure, [Cell per run]), and the problems."""
    lines, problems = [], []
    for index, (_, errors) in enumerate(runs_by_program):
        for program, error in errors.items():
            if filter_pattern and error == "wrote no results":
                continue  # the filter left nothing of it to run
            problems.append(f"run {index + 1}: {program} {error}")
    seen_programs = set()
    for programs, _ in runs_by_program:
        seen_programs.update(programs)
    for program in sorted(seen_programs - set(EXPECTED)):
        problems.append(f"{program} has no table of expected figures in bench/report.py")
    for program, figures in EXPECTED.items():
        for family, label, figure in figures:
            if isinstance(figure, (Scaling, PerRow, Growth)):
                sizes = [figure.small, figure.large]
            else:
                sizes = [figure.size] if isinstance(figure, TimeAt) else [None]
            names = [family if size is None else f"{family}/{size}" for size in sizes]
            if filter_pattern and not any(re.search(filter_pattern, name) for name in names):
                continue
            cells = [measure(programs, program, family, figure) for programs, _ in runs_by_program]
            lines.append((program, family, label, figure, cells))
            for index, cell in enumerate(cells):
                if cell.problem:
                    problems.append(f"run {index + 1}: {program} {family}: {cell.problem}")
                elif cell.ok is False:
                    problems.append(f"run {index + 1}: {program} {family}: {figure.label()} "
                                    f"{cell.value:.3g} misses {figure.comparison} {figure.limit:g}")
    return lines, problems


def target_text(figure):
    return "" if getattr(figure, "limit", None) is None else f"{figure.comparison} {figure.limit:g}"


def value_text(cell):
    if cell.problem:
        return cell.problem
    return "" if cell.value is None else f"{cell.value:.3g}"


def verdict_text(cells):
    if any(cell.problem for cell in cells):
        return "FAILED"
    if all(cell.ok is None for cell in cells):
        return ""
    missed = [str(i + 1) for i, cell in enumerate(cells) if cell.ok is False]
    if not missed:
        return "met"
    return "MISSED" if len(missed) == len(cells) else f"MISSED in run {', '.join(missed)}"


def print_plain(lines, runs):
    header = ["operation", "rows"] + [f"time run {i + 1}" for i in range(runs)] + ["ratio"] + \
             [f"run {i + 1}" for i in range(runs)] + ["target", "", "details (last run)"]
    table = []
    for program, family, label, figure, cells in lines:
        table.append([f"{program}: {family}", cells[-1].rows] + [c.time for c in cells] + [figure.label()] +
                     [value_text(c) for c in cells] + [target_text(figure), verdict_text(cells), cells[-1].details])
    widths = [max(len(str(row[i])) for row in table + [header]) for i in range(len(header))]
    for row in [header, ["-" * w for w in widths]] + table:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())


def print_markdown(lines, runs):
    names = " / ".join(f"run {i + 1}" for i in range(runs))
    print(f"| operation | rows | time ({names}) | measured | {names} | target | |")
    print("|---|---|---|---|---|---|---|")
    for _, _, label, figure, cells in lines:
        times = " ; ".join(c.time for c in cells if c.time)
        values = " / ".join(value_text(c) for c in cells) if any(value_text(c) for c in cells) else ""
        details = f" ({cells[-1].details})" if cells[-1].details else ""
        print(f"| {label}{details} | {cells[-1].rows} | {times} | {figure.label()} | {values} | "
              f"{target_text(figure)} | {verdict_text(cells)} |")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--filter", default="")
    parser.add_argument("runs", nargs="+")
    arguments = parser.parse_args(argv)
    filter_pattern = "" if arguments.filter in ("", ".") else arguments.filter
    runs = [load_run(paths) for paths in runs_from_arguments(arguments.runs)]
    lines, problems = build(runs, filter_pattern)
    (print_markdown if arguments.markdown else print_plain)(lines, len(runs))
    out = sys.stderr if arguments.markdown else sys.stdout  # the Markdown rows stay pasteable
    print(file=out)
    for problem in problems:
        print(problem, file=out)
    print(f"{len(lines)} figures over {len(runs)} run(s); {len(problems)} missed, missing or failed.", file=out)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
