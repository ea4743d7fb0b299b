#!/usr/bin/env python3
"""Windowed cost of the game under Xvfb: CPU of the game and of the X server, frames presented,
resident memory, for an idle menu, an idle 18 x 18 board, a held piece and a piece dragged in
a circle at 60 Hz.

The way to the board (button places, a free piece) is found first by headless runs with a fixed
frame time and seed; the windowed runs then play it with real pointer input from xdotool, in
real time, one game process per phase. Frames presented in a phase are the difference between
the phase's run and a run that stops where the phase would start (the game logs its totals on
the way out).

Several executables (say the game before and after a change) are measured in the same run,
their processes interleaved within every round on the same X server, so that they meet the same
machine; the figures are medians over the rounds.

Needs: Xvfb and xdotool (Debian: xvfb, xdotool).

  tools/bench/drag_cpu.py [--exe build/puzzle [--exe other/puzzle ...]] [--label NAME ...]
                          [--pieces 18] [--seconds 10] [--rounds 1] [--phases drag,hold,idle]
"""

import argparse
import json
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1600, 1000
SEED = 11
DT = "0.0166667"
SETTLE_FRAMES = 30
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


# ----------------------------------------------------------------------------- headless plan


class Plan:
    """Replays a scripted play headless from the start for every look, like the e2e sessions."""

    def __init__(self, exe, workdir):
        self.exe = exe
        self.dir = workdir
        self.frame = 0
        self.script = []
        self.dump = {}
        self.taps = []  # (x, y, repeat) in window pixels, origin top-left

    def look(self, frames=0):
        self.frame += frames
        script = os.path.join(self.dir, "input.txt")
        with open(script, "w") as f:
            f.write("\n".join(self.script) + "\n")
        dump = os.path.join(self.dir, "dump.json")
        subprocess.run([self.exe, "--headless", "--dt", DT, "--size", f"{WIDTH}x{HEIGHT}",
                        "--seed", str(SEED), "--frames", str(self.frame), "--input", script,
                        "--dump", f"{self.frame}:{dump}"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump) as f:
            self.dump = json.load(f)
        return self.dump

    def button(self, operation, argument=None):
        for obj in self.dump["objects"]:
            if not obj.get("activeInHierarchy"):
                continue
            for comp in obj["components"]:
                if comp.get("type") != "Button":
                    continue
                for b in comp.get("bindings", []):
                    if b.get("operation") == operation and (
                            argument is None or b.get("argument") == argument):
                        rect = next(c["screenRect"] for c in obj["components"]
                                    if "screenRect" in c)
                        return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
        raise SystemExit(f"no active button bound to {operation}")

    def tap(self, operation, argument=None, times=1, gap=8):
        x, y = self.button(operation, argument)
        for i in range(times):
            self.script.append(f"{self.frame + 1} down {x:.1f} {y:.1f}")
            self.script.append(f"{self.frame + 2} up {x:.1f} {y:.1f}")
            self.frame += gap if i + 1 < times else 0
        self.taps.append((x, y, times))
        self.look(SETTLE_FRAMES)


def camera_of(dump):
    for obj in dump["objects"]:
        for comp in obj["components"]:
            if comp.get("type") == "Camera" and comp.get("fields", {}).get("isMain"):
                return comp["orthographicSize"], obj["worldPosition"]
    raise SystemExit("no main camera in the dump")


def top_piece_point(dump):
    """Screen point on the loose piece drawn on top (least z), where no button is."""
    size, cam = camera_of(dump)
    ppu = HEIGHT / (2 * size)
    objects = dump["objects"]
    buttons = []
    for obj in objects:
        if obj.get("activeInHierarchy") and any(c.get("type") == "Button"
                                                for c in obj["components"]):
            rect = next((c["screenRect"] for c in obj["components"] if "screenRect" in c), None)
            if rect:
                buttons.append(rect)
    best = None
    for i in range(len(objects) - 1):
        cell = next((c for c in objects[i]["components"] if c.get("type") == "Cell"), None)
        if cell is None or not objects[i].get("activeInHierarchy"):
            continue
        if not objects[i + 1]["path"].endswith("/CellQuad"):
            continue
        centre = objects[i + 1]["worldPosition"]
        x = WIDTH / 2 + (centre[0] - cam[0]) * ppu
        y = HEIGHT / 2 - (centre[1] - cam[1]) * ppu
        if centre[2] == -1.0 or not (150 < x < WIDTH - 150 and 150 < y < HEIGHT - 150):
            continue
        if any(b[0] - 4 <= x <= b[0] + b[2] + 4 and b[1] - 4 <= y <= b[1] + b[3] + 4
               for b in buttons):
            continue
        if best is None or centre[2] < best[0]:
            best = (centre[2], x, y)
    if best is None:
        raise SystemExit("no free loose piece on the board")
    return best[1], best[2]


def tap_to_board(plan, pieces):
    """From the main menu to a pieces x pieces pattern jigsaw: the taps, added to `plan`."""
    plan.tap("OnCklickChoosePattern", 1)
    plan.tap("SelectGame", 1)
    if pieces > 2:
        plan.tap("NextSizeX", times=pieces - 2)
        plan.tap("NextSizeY", times=pieces - 2)
    plan.tap("SelectImage")


def make_plan(exe, pieces, workdir):
    plan = Plan(exe, workdir)
    plan.look(200)
    menu_taps = len(plan.taps)
    tap_to_board(plan, pieces)
    plan.look(20)
    statics = plan.dump["statics"]
    if statics.get("Game.piecesX") != pieces or statics.get("Game.piecesY") != pieces:
        raise SystemExit(f"the plan did not reach a {pieces} x {pieces} board")
    return plan.taps[menu_taps:], top_piece_point(plan.dump)


# ----------------------------------------------------------------------------- windowed runs


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class RunFailed(Exception):
    """One game process that could not be measured; the round goes on without it."""


class Xserver:
    def __init__(self):
        # Xvfb picks a free display and tells it through the pipe: two runs at once (another
        # checkout's, say) must not share one server.
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        for _ in range(100):
            if subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                              capture_output=True).returncode == 0:
                return
            time.sleep(0.05)
        raise SystemExit("Xvfb did not start")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Game:
    def __init__(self, exe, xserver, log):
        self.x = xserver
        self.log = log
        self.proc = subprocess.Popen([exe, "--size", f"{WIDTH}x{HEIGHT}", "--seed", str(SEED),
                                      "--log", log], env=xserver.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        for _ in range(600):  # a loaded machine starts it slowly
            found = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)],
                                   env=xserver.env, capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                self.window = ids[-1]
                break
            time.sleep(0.05)
        if self.window is None:
            self.proc.kill()
            self.proc.wait()
            raise RunFailed("the game's window did not appear")

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.x.env, check=True)

    def move(self, x, y):
        self.xdo("mousemove", "--window", self.window, str(int(x)), str(int(y)))

    def tap(self, x, y, times=1):
        for _ in range(times):
            self.move(x, y)
            self.xdo("click", "1")
            time.sleep(0.25)
        time.sleep(1.0)

    def quit(self):
        """Closes the game as a window manager would and reads its frame totals."""
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(timeout=20)
        with open(self.log) as f:
            text = f.read()
        m = re.search(r"Frames: (\d+) stepped, (\d+) presented", text)
        return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def circle_moves(cx, cy, seconds, radius=120):
    steps = int(seconds * 60)
    args = []
    for i in range(steps):
        a = 2 * math.pi * i / 60  # one turn a second
        args += ["mousemove", "--window", "%WINDOW%", str(int(cx + radius * math.cos(a) - radius)),
                 str(int(cy + radius * math.sin(a))), "sleep", "0.0166"]
    return args


