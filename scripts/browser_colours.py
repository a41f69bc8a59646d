#!/usr/bin/python3
"""Screenshots Marovel's tables in headless Chromium and Firefox and reads the cell colours back.

Run through scripts/browser-colours.sh, which installs the browsers and python3-pil.
Usage: browser_colours.py <marovel binary>

Check 1 (styles): for each setting and each output style, the program's HTML in a page whose
cells are CELL x CELL pixels; one pixel per cell (plus four around it, to make sure that pixel
lies inside the cell's flat colour) must be exactly the cell's colour in the HTML.
Check 2 (OKLab): each cell of a page is a div painted with nested color-mix(in oklab, ...) of
the four corners at the program's u and v; its pixel is compared with the colour that
`--interpolation oklab` gives that cell. The claim checked: at most one step per channel.
Check 3 (OKLCH): one row and one column per hue direction, each cell a div painted with
color-mix(in oklch <direction> hue, ...) of the two ends; the same claim against
`--interpolation oklch --hue <direction>`.
"""
import html.parser
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

CELL = 48  # cell size in CSS pixels: room for the ☆ and for sample points away from it
OKLAB_CELL = 16  # the OKLab pages have no text, borders or spacing
SHOT_TIMEOUT = 180  # seconds one browser may take to start, draw, write and exit
STYLES = ("classic", "email", "html5")

# (name, options): each is checked in every style. Settings with a cell text sample away from
# the text; the others sample the cell's centre.
SETTINGS = [
    ("defaults", []),
    ("30x30", ["--rows", "30", "--cols", "30", "--text", ""]),
    ("1x1", ["--rows", "1", "--cols", "1", "--text-color", "auto"]),
    ("1x30", ["--rows", "1", "--cols", "30", "--text", ""]),
    ("30x1", ["--rows", "30", "--cols", "1", "--text", ""]),
    ("bw-red-green 6x8 header", ["--rows", "6", "--cols", "8", "--header", "--text", "",
                                 "--top-left", "#000000", "--top-right", "#FFFFFF",
                                 "--bottom-left", "#FF0000", "--bottom-right", "#00FF00"]),
    ("near-greys 9x7", ["--rows", "9", "--cols", "7", "--text", "",
                        "--top-left", "#010203", "--top-right", "#FEFDFC",
                        "--bottom-left", "#7F8081", "--bottom-right", "#808080"]),
    ("border3 spacing0 padding6", ["--rows", "4", "--cols", "5", "--border", "3",
                                   "--spacing", "0", "--padding", "6", "--text-color", "#FF0000",
                                   "--top-left", "#123456", "--bottom-right", "#FEDCBA"]),
    ("border0", ["--rows", "3", "--cols", "3", "--border", "0", "--text", ""]),
    ("oklab 9x9", ["--rows", "9", "--cols", "9", "--text", "", "--interpolation", "oklab"]),
]

# (name, corners TL TR BL BR, rows, cols) for the OKLab comparison.
DEFAULT_CORNERS = ("#FFFF00", "#FF00FF", "#0000FF", "#00FFFF")
OKLAB_CASES = [
    ("default corners 5x5", DEFAULT_CORNERS, 5, 5),
    ("default corners 30x30", DEFAULT_CORNERS, 30, 30),
    ("yellow-blue 1x3", ("#FFFF00", "#0000FF", "#0000FF", "#00FFFF"), 1, 3),
    ("yellow-blue 1x30", ("#FFFF00", "#0000FF", "#0000FF", "#00FFFF"), 1, 30),
    ("bw-red-green 30x30", ("#000000", "#FFFFFF", "#FF0000", "#00FF00"), 30, 30),
    ("mixed 17x23", ("#123456", "#FEDCBA", "#00FF80", "#8000FF"), 17, 23),
    ("near-greys 30x1", ("#010203", "#FEFDFC", "#7F8081", "#808080"), 30, 1),
    ("1x1", ("#336699", "#FF0000", "#00FF00", "#0000FF"), 1, 1),
]

# (name, from, to, hue direction, cells) for the OKLCH comparison: one row and one column each,
# against a single color-mix(in oklch <direction> hue, ...) per cell.
OKLCH_CASES = [
    ("red-red longer", "#FF0000", "#FF0000", "longer", 9),
    ("red-blue shorter", "#FF0000", "#0000FF", "shorter", 9),
    ("red-blue longer", "#FF0000", "#0000FF", "longer", 9),
    ("red-blue increasing", "#FF0000", "#0000FF", "increasing", 9),
    ("red-blue decreasing", "#FF0000", "#0000FF", "decreasing", 9),
    ("white-red longer", "#FFFFFF", "#FF0000", "longer", 5),
    ("yellow-blue shorter 30", "#FFFF00", "#0000FF", "shorter", 30),
    ("black-cyan longer", "#000000", "#00FFFF", "longer", 7),
    ("grey-magenta decreasing", "#808080", "#FF00FF", "decreasing", 7),
    ("dark blue-sand shorter", "#123456", "#FEDCBA", "shorter", 11),
]


