"""Writes the loader arm's moves in tests/scripts/delivery_logs.script.

    python3 tools/log_arm_moves.py          (needs build/haulroad)

The delivery loads three logs off the pile on the deck behind timber truck 3 and unloads them
back onto the deck. Each move holds one operator control until the jaw or the jib's pivot passes
a figure (`until pos`), so it stops within a frame of it. Loading is worked out here; unloading
is the loading of each log played backwards, so the figures it passes are recorded from a run of
the loading: rerun this after a change to the arm, the logs or the yard, then run the script.

World units; the arm's boom pin is at (27.9, 3.3) with the truck at its start (x 26), boom and
jib are 4.4 long, the jaw hangs 0.55 below the grab's pin.
"""
import math
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(ROOT, "tests/scripts/delivery_logs.script")
JAW = "@Vehicle/LoaderArm/Boom/Jib/Grab/Jaw"
JIB = "@Vehicle/LoaderArm/Boom/Jib"
PANEL = "/VehicleManager/Cab/Operator/"
A, B, GRIP = PANEL + "ControlA/", PANEL + "ControlB/", PANEL + "ControlC/Grip"
PIN, ARM, HANG = (27.9, 3.3), 4.4, 0.55
DECK_EYES_X = 19.72   # the pile's eyes (the deck at 19.7)
TOP_EYE, LOG = 1.35, 0.3  # the top log's eye on the pile; a log's thickness (order 0's logs)
BED_X = 24.7          # where the jaw lowers a log onto the bed
RELEASE = 1.75        # the jaw's height letting go of the first log on the bed
LIFT = 4.3            # the jaw's height while carrying: the log clears the rear stake (2.75 at 22.6)
PAST_STAKE = 23.0     # the jaw's x from which the jib alone folds the log over the bed
UNLOAD_X = 25.0       # the bed's logs slide about 0.25 forward on the road
DROP = 2.0            # the jaw's height letting go of a log over the deck
BEGIN, END = "# -- arm: loading\n", "# -- arm: end\n"
UNLOAD = "# -- arm: unloading\n"


def hold(control, button, what, cond):
    return f"press {control}{button}\nuntil pos {what} {cond} timeout 30\nrelease {control}{button}\n"


def elbow(gx, gy):
    """The jib's pivot (elbow up) for the grab's pin at (gx, gy)."""
    dx, dy = gx - PIN[0], gy - PIN[1]
    half = math.acos(math.hypot(dx, dy) / (2 * ARM))
    a = math.atan2(dy, dx) - half
    return PIN[0] + ARM * math.cos(a), PIN[1] + ARM * math.sin(a)


def steps(a, b, most=0.3):
    n = max(1, math.ceil(abs(b - a) / most))
    return [a + (b - a) * (i + 1) / n for i in range(n)]


def fetch_from_pile(eye_y):
    """The boom to the angle at which the jib, unfolded, brings the jaw onto the eye."""
    _, jy = elbow(DECK_EYES_X, eye_y + HANG)
    return (hold(A, "Down", JIB, f"y < {jy:.2f}") + hold(A, "Up", JIB, f"y > {jy:.2f}")
            + hold(B, "Up", JAW, f"x < {DECK_EYES_X:.2f}") + "seconds 1\n")


def carry(x, y):
    """The jib folded in small steps with the boom raised after each, so the jaw keeps LIFT high
    until past the rear stake; then folded over the bed and the boom lowered to y."""
    s = ""
    for step in steps(19.8, PAST_STAKE):
        s += hold(A, "Up", JAW, f"y > {LIFT}") + hold(B, "Down", JAW, f"x > {step:.2f}")
    return s + hold(B, "Down", JAW, f"x > {x:.2f}") + hold(A, "Down", JAW, f"y < {y:.2f}")


