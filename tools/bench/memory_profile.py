#!/usr/bin/env python3
"""Memory of the game with an 18 x 18 board: resident memory of the windowed game under Xvfb,
and, with --heap, where its heap goes (the game's own allocations against the GL driver's).

Windowed: each executable is played to the board as drag_cpu.py plays it (the same plan, the
same real pointer input), left idle a few seconds, then its /proc figures are read: RSS, the
anonymous part of it, the peak, and the malloc heap (the [heap] segment and the arenas of other
threads, resident part). Executables are run in turn, round by round, so that they share the
machine's state; medians are printed.

Heap (--heap): the first executable runs headless under heaptrack, driven to the same board by
the same taps (--control), and is stopped hard at --frame; what heaptrack sees as not freed is
then the live heap of that frame. An allocation is the driver's when the frames below the
game's last frame of its stack are the driver's (unnamed: Mesa ships no symbols), else the
game's own; the largest of each are listed.

Needs: Xvfb, xdotool, heaptrack for --heap (Debian: xvfb, xdotool, heaptrack).

  tools/bench/memory_profile.py [--exe build/puzzle ...] [--rounds 3] [--heap] [--frame 900]
"""

import argparse
import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drag_cpu  # noqa: E402  (the plan, the X server and the game's window)


def malloc_heap_kib(pid):
    """Resident KiB of the main heap and of the anonymous mappings that hold malloc arenas."""
    heap = arenas = 0
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                start, end = (int(v, 16) for v in head[0].split("-"))
                name = head[5] if len(head) > 5 else ""
                # Arenas of other threads are 64 MiB aligned reservations without a name.
                current = ("heap" if name == "[heap]" else
                           "arena" if name == "" and start % (64 << 20) == 0 else None)
            elif head[0] == "Rss:" and current:
                if current == "heap":
                    heap += int(head[1])
                else:
                    arenas += int(head[1])
    return heap, arenas


def windowed(exe, xserver, plan, workdir, settle):
    taps, _ = plan
    game = drag_cpu.Game(exe, xserver, os.path.join(workdir, "memory.log"))
    try:
        time.sleep(4.0)
        for x, y, times in taps:
            game.tap(x, y, times)
        game.move(drag_cpu.WIDTH - 5, drag_cpu.HEIGHT - 5)
        time.sleep(settle)
        pid = game.proc.pid
        heap, arenas = malloc_heap_kib(pid)
        return {"rss": drag_cpu.status_kib(pid, "VmRSS") / 1024,
                "anon": drag_cpu.status_kib(pid, "RssAnon") / 1024,
                "peak": drag_cpu.status_kib(pid, "VmHWM") / 1024,
                "heap": (heap + arenas) / 1024, "arenas": arenas / 1024,
                "threads": drag_cpu.status_kib(pid, "Threads")}
    finally:
        game.quit()


def board_script(exe, pieces, workdir):
    """The input script of drag_cpu's plan: the taps from the start to the board."""
    plan = drag_cpu.Plan(exe, workdir)
    plan.look(200)
    drag_cpu.tap_to_board(plan, pieces)
    events = []
    for line in plan.script:
        frame, rest = line.split(" ", 1)
        events.append((int(frame), rest))
    return events