class Cells(html.parser.HTMLParser):
    """The program's table as rows of (bgcolor, CSS background-color), each '#RRGGBB' or None."""

    def __init__(self):
        super().__init__()
        self.rows = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            style = re.search(r"background-color:\s*(#[0-9A-Fa-f]{6})", attrs.get("style") or "")
            bgcolor = attrs.get("bgcolor")
            self.rows[-1].append((bgcolor.upper() if bgcolor else None,
                                  style.group(1).upper() if style else None))


def run_program(app, options):
    out = subprocess.run([app, "--html", *options], check=True, capture_output=True).stdout
    return out.decode("utf-8")


def expected_colours(table_html, style):
    """The colour each cell names, by row; raises if a style names none or two different ones."""
    parser = Cells()
    parser.feed(table_html)
    grid = []
    for row in parser.rows:
        colours = []
        for bgcolor, css in row:
            # classic names bgcolor only (CSS too when it carries OKLab or a text colour), email
            # both, html5 the CSS only: where both are named they must agree.
            named = {c for c in (bgcolor, css) if c}
            if style == "html5" and bgcolor:
                raise ValueError("html5 cell with a bgcolor attribute")
            if style == "email" and not (bgcolor and css):
                raise ValueError("email cell without both bgcolor and CSS")
            if len(named) != 1:
                raise ValueError(f"cell names {sorted(named) or 'no colour'}")
            colours.append(named.pop())
        grid.append(colours)
    return grid


def rgb(hex_colour):
    return tuple(int(hex_colour[k:k + 2], 16) for k in (1, 3, 5))


def option(options, name, default):
    return options[options.index(name) + 1] if name in options else default


def style_page(table_html, style):
    """The table in a page whose cells are CELL pixels square (borders and padding inside)."""
    css = (f"body{{margin:0}} td,th{{box-sizing:border-box;width:{CELL}px;"
           f"height:{CELL}px}}")
    if style == "html5":
        return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                f"<title>html5</title><style>{css}</style></head><body>\n"
                f"{table_html}\n</body></html>\n")
    # classic and email go into an old-style page without a doctype, as hand-made pages are.
    return ("<html><head><meta charset=\"utf-8\"><title>" + style + "</title>"
            f"<style>{css}</style></head><body>\n{table_html}\n</body></html>\n")


def sample_points(options, rows, cols):
    """Per cell (row, col, [(x, y), ...]): the sample pixel first, then four around it."""
    # Both styles draw the table's border (the border option) and the spacing between cells
    # (the spacing option, else the browsers' 2 pixels) around CELL-pixel cells.
    border = int(option(options, "--border", "1"))
    spacing = int(option(options, "--spacing", "2"))
    has_text = option(options, "--text", "☆") != ""
    # Text sits in the vertical middle (left in TD, centred in TH): sample below it, at 3/4
    # of the width and 13/16 of the height; without text, the centre.
    dx, dy = ((CELL * 3 // 4, CELL * 13 // 16) if has_text else (CELL // 2, CELL // 2))
    ring = CELL // 12
    for i in range(rows):
        for j in range(cols):
            x = border + spacing + j * (CELL + spacing) + dx
            y = border + spacing + i * (CELL + spacing) + dy
            yield i, j, [(x, y), (x - ring, y), (x + ring, y), (x, y - ring), (x, y + ring)]


def pct(x):
    """A percentage for CSS: the double's shortest exact text, never in exponent form."""
    text = repr(float(x))
    assert "e" not in text, text
    return text + "%"


def oklab_page(corners, rows, cols):
    tl, tr, bl, br = corners
    divs = []
    for i in range(rows):
        v = i / (rows - 1) if rows > 1 else 0.0
        for j in range(cols):
            u = j / (cols - 1) if cols > 1 else 0.0
            p, q = pct(100 * (1 - u)), pct(100 * v)
            colour = (f"color-mix(in oklab, color-mix(in oklab, {tl} {p}, {tr}), "
                      f"color-mix(in oklab, {bl} {p}, {br}) {q})")
            divs.append(f"<div style=\"left:{j * OKLAB_CELL}px;top:{i * OKLAB_CELL}px;"
                        f"background:{colour}\"></div>")
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>oklab</title>"
            f"<style>body{{margin:0}} div{{position:absolute;width:{OKLAB_CELL}px;"
            f"height:{OKLAB_CELL}px}}</style></head><body>\n" + "\n".join(divs) +
            "\n</body></html>\n")


def oklch_page(start, end, direction, cells, as_row):
    divs = []
    for k in range(cells):
        t = k / (cells - 1) if cells > 1 else 0.0
        x, y = (k, 0) if as_row else (0, k)
        colour = f"color-mix(in oklch {direction} hue, {start} {pct(100 * (1 - t))}, {end})"
        divs.append(f"<div style=\"left:{x * OKLAB_CELL}px;top:{y * OKLAB_CELL}px;"
                    f"background:{colour}\"></div>")
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>oklch</title>"
            f"<style>body{{margin:0}} div{{position:absolute;width:{OKLAB_CELL}px;"
            f"height:{OKLAB_CELL}px}}</style></head><body>\n" + "\n".join(divs) +
            "\n</body></html>\n")


