#!/usr/bin/env bash
# A person's play in the window, recorded and replayed headless: under a virtual X server the mouse
# dives with random moves, collects once through a rewarded video and then plainly until the coins
# cover the longer line, buys it and closes the window. The recording, played by the driver on a fresh profile, must
# leave the same store (every key, the same bytes) and the same events (apart from their times).
#
#   replay_roundtrip.sh HOOKCASTER HEADLESS ASSETS OUT
set -euo pipefail
window="$1"
headless="$2"
assets="$3"
out="$4"
rm -rf "$out"
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ] || [ "${HC_REPLAY_INNER:-}" != 1 ]; then
  HC_REPLAY_INNER=1 exec xvfb-run -a -s "-screen 0 800x1100x24" bash "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
"$window" --assets "$assets" --store "$out/window.db" --seed 5 --renderer software --fast \
  --record "$out/session.scn" 2> "$out/window.log" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name Hookcaster | head -1)

# The mouse, from a small player that watches the profile to know when its clicks have landed: the
# window runs as fast as it draws, and that speed depends on the machine's load.
/usr/bin/python3 - "$wid" "$out/window.db" <<'PY'
import random, sqlite3, struct, subprocess, sys, time
wid, store = sys.argv[1], sys.argv[2]
random.seed(16)

def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)

def move(cx, cy):
    # Canvas points (origin at the centre, y up) to the 540 x 960 window's pixels.
    xdo("mousemove", "--window", wid, (cx + 540) // 2, (960 - cy) // 2)

def stored(key):
    try:
        db = sqlite3.connect("file:%s?mode=ro" % store, uri=True, timeout=5)
        row = db.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()
        db.close()
        return row[0] if row else None
    except sqlite3.Error:
        return None

def coins():
    # Floats are kept as their bits.
    bits = stored("jinbi")
    return struct.unpack("<f", struct.pack("<I", bits & 0xFFFFFFFF))[0] if bits is not None else 0.0

def dismiss_rating():
    # After the fourth collect the game asks for a rating over the menu; "Not now" closes it. Below
    # the prompt lies the sea, so the click does nothing once it is gone.
    if stored("berate") == 0:
        move(0, -288)
        xdo("click", "1")

def click_until(cx, cy, key, what, timeout=90, required=True):
    before = stored(key)
    deadline = time.time() + timeout
    while time.time() < deadline:
        if key != "jinbi":  # a press on the menu
            dismiss_rating()
        move(cx, cy)
        xdo("click", "1")
        for _ in range(20):
            time.sleep(0.1)
            if stored(key) != before:
                return
    if required:
        sys.exit("the window never took the click on %s (%.0f coins)" % (what, coins()))

def steer():
    move(0, -200)
    xdo("mousedown", "1")
    for _ in range(25):
        move(random.randrange(-500, 500), -200)
        time.sleep(0.1)
    xdo("mouseup", "1")

time.sleep(1)
click_until(0, -780, "stage", "GO FISHING")
steer()
click_until(0, -455, "jinbi", "the video collect")  # the advert runs out by itself and pays
# Plain dives until the coins cover the 40 m line (720), however the steering went: on a loaded
# machine the window draws fewer frames while the mouse sweeps, and a dive may catch little.
for _ in range(20):
    click_until(0, -780, "stage", "GO FISHING")
    steer()
    # A dive that caught nothing collects nothing, and the coins cannot tell the click landed: after
    # a few tries the next GO FISHING, which only a closed panel lets through, is the proof.
    click_until(0, -320, "jinbi", "the plain collect", timeout=12, required=False)
    if coins() >= 720:
        break
time.sleep(0.5)
click_until(-300, -560, "linedistance", "the longer line")
time.sleep(0.5)
# The window closes on the key's press; the key's release may then find it gone, which xdotool reports.
subprocess.run(["xdotool", "key", "--window", wid, "Escape"], check=False)
PY
wait "$pid"

"$headless" --assets "$assets" --store "$out/replay.db" --script "$out/session.scn" > "$out/replay.jsonl"

/usr/bin/python3 - "$out" <<'PY'
import json, os, sqlite3, sys
out = sys.argv[1]

def rows(name):
    db = sqlite3.connect(os.path.join(out, name))
    return {k: (t, v) for k, t, v in db.execute("SELECT key, type, value FROM kv")}

def events(name):
    path = os.path.join(out, name)
    lines = [json.loads(l) for l in open(path)] if os.path.exists(path) else []
    for e in lines:
        # When it was written and the run that wrote it are the log's own, not the game's.
        e.pop("time", None)
        e.pop("launch", None)
    return lines

window, replay = rows("window.db"), rows("replay.db")
assert window == replay, "stores differ: " + str(
    {k: (window.get(k), replay.get(k)) for k in set(window) | set(replay) if window.get(k) != replay.get(k)})
we, re_ = events("window.events.jsonl"), events("replay.events.jsonl")
assert we == re_, "event logs differ (%d against %d events)" % (len(we), len(re_))

def value(key):
    return window[key][1] if key in window else None
assert value("stage") >= 2, "expected two dives or more, found stage %r" % value("stage")
assert value("linedistance") == 40, "the line was not bought: %r" % value("linedistance")
served = [e for e in we if e.get("kind") == "AdServed"]
assert served, "no rewarded video was served"
print("same store (%d keys) and %d events; %d dives, a video, the 40 m line" % (len(window), len(we), value("stage")))
PY
