#!/usr/bin/env python3
"""Plays the game in a real window with real mouse and key events: window_test.py CORVANE CORVANE-DRIVE [RUNS]

It needs a display of its own, as xvfb-run gives. What the game does is read from its analytics file.
"""
import ctypes
import os
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timezone
from pathlib import Path

PATIENCE = 120  # Seconds; the sanitizers and the software renderer are slow.


def xdotool(*words):
    return subprocess.run(["xdotool", *map(str, words)], check=True, capture_output=True, text=True,
                          timeout=PATIENCE).stdout.strip()


def ask_to_close(window):
    """Sends what a window manager sends for the close button."""
    long, pointer = ctypes.c_long, ctypes.c_void_p

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", long), ("sent", ctypes.c_int), ("display", pointer),
                    ("window", long), ("message", long), ("format", ctypes.c_int), ("data", long * 24)]

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = pointer
    display = pointer(x11.XOpenDisplay(None))
    event = ClientMessage(type=33, window=window, message=x11.XInternAtom(display, b"WM_PROTOCOLS", 0), format=32)
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, long(window), 0, long(0), ctypes.byref(event))
    x11.XCloseDisplay(display)


class Game:
    def __init__(self, program, folder):
        self.events = folder / "telemetry" / "analytics.jsonl"
        self.events.unlink(missing_ok=True)
        self.process = subprocess.Popen([program, "--data-dir", folder, "--size", "270x480"],
                                        env={**os.environ, "ALSOFT_DRIVERS": "null"})

    def reports(self, text):
        return self.events.read_text().count(text) if self.events.exists() else 0

    def until(self, text, action=lambda: None, times=1, patience=PATIENCE):
        """Repeats the action until the game has reported the text that many times in all."""
        deadline = time.monotonic() + patience
        while self.reports(text) < times:
            if self.process.poll() is not None or time.monotonic() > deadline:
                sys.exit(f"The game never reported {text} {times} times.")
            action()
            time.sleep(0.3)


def play(game):
    game.until("bootstrap_completed")
    window = int(xdotool("search", "--sync", "--onlyvisible", "--name", "Corvane Velders").split()[0])
    xdotool("windowfocus", "--sync", window)

    def click(x, y):
        xdotool("mousemove", "--window", window, x, y, "mousedown", 1, "sleep", 0.1, "mouseup", 1)

    # This spot is outside the window until that has grown, and above the buttons afterwards.
    xdotool("windowsize", "--sync", window, 480, 640)
    game.until("game_started", lambda: click(300, 380))

    game.until('"next_screen":"Pause"', lambda: xdotool("key", "Escape"))
    game.until('"previous_screen":"Pause"', lambda: xdotool("key", "Escape"))

    xdotool("key", "Left", "key", "Up", "mousemove", "--window", window, 150, 400, "mousedown", 1, "sleep", 0.05,
            "mousemove", "--window", window, 350, 400, "sleep", 0.05, "mouseup", 1)

    # Once its first moment is over, the back key and a click on the dimmed screen around the offer decline it long
    # before its countdown would.
    for decline in (lambda: xdotool("key", "Escape"), lambda: click(10, 10)):
        runs = game.reports('"next_screen":"Revive"') + 1
        game.until('"next_screen":"Revive"', times=runs)
        time.sleep(1)
        decline()
        game.until('"previous_screen":"Revive"', times=runs, patience=2)
        home = game.reports('"next_screen":"MainMenu"') + 1
        game.until('"next_screen":"MainMenu"', lambda: xdotool("key", "Escape"), times=home)
        game.until('"event":"game_started"', lambda: click(300, 380), times=runs + 1)

    ask_to_close(window)
    if game.process.wait(PATIENCE) != 0:
        sys.exit(f"The game ended with {game.process.returncode}.")


def main():
    program, drive = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as name:
        def script(lines):
            now = datetime.now(timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
            subprocess.run([drive, "--data-dir", name, "--date", now, "-"], input=lines, text=True, check=True)

        for _ in range(int(sys.argv[3]) if len(sys.argv) > 3 else 1):
            script("skip-tutorial\n")
            game = Game(program, Path(name))
            try:
                play(game)
            finally:
                game.process.kill()
            script("wait-for 020_MainMenu\n")


main()