def reference_oklab(corners, rows, cols):
    """The same bilinear OKLab mix in Python doubles (Ottosson's matrices), rounded to nearest:
    a third opinion for when a browser and the program disagree."""

    def to_linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    def to_byte(x):
        x = min(max(x, 0.0), 1.0)
        e = 12.92 * x if x <= 0.0031308 else 1.055 * x ** (1 / 2.4) - 0.055
        return round(e * 255)

    def to_lab(hex_colour):
        r, g, b = (to_linear(c) for c in rgb(hex_colour))
        l = math.cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b)
        m = math.cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b)
        s = math.cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b)
        return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)

    def from_lab(L, a, b):
        l = (L + 0.3963377774 * a + 0.2158037573 * b) ** 3
        m = (L - 0.1055613458 * a - 0.0638541728 * b) ** 3
        s = (L - 0.0894841775 * a - 1.2914855480 * b) ** 3
        return (to_byte(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
                to_byte(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
                to_byte(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s))

    def mix(p, q, t):
        return tuple(a + (b - a) * t for a, b in zip(p, q))

    tl, tr, bl, br = (to_lab(c) for c in corners)
    grid = []
    for i in range(rows):
        v = i / (rows - 1) if rows > 1 else 0.0
        left, right = mix(tl, bl, v), mix(tr, br, v)
        grid.append([from_lab(*mix(left, right, j / (cols - 1) if cols > 1 else 0.0))
                     for j in range(cols)])
    return grid


class Browser:
    def __init__(self, work):
        self.work = work

    def shot(self, page, png, width, height):
        """Screenshots page into png; returns the image, or raises with the browser's output."""
        if os.path.exists(png):
            os.remove(png)
        cmd = self.command(page, png, width, height)
        done = subprocess.run(cmd, capture_output=True, timeout=SHOT_TIMEOUT, env=self.env())
        # The browser has exited: the file is complete if it is there and decodes in full.
        if done.returncode != 0 or not os.path.exists(png):
            raise RuntimeError(f"{self.name} exit {done.returncode}, no {png}:\n"
                               + done.stderr.decode(errors="replace")[-2000:])
        image = Image.open(png)
        image.load()
        return image.convert("RGBA")

    def env(self):
        return dict(os.environ, HOME=self.home)


class Chromium(Browser):
    name = "chromium"

    def __init__(self, work):
        super().__init__(work)
        self.home = os.path.join(work, "chromium-home")
        os.makedirs(self.home)

    def version(self):
        return subprocess.run(["chromium", "--version"], capture_output=True, text=True,
                              env=self.env()).stdout.strip()

    def command(self, page, png, width, height):
        # --no-sandbox: Chromium refuses to run as root with its sandbox. sRGB profile and scale
        # 1: one CSS pixel is one PNG pixel and colours are not converted for a display.
        return ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                "--force-color-profile=srgb", "--force-device-scale-factor=1", "--no-first-run",
                f"--user-data-dir={self.home}/profile", f"--window-size={width},{height}",
                f"--screenshot={png}", "file://" + page]


class Firefox(Browser):
    name = "firefox"

    def __init__(self, work):
        super().__init__(work)
        self.home = os.path.join(work, "firefox-home")
        self.profile = os.path.join(self.home, "profile")
        os.makedirs(self.profile)
        # A private profile: no first-run pages, and one CSS pixel per PNG pixel.
        # gfx.color_management.mode stays at Firefox's default (see docs/browsers.md).
        prefs = {
            "browser.shell.checkDefaultBrowser": "false",
            "browser.startup.homepage_override.mstone": '"ignore"',
            "datareporting.policy.dataSubmissionEnabled": "false",
            "toolkit.telemetry.reportingpolicy.firstRun": "false",
            "layout.css.devPixelsPerPx": '"1.0"',
        }
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in prefs.items():
                f.write(f'user_pref("{key}", {value});\n')

    def version(self):
        return subprocess.run(["firefox-esr", "--version"], capture_output=True, text=True,
                              env=self.env()).stdout.strip()

    def command(self, page, png, width, height):
        return ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
                "--screenshot", png, f"--window-size={width},{height}", "file://" + page]