def live_heap(exe, events, frame, workdir):
    """heaptrack's file of a headless run stopped hard at `frame`."""
    out = os.path.join(workdir, "heap")
    proc = subprocess.Popen(
        ["heaptrack", "-o", out, exe, "--headless", "--control", "--size",
         f"{drag_cpu.WIDTH}x{drag_cpu.HEIGHT}", "--seed", str(drag_cpu.SEED), "--dt", drag_cpu.DT],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(command):
        proc.stdin.write(command + "\n")
        proc.stdin.flush()
        while True:
            answer = proc.stdout.readline()
            if not answer or answer.startswith(("ok", "error", "ended")):
                return answer

    stepped = 0
    for at, event in events:
        if at - 1 > stepped:
            send(f"step {at - 1 - stepped}")
            stepped = at - 1
        send(event)
    send(f"step {frame - stepped}")
    children = subprocess.run(["pgrep", "-P", str(proc.pid)], capture_output=True,
                              text=True).stdout.split()
    game = next(int(p) for p in children if os.path.realpath(f"/proc/{p}/exe") == exe)
    rss = drag_cpu.status_kib(game, "VmRSS") / 1024
    os.kill(game, signal.SIGKILL)  # no clean-up: what is not freed is what was live
    proc.wait()
    stacks = os.path.join(workdir, "stacks.txt")
    subprocess.run(["heaptrack_print", "-f", out + ".zst", "--flamegraph-cost-type", "leaked",
                    "-F", stacks], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return stacks, rss


def split_heap(stacks):
    unnamed = re.compile(r"^0x[0-9a-f]+$")
    ours_marks = ("engine::", "app::", "boards::", "sim::", "Board", "Cell", "UIRoot", "Win_")
    totals = collections.Counter()
    sites = {"game": collections.Counter(), "driver": collections.Counter()}
    with open(stacks) as f:
        for line in f:
            stack, _, count = line.rstrip().rpartition(" ")
            frames = [frame for frame in stack.split(";") if frame]
            last = max((i for i, frame in enumerate(frames) if any(m in frame for m in ours_marks)),
                       default=-1)
            below = frames[last + 1:]
            site = frames[last].split(" (")[0][:100] if last >= 0 else "(before main)"
            kind = ("driver" if any(unnamed.match(frame.split(" ")[0]) for frame in below)
                    else "game")
            totals[kind] += int(count)
            sites[kind][site] += int(count)
    return totals, sites


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", action="append", help="repeatable; default build/puzzle")
    parser.add_argument("--pieces", type=int, default=18)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=5.0, help="idle seconds on the board")
    parser.add_argument("--heap", action="store_true", help="also profile the heap (heaptrack)")
    parser.add_argument("--frame", type=int, default=900, help="frame of the heap profile")
    args = parser.parse_args()
    exes = [os.path.abspath(e) for e in (args.exe or ["build/puzzle"])]
    needed = ["Xvfb", "xdotool"] + (["heaptrack", "heaptrack_print"] if args.heap else [])
    missing = [tool for tool in needed if shutil.which(tool) is None]
    if missing:
        sys.exit("needs " + ", ".join(missing) + " (Debian packages: xvfb, xdotool, heaptrack)")
    workdir = tempfile.mkdtemp(prefix="memory_profile_")
    plan = drag_cpu.make_plan(exes[0], args.pieces, workdir)

    if args.rounds > 0:
        xserver = drag_cpu.Xserver()
        results = collections.defaultdict(list)
        try:
            for _ in range(args.rounds):
                for exe in exes:
                    results[exe].append(windowed(exe, xserver, plan, workdir, args.settle))
        finally:
            xserver.close()
        print(f"windowed, {args.pieces} x {args.pieces} board, medians of {args.rounds} rounds "
              "(MiB; heap = malloc heap and arenas, resident)")
        print(f"{'executable':<40}{'RSS':>7}{'anon':>7}{'peak':>7}{'heap':>7}{'arenas':>8}"
              f"{'threads':>9}   heap of each round")
        for exe in exes:
            rows = results[exe]

            def median(key, rows=rows):
                values = sorted(r[key] for r in rows)
                return values[len(values) // 2]
            rounds = " ".join(f"{r['heap']:.0f}" for r in rows)
            print(f"{exe[-40:]:<40}{median('rss'):>7.0f}{median('anon'):>7.0f}"
                  f"{median('peak'):>7.0f}{median('heap'):>7.0f}{median('arenas'):>8.0f}"
                  f"{median('threads'):>9.0f}   {rounds}")

    if args.heap:
        for exe in exes:
            stacks, rss = live_heap(exe, board_script(exe, args.pieces, workdir), args.frame,
                                    workdir)
            totals, sites = split_heap(stacks)
            print(f"\nlive heap at frame {args.frame}, headless, {exe[-40:]} "
                  f"(RSS {rss:.0f} MiB under heaptrack)")
            for kind in ("game", "driver"):
                print(f"  {kind}: {totals[kind] / 2**20:.1f} MiB")
                for site, size in sites[kind].most_common(8):
                    print(f"    {size / 2**20:7.2f}  {site}")


if __name__ == "__main__":
    main()
