#!/usr/bin/env python3
"""Plays the game in a real window with real mouse and key events: window_test.py CORVANE CORVANE-DRIVE [RUNS]

It needs a display of its own, as xvfb-run gives. What the game does is read from its analytics file.
"""
import ctypes
import json
import os
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timezone
from pathlib import Path

PATIENCE = 240  # Seconds; the sanitizers and the software renderer are slow, the more so on a busy machine.
TOGGLE = 5  # Seconds between presses of a key whose second press would undo the first.
BONUS_COUNTDOWN = 5000  # Milliseconds that a revive offer with a bonus for its video shows unless declined.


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


def press_along(window, row, columns):
    """Presses the mouse at the first column of a row of the window, moves it along the others and lets go, from this
    process: no program has to start between what the game has shown and the press that answers it."""
    x11, xtest, pointer = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6"), ctypes.c_void_p
    x11.XOpenDisplay.restype = pointer
    display = pointer(x11.XOpenDisplay(None))

    def move(column):
        x11.XWarpPointer(display, ctypes.c_ulong(0), ctypes.c_ulong(window), 0, 0, 0, 0, column, row)

    move(columns[0])
    xtest.XTestFakeButtonEvent(display, 1, 1, ctypes.c_ulong(0))
    for column in columns[1:]:
        move(column)
    xtest.XTestFakeButtonEvent(display, 1, 0, ctypes.c_ulong(0))
    x11.XCloseDisplay(display)


class Game:
    def __init__(self, program, folder, path=os.environ["PATH"]):
        self.events = folder / "telemetry" / "analytics.jsonl"
        self.events.unlink(missing_ok=True)
        self.process = subprocess.Popen([program, "--data-dir", folder, "--size", "270x480"],
                                        env={**os.environ, "ALSOFT_DRIVERS": "null", "PATH": path})

    def reports(self, text):
        return self.events.read_text().count(text) if self.events.exists() else 0

    def until(self, text, action=lambda: None, times=1, patience=PATIENCE, every=0.3):
        """Repeats the action every so many seconds until the game has reported the text that many times in all.

        An action that toggles, as the back key does between a run and its pause, waits long between tries: the
        screen it opens is reported only once it has come in, and a second press in that time toggles it back.
        """
        deadline = time.monotonic() + patience
        tried = -every
        while self.reports(text) < times:
            if self.process.poll() is not None or time.monotonic() > deadline:
                sys.exit(f"The game never reported {text} {times} times; its last screens: {self.last_screens()}.")
            if time.monotonic() - tried >= every:
                tried = time.monotonic()
                action()
            time.sleep(min(every, 0.1))

    def front(self):
        return self.last_screens(1)

    def last_screens(self, count=8):
        lines = self.events.read_text().splitlines() if self.events.exists() else []
        screens = [line.split('"next_screen":"')[1].split('"')[0] for line in lines if '"next_screen":"' in line]
        return ", ".join(screens[-count:]) or "none"


def open_window():
    window = int(xdotool("search", "--sync", "--onlyvisible", "--name", "Corvane Velders").split()[0])
    xdotool("windowfocus", "--sync", window)
    xdotool("windowsize", "--sync", window, 480, 640)

    def click(x, y):
        xdotool("mousemove", "--window", window, x, y, "mousedown", 1, "sleep", 0.1, "mouseup", 1)

    return window, click


def meet(game, opened):
    """A new player answers the first questions with the keyboard, and opens the data screen's links."""
    game.until('"next_screen":"AgeGate"')
    window, click = open_window()
    time.sleep(1)
    # January on the month wheel, then the year wheel turned as fast as the wheel goes: each notch is a year, so the
    # birth date gives 25. An arrow key then moves the slider on by one.
    xdotool("mousemove", "--window", window, 196, 462, "click", 5, "sleep", 1)
    xdotool("mousemove", "--window", window, 301, 462, "click", "--repeat", 26, "--delay", 5, 5, "sleep", 1.5)
    xdotool("key", "Right", "sleep", 0.5, "key", "Return")
    game.until('"event":"age_gate"')
    if '"age":26' not in game.events.read_text():
        sys.exit("The wheels and an arrow key did not give 26: " + game.events.read_text().split('"age":')[1][:4])

    game.until('"next_screen":"DataHandling"')
    time.sleep(1)
    click(300, 410)  # Terms of Use
    click(240, 427)  # Privacy Policy
    game.until('"action":"PrivacyPolicy"')
    time.sleep(1)
    links = ["1|https://quarn.example/terms", "1|https://quarn.example/privacy"]
    if not opened.exists() or opened.read_text().split() != links:
        sys.exit(f"The browser was asked for {opened.read_text().split() if opened.exists() else 'nothing'}.")
    xdotool("key", "Return")

    game.until('"next_screen":"DataConsent"')
    time.sleep(1)
    click(170, 452)  # No thanks: Enter chooses nothing here.
    game.until('"next_screen":"MainMenuFTUE"')
    time.sleep(1)
    game.until("game_started", lambda: xdotool("key", "Return"))

    ask_to_close(window)
    if game.process.wait(PATIENCE) != 0:
        sys.exit(f"The game ended with {game.process.returncode}.")


