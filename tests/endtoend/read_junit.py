#!/usr/bin/env python3
"""Reads a JUnit XML file with Python's XML parser and prints what a CI
system sees in it: the suite's counts, then each test case with its result.
Usage: read_junit.py FILE"""
import sys
import xml.etree.ElementTree as ElementTree

root = ElementTree.parse(sys.argv[1]).getroot()
suites = root.findall("testsuite") if root.tag == "testsuites" else [root]
for suite in suites:
    print(f"{suite.get('name')}: {suite.get('tests')} tests, {suite.get('failures')} failures, {suite.get('errors')} errors")
    for case in suite.findall("testcase"):
        result = "passed"
        for kind in ("failure", "error"):
            found = case.find(kind)
            if found is not None:
                result = f"{kind}: {found.get('message')}"
        print(f"{case.get('name')}: {result}")
