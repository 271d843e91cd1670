#!/usr/bin/env python3
"""The test command's closing lines: the cases each JUnit report counted, each
suite's time, the ten slowest cases, then "Summary: N passed, M failed".
Exits non-zero when a case or a suite failed, or a suite left no result."""
import argparse
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def say(text):
    print(f"[quorvel] {text}", file=sys.stderr)


def read_report(path):
    """(tests, failed, disabled, [(seconds, name)]) of one report; None when unreadable."""
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError):
        return None
    suites = [root] if root.tag == "testsuite" else root.findall("testsuite")
    tests = failed = disabled = 0
    cases = []
    for suite in suites:
        tests += int(suite.get("tests", 0))
        failed += int(suite.get("failures", 0)) + int(suite.get("errors", 0))
        disabled += int(suite.get("disabled", 0))
        for case in suite.iter("testcase"):
            name = f"{case.get('classname', '')}.{case.get('name', '')}".strip(".")
            cases.append((float(case.get("time", 0) or 0), name))
    return tests, failed, disabled, cases


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--status", type=Path, required=True)
    parser.add_argument("--expected", nargs="*", default=[])
    parser.add_argument("--total", type=int, default=0)
    parser.add_argument("--reports", nargs="*", type=Path, default=[])
    args = parser.parse_args()

    passed = failed = 0
    slowest = []
    for folder in args.reports:
        for report in sorted(folder.glob("*.xml")) if folder.is_dir() else []:
            read = read_report(report)
            label = f"{report.stem} ({folder.parent.name})"
            if read is None:
                say(f"{label:<40} unreadable report")
                failed += 1
                continue
            tests, bad, disabled, cases = read
            passed += tests - bad - disabled
            failed += bad
            say(f"{label:<40} {tests:4d} tests, {bad} failed")
            slowest += [(seconds, f"{name}  [{report.stem}]") for seconds, name in cases]

    failed_suites = []
    times = []
    results = {p.name: p.read_text().split() for p in args.status.glob("*")}
    for name in sorted(set(args.expected) | set(results)):
        if name not in results:
            failed_suites.append(name)
            times.append(f"{name} (no result)")
            continue
        status, seconds = results[name]
        times.append(f"{name} {seconds} s")
        if status != "0":
            failed_suites.append(name)
    # The style checks and the fuzzing run count as one case each, as they write no report.
    for name in ("style", "fuzz"):
        if name in results and results[name][0] == "0":
            passed += 1

    slowest.sort(key=lambda item: -item[0])
    if slowest:
        say("slowest tests:")
        for seconds, name in slowest[:10]:
            say(f"  {seconds:7.2f} s  {name}")
    say("suite times: " + ", ".join(times) + f"; whole run {args.total} s")
    if failed_suites:
        say("failed suites: " + " ".join(failed_suites))
        if failed == 0:
            failed = len(failed_suites)
    print(f"Summary: {passed} passed, {failed} failed")
    return 1 if failed_suites or failed else 0


if __name__ == "__main__":
    sys.exit(main())
