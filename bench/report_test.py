#!/usr/bin/env python3
"""How report.py judges the JSON of the benchmark programs: repetitions aggregated by report.py
itself, an error in any one of them failing the figure, aggregate-only output refused."""

import json
import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402

FIGURES = {"grid_bench": [("BM_Sort", "sort", report.Scaling(100000, 200000, 2.3))],
           "import_bench": [("BM_Import", "import", report.Counter("python_over_ours", ">=", 3.0, "Python / ours")),
                            ("BM_Import", "one at a time", report.Reading("one_at_a_time", "one at a time"))]}


def repetition(name, index, count, real_time=None, error=None, **counters):
    """One repetition as Google Benchmark 1.7 writes it to --benchmark_out."""
    run = {"name": name, "run_name": name, "run_type": "iteration", "repetitions": count,
           "repetition_index": index, "threads": 1, "iterations": 3, "time_unit": "ns"}
    if error:
        run.update(error_occurred=True, error_message=error, real_time=0.0, cpu_time=0.0)
    else:
        run.update(real_time=real_time, cpu_time=real_time, **counters)
    return run


def median_of(name, count, real_time, **counters):
    return {"name": name + "_median", "run_name": name, "run_type": "aggregate", "repetitions": count,
            "aggregate_name": "median", "real_time": real_time, "cpu_time": real_time, "time_unit": "ns",
            **counters}


class ReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        patcher = mock.patch.object(report, "EXPECTED", FIGURES)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.addCleanup(self.dir.cleanup)

    def write(self, program, benchmarks):
        path = os.path.join(self.dir.name, program + ".json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump({"benchmarks": benchmarks}, out)

    def judge(self):
        lines, problems = report.build([report.load_run(report.runs_from_arguments([self.dir.name])[0])], "")
        return {(program, label): cells[0] for program, _, label, _, cells in lines}, problems

    def sort_runs(self, small_times, large_times, errors=()):
        runs = []
        for size, times in ((100000, small_times), (200000, large_times)):
            name = f"BM_Sort/{size}"
            runs += [repetition(name, i, len(times), t, error=("refused" if (size, i) in errors else None))
                     for i, t in enumerate(times)]
        return runs

    def import_runs(self, ratios):
        return [repetition("BM_Import/100/iterations:2", i, len(ratios), 1e9, python_over_ours=r, one_at_a_time=1.5)
                for i, r in enumerate(ratios)]

    def test_the_median_of_the_repetitions_is_the_figure(self):
        self.write("grid_bench", self.sort_runs([10, 30, 20], [50, 40, 45]))
        self.write("import_bench", self.import_runs([2.0, 3.5, 4.0]))
        cells, problems = self.judge()
        self.assertEqual(problems, [])
        self.assertAlmostEqual(cells["grid_bench", "sort"].value, 45 / 20)
        self.assertAlmostEqual(cells["import_bench", "import"].value, 3.5)
        self.assertTrue(cells["import_bench", "import"].ok)
        self.assertAlmostEqual(cells["import_bench", "one at a time"].value, 1.5)
        self.assertIsNone(cells["import_bench", "one at a time"].ok)

    def test_an_error_in_one_repetition_fails_the_figure(self):
        # The program's own median leaves the failed repetition out and would read "met".
        runs = self.sort_runs([10, 30, 20], [50, 40, 45], errors={(200000, 1)})
        self.write("grid_bench", runs + [median_of("BM_Sort/100000", 3, 20), median_of("BM_Sort/200000", 3, 45)])
        self.write("import_bench", self.import_runs([3.5]))
        cells, problems = self.judge()
        self.assertEqual(cells["grid_bench", "sort"].problem, "FAILED: repetition 2 of 3: refused")
        self.assertEqual(len(problems), 1)
        self.assertIn("grid_bench BM_Sort: FAILED", problems[0])
        self.assertEqual(report.verdict_text([cells["grid_bench", "sort"]]), "FAILED")

    def test_a_missing_repetition_fails_the_figure(self):
        self.write("grid_bench", self.sort_runs([10, 30, 20], [50, 40, 45])[:-1])
        self.write("import_bench", self.import_runs([3.5]))
        cells, _ = self.judge()
        self.assertEqual(cells["grid_bench", "sort"].problem, "FAILED: 2 of 3 repetitions reported")

    def test_aggregates_without_their_repetitions_are_refused(self):
        self.write("grid_bench", [median_of("BM_Sort/100000", 5, 20), median_of("BM_Sort/200000", 5, 45)])
        self.write("import_bench", self.import_runs([3.5]))
        cells, problems = self.judge()
        self.assertEqual(cells["grid_bench", "sort"].problem, "MISSING")
        self.assertTrue(any("reports only aggregates of BM_Sort/100000" in p for p in problems), problems)

    def test_a_complexity_fit_beside_the_repetitions_is_no_aggregate_only_output(self):
        # Complexity(oN) adds BM_Sort_BigO and BM_Sort_RMS, named without a size.
        fits = [{"name": "BM_Sort_" + fit, "run_name": "BM_Sort", "run_type": "aggregate",
                 "aggregate_name": fit, "repetitions": 3} for fit in ("BigO", "RMS")]
        self.write("grid_bench", self.sort_runs([10, 30, 20], [50, 40, 45]) + fits)
        self.write("import_bench", self.import_runs([3.5]))
        cells, problems = self.judge()
        self.assertEqual(problems, [])
        self.assertAlmostEqual(cells["grid_bench", "sort"].value, 45 / 20)

    def test_a_missed_target_and_a_missing_counter_are_problems(self):
        self.write("grid_bench", self.sort_runs([10], [50]))
        self.write("import_bench", [repetition("BM_Import/100/iterations:2", 0, 1, 1e9, python_over_ours=2.0)])
        cells, problems = self.judge()
        self.assertFalse(cells["grid_bench", "sort"].ok)
        self.assertFalse(cells["import_bench", "import"].ok)
        self.assertEqual(cells["import_bench", "one at a time"].problem, "MISSING counter one_at_a_time")
        self.assertEqual(len(problems), 3)


if __name__ == "__main__":
    unittest.main()