class Results:
    def __init__(self):
        self.rows = []  # (browser, check, setting, cells, mismatches, max diff, note)
        self.failed = False

    def add(self, browser, check, setting, cells, mismatches, max_diff, note="", failed=False):
        self.rows.append((browser, check, setting, cells, mismatches, max_diff, note))
        self.failed |= failed

    def print(self):
        head = ("browser", "check", "setting", "cells", "mismatches", "max diff", "note")
        table = [head] + [tuple(str(c) for c in row) for row in self.rows]
        widths = [max(len(row[k]) for row in table) for k in range(len(head))]
        for n, row in enumerate(table):
            print("  ".join(c.ljust(w) for c, w in zip(row, widths)).rstrip())
            if n == 0:
                print("  ".join("-" * w for w in widths))


def diff(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def check_styles(app, browsers, work, results):
    for setting, options in SETTINGS:
        for style in STYLES:
            table = run_program(app, [*options, "--style", style])
            grid = expected_colours(table, style)
            rows, cols = len(grid), len(grid[0])
            page = os.path.join(work, f"style-{len(results.rows)}-{style}.html")
            with open(page, "w", encoding="utf-8") as f:
                f.write(style_page(table, style))
            width = cols * (CELL + 10) + 100  # room for the cells, spacing and borders
            height = rows * (CELL + 10) + 100
            for browser in browsers:
                png = page[:-5] + f"-{browser.name}.png"
                try:
                    image = browser.shot(page, png, width, height)
                except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
                    results.add(browser.name, style, setting, rows * cols, "ERROR", "-",
                                str(e).splitlines()[0], failed=True)
                    continue
                mismatches, worst, first = 0, 0, ""
                for i, j, points in sample_points(options, rows, cols):
                    want = rgb(grid[i][j]) + (255,)
                    got = [image.getpixel(p) for p in points]
                    cell_worst = max(diff(want, g) for g in got)
                    if cell_worst:
                        mismatches += 1
                        worst = max(worst, cell_worst)
                        if not first:
                            first = (f"first: row {i} col {j} wants {grid[i][j]}, got "
                                     f"{'#%02X%02X%02X/%d' % got[0]} at {points[0]}")
                results.add(browser.name, style, setting, rows * cols, mismatches, worst,
                            first + (f" [{png}]" if mismatches else ""), failed=mismatches > 0)


def check_oklab(app, browsers, work, results):
    for name, corners, rows, cols in OKLAB_CASES:
        tl, tr, bl, br = corners
        table = run_program(app, ["--rows", str(rows), "--cols", str(cols), "--text", "",
                                  "--style", "html5", "--interpolation", "oklab",
                                  "--top-left", tl, "--top-right", tr,
                                  "--bottom-left", bl, "--bottom-right", br])
        program = [[rgb(c) for c in row] for row in expected_colours(table, "html5")]
        cells = rows * cols
        # The Python reference against the program: shows which side is off if a browser differs.
        reference = reference_oklab(corners, rows, cols)
        ref_diffs = [diff(program[i][j], reference[i][j])
                     for i in range(rows) for j in range(cols)]
        results.add("python", "oklab", name, cells, sum(d > 1 for d in ref_diffs),
                    max(ref_diffs), f"{sum(d == 1 for d in ref_diffs)} cells off by 1",
                    failed=max(ref_diffs) > 1)
        page = os.path.join(work, f"oklab-{len(results.rows)}.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(oklab_page(corners, rows, cols))
        for browser in browsers:
            png = page[:-5] + f"-{browser.name}.png"
            try:
                image = browser.shot(page, png, cols * OKLAB_CELL + 100, rows * OKLAB_CELL + 100)
            except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
                results.add(browser.name, "oklab", name, cells, "ERROR", "-",
                            str(e).splitlines()[0], failed=True)
                continue
            diffs, worst_cell = [], ""
            for i in range(rows):
                for j in range(cols):
                    got = image.getpixel((j * OKLAB_CELL + OKLAB_CELL // 2,
                                          i * OKLAB_CELL + OKLAB_CELL // 2))
                    d = diff(program[i][j] + (255,), got)
                    if d > max(diffs, default=0):
                        worst_cell = (f"worst: row {i} col {j} program "
                                      f"{'#%02X%02X%02X' % program[i][j]}, browser "
                                      f"{'#%02X%02X%02X/%d' % got}")
                    diffs.append(d)
            over = sum(d > 1 for d in diffs)
            note = f"{sum(d == 1 for d in diffs)} cells off by 1"
            if max(diffs):
                note += "; " + worst_cell
            results.add(browser.name, "oklab", name, cells, over, max(diffs),
                        note + (f" [{png}]" if over else ""), failed=over > 0)


def check_oklch(app, browsers, work, results):
    for name, start, end, direction, cells in OKLCH_CASES:
        for as_row in (True, False):
            rows, cols = (1, cells) if as_row else (cells, 1)
            corners = ([start, end, "#000000", "#FFFFFF"] if as_row
                       else [start, "#000000", end, "#FFFFFF"])
            table = run_program(app, ["--rows", str(rows), "--cols", str(cols), "--text", "",
                                      "--style", "html5", "--interpolation", "oklch",
                                      "--hue", direction,
                                      "--top-left", corners[0], "--top-right", corners[1],
                                      "--bottom-left", corners[2],
                                      "--bottom-right", corners[3]])
            grid = expected_colours(table, "html5")
            program = [rgb(c) for row in grid for c in row]
            label = f"{name} {'row' if as_row else 'column'}"
            page = os.path.join(work, f"oklch-{len(results.rows)}.html")
            with open(page, "w", encoding="utf-8") as f:
                f.write(oklch_page(start, end, direction, cells, as_row))
            for browser in browsers:
                png = page[:-5] + f"-{browser.name}.png"
                try:
                    image = browser.shot(page, png, cols * OKLAB_CELL + 100,
                                         rows * OKLAB_CELL + 100)
                except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
                    results.add(browser.name, "oklch", label, cells, "ERROR", "-",
                                str(e).splitlines()[0], failed=True)
                    continue
                diffs = []
                for k in range(cells):
                    x, y = (k, 0) if as_row else (0, k)
                    got = image.getpixel((x * OKLAB_CELL + OKLAB_CELL // 2,
                                          y * OKLAB_CELL + OKLAB_CELL // 2))
                    diffs.append(diff(program[k] + (255,), got))
                over = sum(d > 1 for d in diffs)
                results.add(browser.name, "oklch", label, cells, over, max(diffs),
                            f"{sum(d == 1 for d in diffs)} cells off by 1"
                            + (f" [{png}]" if over else ""), failed=over > 0)


def check_middle(app, results):
    """The program's middle of yellow and blue, in a row and in a square."""
    for shape in (["--rows", "1", "--cols", "3"], ["--rows", "3", "--cols", "3",
                                                     "--bottom-left", "#FFFF00",
                                                     "--bottom-right", "#0000FF"]):
        table = run_program(app, [*shape, "--text", "", "--style", "html5",
                                  "--interpolation", "oklab",
                                  "--top-left", "#FFFF00", "--top-right", "#0000FF"])
        grid = expected_colours(table, "html5")
        middle = grid[len(grid) // 2][1]
        ok = middle == "#6CABC7"
        results.add("program", "oklab", f"middle of #FFFF00 and #0000FF ({len(grid)}x3)", 1,
                    0 if ok else 1, diff(rgb(middle), rgb("#6CABC7")), f"got {middle}",
                    failed=not ok)


def main():
    app = sys.argv[1]
    start = time.monotonic()
    work = tempfile.mkdtemp(prefix="browser-colours-")
    browsers = [Chromium(work), Firefox(work)]
    print(f"program: {app}")
    for b in browsers:
        print(f"{b.name}: {b.version()}")
    print(f"pages and screenshots: {work}")
    results = Results()
    check_middle(app, results)
    check_styles(app, browsers, work, results)
    check_oklab(app, browsers, work, results)
    check_oklch(app, browsers, work, results)
    print()
    results.print()
    print(f"\n{len(results.rows)} checks, {'FAILED' if results.failed else 'all passed'}, "
          f"{time.monotonic() - start:.0f} s")
    # Keep the pages and screenshots of a failed run for a look; a clean run leaves nothing.
    if results.failed:
        print(f"kept for a look: {work}")
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
