#!/usr/bin/env python3
"""Timed window runs: start-to-menu time and resident memory in a battle, against an empty window.

    tools/bench/window_figures.py [--build build] [--runs 5] [--software] [--battle-seconds 20]

Needs a display (DISPLAY=:99 under Xvfb). Pin it to free cores for steady times:
    DISPLAY=:99 taskset -c 2-3 tools/bench/window_figures.py
--software draws with SDL's own software renderer instead of OpenGL (no Mesa driver mapped).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SOFTWARE_ENV = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
# Mappings that belong to the GL driver rather than to the game.
DRIVER_MAPS = ("libLLVM", "swrast_dri", "libgallium", "libGLX_mesa", "libglapi", "libGLdispatch")


def kb(text, key):
    m = re.search(key + r"=(\d+) kB", text)
    return int(m.group(1)) if m else None


def driver_kb(pid):
    """Resident kB of the driver's own mappings (its code and data, not what it allocates)."""
    total, name = 0, ""
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
                if head:
                    name = head.group(1)
                elif line.startswith("Rss:") and any(d in name for d in DRIVER_MAPS):
                    total += int(line.split()[1])
    except OSError:
        return None
    return total


def run(cmd, env, sample_at=None):
    """Runs cmd; returns (stderr text, wall ms to the STARTUP line or None, driver kB sample)."""
    start = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines, seen = [], {}

    def read():
        for line in p.stderr:
            if "wall" not in seen and "STARTUP: menu ready" in line:
                seen["wall"] = (time.monotonic() - start) * 1000
            lines.append(line)

    reader = threading.Thread(target=read)
    reader.start()
    driver = None
    if sample_at is not None:
        while p.poll() is None and time.monotonic() - start < sample_at:
            time.sleep(0.05)
        if p.poll() is None:
            driver = driver_kb(p.pid)
    p.wait()
    reader.join()
    return "".join(lines), seen.get("wall"), driver


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--software", action="store_true")
    ap.add_argument("--battle-seconds", type=float, default=20)
    a = ap.parse_args()
    env = dict(os.environ)
    if a.software:
        env.update(SOFTWARE_ENV)
    game = os.path.join(a.build, "bowrider")
    empty = os.path.join(a.build, "bowrider_empty_window")
    tmp = tempfile.mkdtemp(prefix="bowrider-figures-")

    menu_ms, wall_ms = [], []
    for i in range(a.runs):
        save = os.path.join(tmp, f"menu{i}.db")
        err, wall, _ = run([game, "--save", save, "--seconds", "1.5"], env)
        m = re.search(r"STARTUP: menu ready in (\d+) ms", err)
        if not m:
            sys.exit("no STARTUP line:\n" + err[-2000:])
        menu_ms.append(int(m.group(1)))
        if wall is not None:
            wall_ms.append(wall)

    err, _, _ = run([empty, "--seconds", "6", "--draw"], env)
    empty_rss = kb(err, "VmRSS")

    save = os.path.join(tmp, "battle.db")
    err, _, driver = run(
        [game, "--save", save, "--level", "3", "--autoplay", "--seconds", str(a.battle_seconds),
         "--frame-stats"], env, sample_at=a.battle_seconds * 0.6)
    rss, hwm = kb(err, "VmRSS"), kb(err, "VmHWM")
    tex = re.search(r"textures=([\d.]+) MB", err)
    frames = re.search(r"FRAMES: frames=\d+ median=([\d.]+) ms", err)
    if rss is None or empty_rss is None:
        sys.exit("no MEMORY line:\n" + err[-2000:])

    print(f"renderer: {'SDL software' if a.software else 'OpenGL (as SDL picks it)'}")
    print(f"start to menu: median {statistics.median(menu_ms):.0f} ms in-process "
          f"(runs {menu_ms})" + (f", {statistics.median(wall_ms):.0f} ms from spawn"
                                 if wall_ms else ""))
    print(f"empty window resident: {empty_rss / 1024:.1f} MB")
    print(f"battle resident: {rss / 1024:.1f} MB (peak {hwm / 1024:.1f} MB), own share over the "
          f"empty window {(rss - empty_rss) / 1024:.1f} MB")
    if driver is not None:
        print(f"GL driver mappings resident in battle: {driver / 1024:.1f} MB")
    print(f"textures: {tex.group(1) if tex else '?'} MB, "
          f"battle frame work median: {frames.group(1) if frames else '?'} ms")


if __name__ == "__main__":
    main()