def loading():
    out = ""
    for k in range(3):
        out += f"# Log {k}: the jaw onto the pile's top eye, grip, over the rear stake, onto the bed, let go.\n"
        out += fetch_from_pile(TOP_EYE - LOG * k) + f"tap {GRIP}\nexpect count Cargo StatusID=2 1\n"
        out += carry(BED_X, RELEASE + LOG * k) + f"tap {GRIP}\nseconds 1\nexpect count Cargo StatusID=4 {k + 1}\n"
    return out


def recorded_loading(head):
    """Each loading move's control and button and the jib pivot's and jaw's positions after it."""
    moves, lines = [], []
    for line in loading().splitlines():
        lines.append(line)
        m = re.match(r"release \S+/(Control[AB])/(Up|Down)$", line)
        if m or line == f"tap {GRIP}":
            lines += [f"print pos {JIB}", f"print pos {JAW}"]
            moves.append((m.group(1), m.group(2)) if m else ("grip", ""))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "record.script")
        with open(path, "w") as f:
            f.write(head + "\n".join(lines) + "\n")
        run = subprocess.run([os.path.join(ROOT, "build/haulroad"), "--headless", "--data-dir", os.path.join(tmp, "data"),
                              "--language", "English", "--script", path], capture_output=True, text=True, check=True)
    found = [(float(x), float(y)) for x, y in re.findall(r"^@\S+ = ([-\d.e]+) ([-\d.e]+)$", run.stdout, re.M)]
    assert len(found) == 2 * len(moves), "the recording run stopped early:\n" + run.stdout[-2000:]
    return [(moves[i], found[2 * i], found[2 * i + 1]) for i in range(len(moves))]


def backwards(segment):
    """From the log let go on the bed back to where it was gripped, each move reversed."""
    out = ""
    for i in range(len(segment) - 1, 0, -1):
        (control, button), jib_now, jaw_now = segment[i]
        _, jib_before, jaw_before = segment[i - 1]
        if control == "ControlA" and abs(jib_now[1] - jib_before[1]) >= 0.005:
            if button == "Down":
                out += hold(A, "Up", JIB, f"y > {jib_before[1]:.2f}")
            elif i == 1:  # the last move down: let go over the deck
                out += hold(A, "Down", JAW, f"y < {DROP:.2f}")
            else:
                out += hold(A, "Down", JIB, f"y < {jib_before[1]:.2f}")
        elif control == "ControlB" and abs(jaw_now[0] - jaw_before[0]) >= 0.005:
            if button == "Down":
                out += hold(B, "Up", JAW, f"x < {jaw_before[0]:.2f}") + "seconds 0.5\n"
            else:
                out += hold(B, "Down", JAW, f"x > {jaw_before[0]:.2f}")
    return out


def unloading(head):
    record = recorded_loading(head)
    grips = [i for i, (move, _, _) in enumerate(record) if move[0] == "grip"]
    out = ""
    for j in range(3):
        k = 2 - j  # the top log on the bed was loaded last, from the bottom of the pile
        down = RELEASE + LOG * k - 0.09
        out += f"# Log {j} off the bed: the jaw onto its catch box, grip, its loading moves played backwards.\n"
        if j == 0:  # the jaw is still over it
            out += hold(B, "Down", JAW, f"x > {UNLOAD_X + 0.2:.2f}") + hold(A, "Down", JAW, f"y < {down:.2f}")
        else:
            out += carry(UNLOAD_X, down)
        out += f"seconds 1.5\ntap {GRIP}\nexpect count Cargo StatusID=2 1\n"
        out += backwards(record[grips[2 * k]:grips[2 * k + 1] + 1])
        out += f"tap {GRIP}\nseconds 1\nexpect count Cargo StatusID=0 {j + 1}\n"
    return out


def between(text, begin, end, body):
    a, b = text.index(begin) + len(begin), text.index(end, text.index(begin))
    return text[:a] + body + text[b:]


def main():
    text = open(SCRIPT).read()
    text = between(text, BEGIN, END, loading())
    head = text[:text.index(BEGIN)]
    text = between(text, UNLOAD, END, unloading(head))
    with open(SCRIPT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
