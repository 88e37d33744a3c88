#!/usr/bin/env python3
"""CPU per frame of the bot playing, in the browser build against the desktop window, both
software-rendered at 540x960. A measurement, not a test: run it on cores of its own, e.g.

    flock LOCK taskset -c 2,3 tests/web/frame_time.py SITE PLAYER [SECONDS]

The page times each frame of the game itself (median, p99, mean); the whole browser's CPU (page,
GPU process rasterising with SwiftShader, the rest) and the desktop player's (with its software
GL threads) are read from /proc over the same span and divided by its frames.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import browser_test as bt

SECONDS = float(sys.argv[3]) if len(sys.argv) > 3 else 60
WARM_UP = 10  # loading and the first level's build are not frames of play
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(root_pid):
    """User + system CPU of a process and all its descendants, in seconds."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    total, todo = 0, [root_pid]
    while todo:
        pid = todo.pop()
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
        todo += children.get(pid, [])
    return total / TICK


def browser_figures():
    profile = tempfile.mkdtemp(prefix="airturn-chromium-")
    with bt.Server() as server:
        b = bt.Browser(profile)
        try:
            b.open(server.address + "?autoplay=1&seed=%d" % bt.HASH_SEED)
            b.started()
            time.sleep(WARM_UP)
            driver_pid = b.driver.service.process.pid
            b.js("window.airturn.resetFrameStats()")
            cpu0 = cpu_seconds(driver_pid)
            time.sleep(SECONDS)
            cpu1 = cpu_seconds(driver_pid)
            stats = b.js("return window.airturn.frameStats()")
            return stats, (cpu1 - cpu0) / stats["frames"] * 1000
        finally:
            b.quit()
            subprocess.run(["rm", "-rf", profile])


def native_figures():
    """Mean CPU per frame of the desktop window: two runs of different lengths, so that start-up
    cancels out."""
    def run(frames):
        with tempfile.TemporaryDirectory() as data:
            start = os.times()
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bt.PLAYER,
                            "--autoplay", "--seed", str(bt.HASH_SEED), "--size", "540x960",
                            "--frames", str(frames), "--data-dir", data, "--assets",
                            os.path.join(bt.ROOT, "assets")],
                           check=True, capture_output=True,
                           env=dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1"))
            end = os.times()
        return (end.children_user - start.children_user) + (end.children_system -
                                                            start.children_system)
    short, long = int(WARM_UP * 60), int((WARM_UP + SECONDS) * 60)
    return (run(long) - run(short)) / (long - short) * 1000


def main():
    stats, browser_ms = browser_figures()
    native_ms = native_figures()
    print(f"browser: {stats['frames']} frames; the game's own time per frame median "
          f"{stats['medianMs']:.2f} ms, p99 {stats['p99Ms']:.2f} ms; whole browser CPU "
          f"{browser_ms:.2f} ms per frame")
    print(f"desktop window (software GL): CPU {native_ms:.2f} ms per frame")
    print(f"browser / desktop, CPU per frame: {browser_ms / native_ms:.2f}x "
          f"({'within' if browser_ms <= 2 * native_ms else 'beyond'} 2x)")


if __name__ == "__main__":
    main()
