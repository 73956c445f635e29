#!/usr/bin/env python3
"""The report page as a person sees it: written by the command-line program
for a few levels, opened from the disk in headless Chromium at desktop and
phone width. It must load with nothing on the console, show every thumbnail
pixel for pixel as its file holds it, and fit a phone's width.

Usage: report_in_browser.py SCRATCH CLI CHROMIUM SAMPLE-LEVEL-SCRIPT [SHOTS-FOLDER]
With SHOTS-FOLDER, the screenshots are kept there (report-desktop.png, report-phone.png)."""
import os
import re
import shutil
import subprocess
import sys

from browser import Browser

scratch, cli, chromium, sample_script = sys.argv[1:5]
shots = sys.argv[5] if len(sys.argv) > 5 else None
failures = []


def fail(text):
    print("FAILED: " + text, file=sys.stderr)
    failures.append(text)


def run(*args):
    return subprocess.run([cli, *args], cwd=scratch, capture_output=True, text=True)


def pixels(png):
    """(width, height, RGB bytes) of a PNG, read through ImageMagick."""
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                         check=True).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    return int(match[1]), int(match[2]), ppm[match.end():]


def find(picture, shot):
    """Where the picture stands in the screenshot, pixel for pixel, or None."""
    pw, ph, p = picture
    sw, sh, s = shot
    first_row = p[:3 * pw]
    for y in range(sh - ph + 1):
        row = s[3 * sw * y:3 * sw * (y + 1)]
        at = row.find(first_row)
        while at >= 0:
            if at % 3 == 0:
                x = at // 3
                if all(s[3 * (sw * (y + r) + x):3 * (sw * (y + r) + x + pw)] == p[3 * pw * r:3 * pw * (r + 1)]
                       for r in range(ph)):
                    return x, y
            at = row.find(first_row, at + 1)
    return None


shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
subprocess.run([sys.executable, sample_script, os.path.join(scratch, "sample.DAT")], check=True)
run("mirror", "sample.DAT", "--mode", "2", "-o", "LEVL0001.DAT")
subprocess.run([sys.executable, sample_script, "--hand-edit", os.path.join(scratch, "LEVL0001.DAT"),
                os.path.join(scratch, "LEVL0002.DAT")], check=True)
run("turn", "sample.DAT", "--mode", "5", "-o", "LEVL0003.DAT")
run("mirror", "sample.DAT", "--mode", "0", "-o", "<b>x & y.DAT")
with open(os.path.join(scratch, "short.DAT"), "wb") as f:
    f.write(bytes(1000))

levels = ["LEVL0001.DAT", "LEVL0002.DAT", "LEVL0003.DAT", "sample.DAT", "<b>x & y.DAT", "short.DAT"]
report = run("report", *levels, "-o", "report")
if report.returncode != 1:
    fail(f"report: exit status {report.returncode}, expected 1 (a level cannot be read): {report.stderr}")
folder = os.path.join(scratch, "report")
index_url = "file://" + os.path.abspath(os.path.join(folder, "index.html"))
thumbnails = sorted(name for name in os.listdir(folder) if name.endswith("-small.png"))
if len(thumbnails) != 5:
    fail(f"{len(thumbnails)} thumbnails written, expected 5: {thumbnails}")

browser = Browser(chromium)
try:
    desktop = browser.screenshot(index_url, 1280, 800)
    shot = pixels(desktop)
    for name in thumbnails:
        with open(os.path.join(folder, name), "rb") as f:
            if find(pixels(f.read()), shot) is None:
                fail(f"the page at desktop width does not show {name} as its file holds it")

    # A level's own page, reached as a click on its card reaches it.
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        page = re.search(r'<a class="thumbnail" href="([^"]+)"', f.read())[1]
    level_shot = pixels(browser.screenshot("file://" + os.path.abspath(os.path.join(folder, page)), 1280, 800))
    for view in ("north", "south"):
        with open(os.path.join(folder, page.replace(".html", f"-{view}.png")), "rb") as f:
            if find(pixels(f.read()), level_shot) is None:
                fail(f"{page} does not show its {view} view as its file holds it")

    phone = browser.screenshot(index_url, 390, 844, mobile=True)
    width = browser.call("Runtime.evaluate", session=True,
                         expression="document.documentElement.scrollWidth")["result"]["value"]
    if width > 390:
        fail(f"the index is {width} pixels wide on a phone 390 pixels wide")
    if find(pixels(open(os.path.join(folder, thumbnails[0]), "rb").read()), pixels(phone)) is None:
        fail(f"the page at phone width does not show {thumbnails[0]}")
    for problem in browser.problems:
        fail("the browser's console: " + problem)
finally:
    browser.close()

if shots:
    os.makedirs(shots, exist_ok=True)
    for name, png in (("report-desktop.png", desktop), ("report-phone.png", phone)):
        with open(os.path.join(shots, name), "wb") as f:
            f.write(png)

sys.exit(1 if failures else 0)
