"""What a screen reader finds in the program's windows over AT-SPI.

Run by atspi_test.sh inside its own X server and D-Bus session. Starts the
window helper once per window of the program's tour, walks the accessible
tree of the application and fails on a control that takes the focus without
a name; checks the calculator's boxes and result by name. With --dump N it
prints the tree of window N instead.
"""

import subprocess
import sys
import time

import pyatspi

HELPER = sys.argv[1]
APP = "kvplus-atspi-windows"

# Parts of a table or list are read with their table; the table is checked.
PARTS = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER,
         pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_SCROLL_BAR}


def find_app(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == APP and a.childCount > 0:
                return a
        time.sleep(0.2)
    return None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    if node is None or depth > 40:
        return out
    out.append((depth, node))
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out)
    return out


def start(n):
    proc = subprocess.Popen([HELPER, str(n)], stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline().strip()
    return proc, line


def stop(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def dump(n):
    proc, line = start(n)
    try:
        print(line)
        app = find_app(time.time() + 20)
        for depth, node in walk(app):
            states = node.getState()
            focus = " focusable" if states.contains(pyatspi.STATE_FOCUSABLE) else ""
            print("%s%s \"%s\"%s%s" % ("  " * depth, node.getRoleName(), node.name,
                                        " (%s)" % node.description if node.description else "", focus))
    finally:
        stop(proc)


def main():
    if len(sys.argv) > 3 and sys.argv[2] == "--dump":
        dump(int(sys.argv[3]))
        return 0
    failures, windows, focusable = [], 0, 0
    n = 0
    while True:
        proc, line = start(n)
        try:
            if line == "END":
                break
            if not line.startswith("READY"):
                failures.append("window %d: helper said %r" % (n, line))
                n += 1
                continue
            what = line.split(" ", 2)[2]
            app = find_app(time.time() + 20)
            if app is None:
                failures.append("%s: not on the accessibility bus" % what)
                n += 1
                continue
            windows += 1
            nodes = [node for _, node in walk(app)]
            for node in nodes:
                if node.getRole() in PARTS:
                    continue
                if node.getState().contains(pyatspi.STATE_FOCUSABLE):
                    focusable += 1
                    if not node.name.strip():
                        failures.append("%s: a %s without a name" % (what, node.getRoleName()))
            names = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_TEXT]
            if what == "calculator":
                for name in ["Mortgage Amount", "Percent Interest", "Remaining Balance",
                             "Amortization Period (Years)", "Amortization Period (Months)"]:
                    if name not in names:
                        failures.append("calculator: no box named %r (boxes: %r)" % (name, names))
            if what == "calculator with a result":
                results = [node for node in nodes if node.name.strip() == "The Monthly payment is:"]
                if not any("644.30" in r.description for r in results):
                    failures.append("calculator: the result is not heard with its value")
        finally:
            stop(proc)
        n += 1
    print("%d windows, %d focusable controls" % (windows, focusable))
    for f in failures:
        print("FAIL: " + f)
    if windows < 25:
        print("FAIL: only %d windows reached" % windows)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
