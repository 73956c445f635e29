#!/usr/bin/env python3
"""The report page as a person sees it: written by the command-line program
for a few levels, opened from the disk in headless Chromium at desktop and
phone width. It must load with nothing on the console, show every thumbnail
pixel for pixel as its file holds it (a level's views at twice their size,
each cell still sharp, on a wide screen), list every finding, folding the
long lists, and fit a phone's width.

Each page, the index and a failing level's, at both widths, also passes an
accessibility audit by axe-core (WCAG 2.1 A and AA, and best practice) run in
the page, and a level's balance table keeps its row names in sight on a phone.

Usage: report_in_browser.py SCRATCH CLI CHROMIUM AXE-SCRIPT [SHOTS-FOLDER]
AXE-SCRIPT is axe-core's axe.min.js (scripts/axe-core.sh installs it); when it
is missing the audit is left out, and said so. With SHOTS-FOLDER, the
screenshots are kept there (report-desktop.png, report-phone.png,
report-level.png, report-level-phone.png)."""
import json
import os
import re
import shutil
import subprocess
import sys

from browser import Browser

scratch, cli, chromium, axe_script = sys.argv[1:5]
shots = sys.argv[5] if len(sys.argv) > 5 else None
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]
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


def doubled(picture):
    """The picture at twice its size, each pixel a square of four."""
    width, height, rgb = picture
    rows = []
    for y in range(height):
        row = b"".join(rgb[3 * (width * y + x):3 * (width * y + x + 1)] * 2 for x in range(width))
        rows += [row, row]
    return 2 * width, 2 * height, b"".join(rows)


def audit(url, width, mobile):
    """What axe-core finds wrong with the page at this width: one line a rule broken."""
    browser.screenshot(url, width, 844 if mobile else 800, mobile=mobile)
    with open(axe_script, encoding="utf-8") as f:
        browser.evaluate(f.read())
    found = browser.evaluate(
        "axe.run(document, {runOnly: {type: 'tag', values: %s}, resultTypes: ['violations'], preload: false})"
        ".then(r => r.violations.map(v => v.id + ': ' + v.help + ' (' + v.nodes.length + ' places, first '"
        " + JSON.stringify(v.nodes[0].target) + ')'))" % json.dumps(AXE_TAGS))
    return found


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
run("sample", "-o", "sample.DAT")
run("mirror", "sample.DAT", "--mode", "2", "-o", "LEVL0001.DAT")
# Mirrored but for the strips across the middle: a level edited after it was mirrored.
run("mirror", "sample.DAT", "--mode", "2", "--region", "0,0,55,55", "-o", "LEVL0002.DAT")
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
    # Wide enough for the views at twice their size: one above the other, both in sight.
    level_shot = pixels(browser.screenshot("file://" + os.path.abspath(os.path.join(folder, page)), 1280, 1900))
    for view in ("north", "south"):
        with open(os.path.join(folder, page.replace(".html", f"-{view}.png")), "rb") as f:
            if find(doubled(pixels(f.read())), level_shot) is None:
                fail(f"{page} does not show its {view} view at twice its size, sharp, as its file holds it")

    # The sample level is far from symmetrical: every finding is on its page,
    # the long lists folded under their headings, at both widths.
    sample_url = "file://" + os.path.abspath(os.path.join(folder, "0004-sample.html"))
    for width, mobile in ((1280, False), (390, True)):
        browser.screenshot(sample_url, width, 844, mobile=mobile)
        listed = browser.evaluate("""(() => {
            const lists = [...document.querySelectorAll('pre, details.findings')];
            const text = lists.map(e => e.textContent).join('\\n');
            const folded = [...document.querySelectorAll('details.findings')];
            return {cut: /\\.\\.\\. and \\d+ more/.test(text), folded: folded.length,
                    longest: Math.max(0, ...folded.map(d => d.querySelector('pre').textContent.split('\\n').length)),
                    closed: folded.every(d => !d.open), wide: document.documentElement.scrollWidth};
        })()""")
        if listed["cut"]:
            fail(f"the sample's page at {width} pixels cuts a list of findings short")
        if listed["folded"] == 0 or listed["longest"] <= 20 or not listed["closed"]:
            fail(f"the sample's page at {width} pixels does not fold its long lists of findings: {listed}")
        if listed["wide"] > width:
            fail(f"the sample's page is {listed['wide']} pixels wide at {width} pixels")

    # The level page of a level that fails, at a phone's width: the balance
    # table scrolls within its frame, its row names stay in sight, and a cue says
    # there is more to the side.
    failing = re.findall(r'<li class="level fails">\n<a class="thumbnail" href="([^"]+)"',
                         open(os.path.join(folder, "index.html"), encoding="utf-8").read())
    if not failing:
        fail("no card of a failing level on the index")
    failing_url = "file://" + os.path.abspath(os.path.join(folder, failing[0]))
    level_phone = browser.screenshot(failing_url, 390, 844, mobile=True)
    width = browser.evaluate("document.documentElement.scrollWidth")
    if width > 390:
        fail(f"{failing[0]} is {width} pixels wide on a phone 390 pixels wide")
    sticky = browser.evaluate("""(() => {
        const frame = document.querySelector('.table');
        const name = frame.querySelector('tbody th[scope="row"]');
        const before = name.getBoundingClientRect().left;
        frame.scrollLeft = frame.scrollWidth;
        const after = name.getBoundingClientRect().left;
        const cue = getComputedStyle(document.querySelector('.scroll-cue')).display;
        return {scrolls: frame.scrollWidth > frame.clientWidth, before, after, cue};
    })()""")
    if sticky["scrolls"] and abs(sticky["after"] - sticky["before"]) > 1:
        fail(f"the row names move with the players on a phone: {sticky}")
    if sticky["scrolls"] and sticky["cue"] == "none":
        fail("nothing says the balance table scrolls sideways on a phone")
    level_desktop = browser.screenshot(failing_url, 1280, 800)

    phone = browser.screenshot(index_url, 390, 844, mobile=True)
    width = browser.call("Runtime.evaluate", session=True,
                         expression="document.documentElement.scrollWidth")["result"]["value"]
    if width > 390:
        fail(f"the index is {width} pixels wide on a phone 390 pixels wide")
    if find(pixels(open(os.path.join(folder, thumbnails[0]), "rb").read()), pixels(phone)) is None:
        fail(f"the page at phone width does not show {thumbnails[0]}")
    if os.path.exists(axe_script):
        for url in (index_url, failing_url, sample_url):
            for width, mobile in ((1280, False), (390, True)):
                for violation in audit(url, width, mobile):
                    fail(f"accessibility of {os.path.basename(url)} at {width} pixels: {violation}")
    else:
        print(f"note: the accessibility audit is left out: {axe_script} is missing (scripts/axe-core.sh installs it)")
    for problem in browser.problems:
        fail("the browser's console: " + problem)
finally:
    browser.close()

if shots:
    os.makedirs(shots, exist_ok=True)
    for name, png in (("report-desktop.png", desktop), ("report-phone.png", phone), ("report-level.png", level_desktop),
                      ("report-level-phone.png", level_phone)):
        with open(os.path.join(shots, name), "wb") as f:
            f.write(png)

sys.exit(1 if failures else 0)