def run_phase(exe, xserver, plan, phase, seconds, workdir):
    """One game process: to the menu or the board, then the phase (or nothing, for the
    baseline). Returns CPU % of the game and of Xvfb in the phase, frames, memory."""
    taps, piece = plan
    log = os.path.join(workdir, f"{phase}.log")
    game = Game(exe, xserver, log)
    time.sleep(4.0)  # loading, the menu's entrance
    on_board = not phase.startswith("menu")
    if on_board:
        for x, y, times in taps:
            game.tap(x, y, times)
        time.sleep(2.0)  # the bake, the scatter
    pid, xpid = game.proc.pid, xserver.proc.pid
    result = {}
    if not phase.endswith("baseline"):
        if phase in ("drag", "hold"):
            game.move(*piece)
            game.xdo("mousedown", "1")
            time.sleep(0.3)
        else:
            game.move(WIDTH - 5, HEIGHT - 5)
            time.sleep(0.5)
        g0, x0, t0 = cpu_seconds(pid), cpu_seconds(xpid), time.monotonic()
        if phase == "drag":
            moves = [a.replace("%WINDOW%", game.window) for a in
                     circle_moves(*piece, seconds)]
            subprocess.run(["xdotool", *moves], env=xserver.env, check=True)
        else:
            time.sleep(seconds)
        g1, x1, t1 = cpu_seconds(pid), cpu_seconds(xpid), time.monotonic()
        if phase in ("drag", "hold"):
            game.xdo("mouseup", "1")
        span = t1 - t0
        result = {"game_cpu_pct": 100 * (g1 - g0) / span, "xvfb_cpu_pct": 100 * (x1 - x0) / span,
                  "seconds": span,
                  "moves_per_s": (int(seconds * 60) if phase == "drag" else 0) / span}
    result["rss_MiB"] = status_kib(pid, "VmRSS") / 1024
    result["peak_rss_MiB"] = status_kib(pid, "VmHWM") / 1024
    result["stepped"], result["presented"] = game.quit()
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", action="append",
                        help="the game to measure (repeat to compare; default build/puzzle)")
    parser.add_argument("--label", action="append",
                        help="a name for each --exe, in order (default: its folder)")
    parser.add_argument("--pieces", type=int, default=18)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--phases", default="menu_idle,idle,hold,drag")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        sys.exit("needs " + " and ".join(missing) + " (Debian packages: xvfb, xdotool)")
    exes = [os.path.abspath(e) for e in (args.exe or ["build/puzzle"])]
    labels = list(args.label or [])
    if len(labels) > len(exes):
        sys.exit("more --label than --exe")
    labels += [os.path.basename(os.path.dirname(e)) or e for e in exes[len(labels):]]
    if len(set(labels)) != len(labels):
        sys.exit("give each executable its own --label")
    workdir = tempfile.mkdtemp(prefix="drag_cpu_")
    plans = {}
    for exe, label in zip(exes, labels):
        plandir = os.path.join(workdir, f"plan-{len(plans)}")
        os.makedirs(plandir)
        plans[label] = make_plan(exe, args.pieces, plandir)
        taps, piece = plans[label]
        print(f"{label}: plan of {len(taps)} taps, piece at {piece[0]:.0f},{piece[1]:.0f}",
              flush=True)
    phases = args.phases.split(",")
    baselines = sorted({"menu_baseline" if p.startswith("menu") else "board_baseline"
                        for p in phases})
    xserver = Xserver()
    results = {label: {} for label in labels}
    try:
        for round_index in range(args.rounds):
            for phase in baselines + phases:
                # Interleaved: the executables take turns within each phase of each round.
                for exe, label in zip(exes, labels):
                    rundir = os.path.join(workdir, f"{label}-{round_index}")
                    os.makedirs(rundir, exist_ok=True)
                    try:
                        results[label].setdefault(phase, []).append(
                            run_phase(exe, xserver, plans[label], phase, args.seconds, rundir))
                    except RunFailed as failure:
                        print(f"{label} {phase}, round {round_index + 1}: {failure}; left out",
                              flush=True)
            print(f"round {round_index + 1} of {args.rounds} done", flush=True)
    finally:
        xserver.close()

    def median(label, phase, key):
        values = sorted(r[key] for r in results[label].get(phase, []))
        return values[len(values) // 2] if values else float("nan")

    print(f"{'program':<12}{'phase':<15}{'game CPU %':>11}{'Xvfb CPU %':>11}{'frames':>8}"
          f"{'fps':>7}{'RSS MiB':>9}{'peak MiB':>9}{'moves/s':>9}")
    for phase in phases:
        base = "menu_baseline" if phase.startswith("menu") else "board_baseline"
        for label in labels:
            frames = median(label, phase, "presented") - median(label, base, "presented")
            print(f"{label:<12}{phase:<15}{median(label, phase, 'game_cpu_pct'):>11.1f}"
                  f"{median(label, phase, 'xvfb_cpu_pct'):>11.1f}{frames:>8.0f}"
                  f"{frames / median(label, phase, 'seconds'):>7.1f}"
                  f"{median(label, phase, 'rss_MiB'):>9.0f}"
                  f"{median(label, phase, 'peak_rss_MiB'):>9.0f}"
                  f"{median(label, phase, 'moves_per_s'):>9.1f}")


if __name__ == "__main__":
    main()