def play(game):
    game.until("bootstrap_completed")
    # This spot is outside the window until that has grown, and above the buttons afterwards.
    window, click = open_window()
    game.until("game_started", lambda: click(300, 380))

    # The back key does nothing for the moment of one press after a tap brings another screen to the front.
    time.sleep(0.5)
    game.until('"next_screen":"Pause"', lambda: xdotool("key", "Escape"), every=TOGGLE)
    game.until('"previous_screen":"Pause"', lambda: xdotool("key", "Escape"), every=TOGGLE)

    xdotool("key", "Left", "key", "Up", "mousemove", "--window", window, 150, 400, "mousedown", 1, "sleep", 0.05,
            "mousemove", "--window", window, 350, 400, "sleep", 0.05, "mouseup", 1)

    # For the first moment of the revive offer, in which the back key and a click around the offer do nothing, a swipe
    # along the row of the video's button, pressed and let go on it, starts nothing: the row is where the button is as
    # the offer pops in as well as after. The keys' button has its own swipe, on the offer that ends the test of one
    # press. A click once that moment is over revives.
    game.until('"next_screen":"Revive"', every=0.01)
    swipe_on_offer(game, window, 385)
    click(240, 342)
    game.until('"event":"revive_offered"')
    if '"revive_choice":"Key"' not in game.events.read_text():
        sys.exit(f"A click on the keys' button did not revive: {game.last_screens()}.")

    # Once its first moment is over, the back key and a click on the dimmed screen around the offer decline it long
    # before its countdown would, also while it shows the bonus that its video adds. The lane keys of a player still
    # steering leave the offer alone.
    for decline in (lambda: xdotool("key", "Escape"), lambda: click(10, 10)):
        runs = game.reports('"next_screen":"Revive"') + 1
        game.until('"next_screen":"Revive"', times=runs)
        xdotool("sleep", 0.2, "key", "--delay", 200, "Left", "Up", "Right", "Down", "sleep", 0.2)
        if game.reports('"previous_screen":"Revive"') >= runs:
            sys.exit("A lane key ended the revive offer.")
        decline()
        game.until('"previous_screen":"Revive"', times=runs)
        offers = [line for line in game.events.read_text().splitlines() if '"event":"revive_offered"' in line]
        if '"bonus_revive_offered":"True"' not in offers[-1]:
            sys.exit("The offer that was declined showed no bonus for its video.")
        left = [json.loads(line)["parameters"] for line in game.events.read_text().splitlines()
                if '"previous_screen":"Revive"' in line][-1]
        if left["previous_screen_time_msec"] >= BONUS_COUNTDOWN:
            sys.exit(f"The offer was not declined before its countdown ran out: {left}.")
        home = game.reports('"next_screen":"MainMenu"') + 1
        # On the home screen the back key asks whether to quit. A box that the run picked up is opened by a tap, as
        # the back key alone leaves it shut.
        game.until('"next_screen":"MainMenu"', lambda: click(240, 320) if game.front() == "OpenLootbox" else
                   xdotool("key", "Escape"), times=home, every=TOGGLE)
        games = game.reports('"event":"game_started"') + 1
        game.until('"event":"game_started"', lambda: click(300, 380), times=games)

    # The window closes on the last run while it scores.
    time.sleep(2)
    ask_to_close(window)
    if game.process.wait(PATIENCE) != 0:
        sys.exit(f"The game ended with {game.process.returncode}.")


def swipe_on_offer(game, window, row):
    """Swipes along a row of the revive offer that has just shown, within the moment in which it takes no press.

    One press an offer: a second one from the same mouse would only be read frames later, which a slow frame may
    stretch past that moment."""
    press_along(window, row, (150, 240, 330))
    time.sleep(1)
    if game.reports('"event":"rewarded_ad_clicked"') or game.reports('"revive_choice"'):
        sys.exit(f"A swipe made as the revive offer showed started a revive, on the row at {row}.")


def press_once(game):
    """One press acts on one screen: the back key opens a box only as the release of a finger that is down, and a tap
    that leads on from the new best score, with the back key pressed a moment after it, leaves the end of the run in
    front."""
    game.until("bootstrap_completed")
    window, click = open_window()
    time.sleep(1)
    # A new player's store opens on its free box.
    click(435, 180)
    time.sleep(2)
    game.until('"next_screen":"OpenLootbox"', lambda: click(352, 418), every=TOGGLE)
    time.sleep(1)
    xdotool("key", "Escape", "sleep", 2)
    if game.reports('"event":"box_opened"'):
        sys.exit("The back key opened a box with no finger down.")
    xdotool("mousemove", "--window", window, 240, 320, "mousedown", 1, "sleep", 0.2, "key", "Escape", "sleep", 3)
    xdotool("mouseup", 1, "sleep", 1.5)
    if game.reports('"event":"box_opened"') != 1:
        sys.exit("The back key with a finger down did not open the box, or opened it twice.")
    # A tap goes on to the shop, and the back key home.
    click(240, 320)
    time.sleep(2)
    home = game.reports('"next_screen":"MainMenu"') + 1
    game.until('"next_screen":"MainMenu"', lambda: xdotool("key", "Escape"), times=home, every=TOGGLE)
    game.until("game_started", lambda: click(300, 380))
    game.until('"next_screen":"Revive"', every=0.01)
    swipe_on_offer(game, window, 335)
    xdotool("key", "Escape")
    game.until('"next_screen":"NewHighScore"')
    time.sleep(4)
    xdotool("mousemove", "--window", window, 240, 320, "mousedown", 1, "sleep", 0.05, "mouseup", 1, "sleep", 0.03,
            "key", "Escape")
    game.until('"next_screen":"EndRun"')
    time.sleep(2)
    if game.reports('"next_screen":"MainMenu"') != home:
        sys.exit(f"A tap and the back key left more than the new best score: {game.last_screens()}.")
    ask_to_close(window)
    if game.process.wait(PATIENCE) != 0:
        sys.exit(f"The game ended with {game.process.returncode}.")


def decline_sign_in(game):
    """The stand-in's sign-in notice is declined by the back key, which cancels the sign-in: nothing is linked. Its OK
    then signs in."""
    game.until("bootstrap_completed")
    window, click = open_window()
    time.sleep(1)
    click(30, 68)  # Settings
    time.sleep(2)
    # Slowly, and held still before the release, so that the list does not coast on: the Play Games row comes up.
    steps = [word for y in range(399, 173, -25) for word in ("mousemove", "--window", window, 342, y, "sleep", 0.04)]
    xdotool("mousemove", "--window", window, 342, 424, "mousedown", 1, *steps, "sleep", 0.5, "mouseup", 1, "sleep", 1.5)
    click(240, 434)  # Play Games
    time.sleep(3)
    xdotool("key", "Escape")
    game.until('"status":"linking_failed"')
    if game.reports('"status":"account_linked"'):
        sys.exit("The back key on the stand-in's sign-in notice signed in.")
    time.sleep(2)
    click(240, 434)
    time.sleep(3)
    click(308, 362)  # OK
    game.until('"status":"account_linked"')
    ask_to_close(window)
    if game.process.wait(PATIENCE) != 0:
        sys.exit(f"The game ended with {game.process.returncode}.")


def saved(folder, model):
    path = folder / "profile" / model
    return json.loads(json.loads(path.read_text())["data"]) if path.exists() else {}


def check_the_close_counted(game, folder, runs_before):
    """The run that the window's close cut off counts whole, as those that ended before it."""
    stats = saved(folder, "user_stats.json")
    started = game.reports('"event":"game_started"')
    if stats.get("totalRuns", 0) - runs_before != started:
        sys.exit(f"{started} runs were played and {stats.get('totalRuns', 0) - runs_before} counted.")
    finished = [json.loads(line) for line in game.events.read_text().splitlines() if '"event":"run_finished"' in line]
    closed = finished[-1]["parameters"]
    if closed["end_reason"] != "Quit" or stats.get("highscore", 0) < closed["score"]:
        sys.exit(f"The best score is {stats.get('highscore')} after a run closed with {closed}.")


def main():
    program, drive = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as name:
        # The desktop's opener of web pages, which the game must call with the address alone.
        opener = Path(name) / "bin" / "xdg-open"
        opener.parent.mkdir()
        opener.write_text(f'#!/bin/sh\necho "$#|$1" >> {Path(name) / "opened"}\n')
        opener.chmod(0o755)
        game = Game(program, Path(name) / "new", f"{opener.parent}:{os.environ['PATH']}")
        try:
            meet(game, Path(name) / "opened")
        finally:
            game.process.kill()

        def script(lines, folder=name):
            now = datetime.now(timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
            subprocess.run([drive, "--data-dir", folder, "--date", now, "-"], input=lines, text=True, check=True)

        def played(folder, plays):
            """The game on that data folder, once the player has done that with it; it is not left running."""
            game = Game(program, folder)
            try:
                plays(game)
            finally:
                game.process.kill()
            return game

        for folder, plays in ((Path(name) / "boxes", press_once), (Path(name) / "sign_in", decline_sign_in)):
            script("skip-tutorial\n", folder)
            played(folder, plays)

        for _ in range(int(sys.argv[3]) if len(sys.argv) > 3 else 1):
            script("skip-tutorial\n")
            runs_before = saved(Path(name), "user_stats.json").get("totalRuns", 0)
            check_the_close_counted(played(Path(name), play), Path(name), runs_before)
            script("wait-for 020_MainMenu\n")


main()
