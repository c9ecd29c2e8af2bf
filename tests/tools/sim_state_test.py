"""plimberstone-sim's positions in play (--state) and what its play lines print of each shot.

Usage: sim_state_test.py SIM TESTS_DATA DESIGNS WORK_DIR

Every resting position that a scripted frame passes through, written back as a state, plays
its next strike to the same line (what a ball at rest carries into the next shot included);
play prints each shot's counters, first contact and balls as shot prints them; shot on a
nine-ball design strikes the design's cue ball; and states that cannot be read or cannot
happen stop the driver with one line and exit code 2.
"""
import json
import os
import subprocess
import sys

SIM, DATA, DESIGNS, WORK = sys.argv[1:5]
os.makedirs(WORK, exist_ok=True)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def run(args):
    p = subprocess.run([SIM] + args, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def write(name, text):
    path = os.path.join(WORK, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def play_lines(args):
    code, out, err = run(["play"] + args)
    assert code == 0, (args, err)
    return [json.loads(line) for line in out.splitlines()]


# The keys of a play line that the next shot starts from, as a state gives them; the seat
# to play is the line's "next".
STATE_KEYS = ["scores", "currentBreak", "ballOn", "groups", "targetGroups", "freeBall",
              "foulsInARow", "cueBallInHand", "pushoutAllowed", "pushoutClaimed", "afterPushout"]


def state_after(line):
    state = {k: line[k] for k in STATE_KEYS if k in line}
    state["shooter"] = line["next"]
    state["breakOff"] = False
    state["balls"] = line["balls"]
    return state


def script_lines(path):
    with open(path) as f:
        return f.read().split("\n")


# Each resting position of a frame, given as a state, plays its next strike as the frame did.
FRAMES = [
    (["--game", "short"], "short_snooker_frame.txt"),
    (["--game", "nineball", "--legs", "3"], "nine_ball_fouled_out.txt"),
    (["--game", "nineball", "--seed", "7", "--answer", "Can Take Pushout=yes"], "nine_ball_pushout.txt"),
]
for game, script in FRAMES:
    path = os.path.join(DATA, script)
    lines = play_lines(game + ["--strikes", path])
    shots = [l for l in lines if "shot" in l]
    text = script_lines(path)
    for before, after in zip(shots, shots[1:]):
        if before.get("boxes") and any(b["title"] == "Frame Over" for b in before["boxes"]):
            continue   # a new leg: its rack is the next position, not the balls of the line
        state = state_after(before)
        name = "%s_%d" % (script, before["shot"])
        state_file = write(name + ".json", json.dumps(state))
        # The script's lines after the one played, up to the next strike (a placement first).
        rest = write(name + ".txt", "\n".join(text[before["line"]:after["line"]]) + "\n")
        again = play_lines(game + ["--state", state_file, "--strikes", rest])
        got = dict(again[0])
        want = dict(after)
        for k in ("shot", "line"):
            got.pop(k), want.pop(k)
        check(got == want, "%s: the position after shot %d plays its next shot as the frame did:\n  %s\n  %s"
              % (script, before["shot"], json.dumps(got)[:600], json.dumps(want)[:600]))
        # shot, given the same position, plays the strike alike.
        words = text[after["line"] - 1].split()
        strike = ["--vx", words[0], "--vy", words[1]]
        if len(words) >= 4:
            strike += ["--side", words[2], "--follow", words[3]]
        if len(words) == 5:
            strike += ["--ball", words[4]]
        if not state["cueBallInHand"]:
            code, out, err = run(["shot"] + game[:2] + ["--state", state_file] + strike)
            one = json.loads(out)
            check(all(one[k] == after[k] for k in ("firstHit", "result", "counters", "potted")),
                  "%s: shot plays the strike after shot %d as play did" % (script, before["shot"]))

# What a position carries into the next shot beyond the places of the balls: the ball on,
# since the step of a wrong first contact ends at once (the cue ball's friction and the balls
# after it wait for the next step), and a ball's flag of a contact that friction has not yet
# damped. Either changes where the same strike leaves the balls.
at_blue = ["--set", "1:60000,25000", "--vx", "-60000", "--vy", "0"]
code, on_red, err = run(["shot", "--game", "full"] + at_blue)
code, on_colour, err = run(["shot", "--game", "full", "--state", write("any_colour.json", '{"ballOn":[-33,-32]}')]
                           + at_blue)
check(json.loads(on_red)["balls"] != json.loads(on_colour)["balls"],
      "the same strike at the blue leaves the balls otherwise on a red and on a colour")
strike = write("break_off.txt", "-300000 14000\n")
plain = play_lines(["--game", "short", "--strikes", strike])[0]
flagged = play_lines(["--game", "short", "--state", write("flag.json", '{"balls":[{"i":1,"justCollided":true}]}'),
                      "--strikes", strike])[0]
check(plain["balls"] != flagged["balls"], "a cue ball carrying the contact flag plays the same strike otherwise")

# play prints each shot as shot prints it: the same strike from the same rack has the same
# counters, first contact, result and pots.
first = play_lines(["--game", "full", "--strikes", write("one.txt", "-300000 14000\n")])[0]
code, out, err = run(["shot", "--game", "full", "--vx", "-300000", "--vy", "14000"])
shot = json.loads(out)
for k in ("firstHit", "result", "counters", "potted"):
    check(first[k] == shot[k], "play and shot agree on %s: %s, %s" % (k, first[k], shot[k]))
check(set(first["balls"][0]) == set(shot["balls"][0]), "play and shot print the balls alike")

# The ball on is printed for snooker only.
check("ballOn" in first, "a snooker line has ballOn")
for game, script in (("pool", "-300000 0\n"), ("nineball", "place 80000 21000\n-300000 0\n")):
    line = play_lines(["--game", game, "--strikes", write("open.txt", script)])[0]
    check("ballOn" not in line and "groups" in line, "a %s line leaves out ballOn" % game)

# A pot put back is reported with its place: the pink potted as a foul with a red on, from
# near a corner pocket, goes back on its spot.
code, out, err = run(["shot", "--game", "short", "--vx", "0", "--vy", "0"])
pink = json.loads(out)["balls"][15]
respot_state = write("respot.json", json.dumps(
    {"balls": [{"i": 1, "x": 8000, "y": 8000}, {"i": 16, "x": 5000, "y": 5000}]}))
line = play_lines(["--game", "short", "--state", respot_state,
                   "--strikes", write("pink.txt", "-60000 -60000\n")])[0]
check(line["potted"] == [16] and line["respotted"] == [{"i": 16, "x": pink["x"], "y": pink["y"]}]
      and line["balls"][15]["x"] == pink["x"],
      "the pink potted as a foul is put back on its spot: %s %s" % (line["potted"], line["respotted"]))

# shot --state: on a colour after a red, the strike at the blue is fair.
blue_on = write("blue_on.json", '{"ballOn":[-33,-32]}')
for state, foul in ((None, True), (blue_on, False)):
    args = ["shot", "--game", "full", "--set", "1:60000,25000", "--vx", "-60000", "--vy", "0"]
    code, out, err = run(args + (["--state", state] if state else []))
    r = json.loads(out)
    check(r["firstHit"] == 20 and r["foul"] == foul and r["result"] == (5 if foul else 0),
          "the strike at the blue with state %s: foul %s, result %s" % (state, r["foul"], r["result"]))

# shot --design on a nine-ball design strikes the cue ball where the design puts it.
design = os.path.join(DESIGNS, "nine_centre.tdf")
code, out, err = run(["shot", "--design", design, "--vx", "0", "--vy", "0"])
cue, two = json.loads(out)["balls"][0:2]
dx, dy = two["x"] - cue["x"], two["y"] - cue["y"]
toward = ["--vx", str(round(150000 * dx / (dx * dx + dy * dy) ** 0.5)), "--vy", str(round(150000 * dy / (dx * dx + dy * dy) ** 0.5))]
code, plain, err = run(["shot", "--design", design] + toward)
code, placed, err = run(["shot", "--design", design, "--set", "1:%d,%d" % (cue["x"], cue["y"])] + toward)
check(plain == placed and json.loads(plain)["firstHit"] == 2 and (cue["x"], cue["y"]) != (76000, 21000),
      "shot on the nine-ball design strikes from the design's cue ball:\n  %s\n  %s" % (plain[:300], placed[:300]))

# States that cannot be read or cannot happen: one line, exit code 2.
BAD = [
    ("short", "{"),
    ("short", "[1, 2]"),
    ("short", '{"sooter": 1}'),
    ("short", '{"shooter": 3}'),
    ("short", '{"shooter": 1.5}'),
    ("short", '{"shooter": 1E999}'),
    ("short", '{"scores": [1]}'),
    ("short", '{"scores": [-1, 0]}'),
    ("short", '{"scores": [18446744073709551615, 0]}'),
    ("short", '{"currentBreak": true}'),
    ("short", '{"ballOn": [5, -32]}'),              # a red as the ball on
    ("short", '{"ballOn": [0, -32]}'),              # nothing on for the shooter
    ("short", '{"ballOn": [12, -32]}'),             # a colour while reds are left
    ("short", '{"off": [12]}'),                     # a colour down with reds left
    ("short", '{"off": [2,3,4,5,6,7,8,9,10,11,13]}'),   # green down, yellow up
    ("short", '{"off": [2, 2]}'),
    ("short", '{"off": [99]}'),
    ("short", '{"off": [1], "cueBallInHand": false}'),
    ("short", '{"off": [2], "breakOff": true}'),
    ("short", '{"groups": [2, 3]}'),
    ("short", '{"freeBall": true}'),
    ("short", '{"foulsInARow": [1, 0]}'),
    ("short", '{"pushoutAllowed": true}'),
    ("short", '{"balls": [{"x": 1}]}'),
    ("short", '{"balls": [{"i": 1, "vx": 5}]}'),
    ("short", '{"balls": [{"i": 1, "x": -5}]}'),
    ("short", '{"balls": [{"i": 1, "spin": 5}]}'),
    ("short", '{"balls": [{"i": 2, "onTable": true}], "off": [2]}'),
    ("short", '{"balls": [{"i": 1, "sideSpin": 40000}]}'),
    ("short", '{"\\n": 1}'),
    ("pool", '{"ballOn": [-32, -32]}'),
    ("pool", '{"groups": [2, 2]}'),
    ("pool", '{"groups": [2, 3], "targetGroups": [4, 3]}'),
    ("pool", '{"groups": [2, 3], "targetGroups": [0, 3]}'),
    ("pool", '{"off": [9]}'),
    ("nineball", '{"off": [10]}'),
    ("nineball", '{"foulsInARow": [3, 0]}'),
    ("nineball", '{"scores": [3, 0]}'),                 # won the match of 5
    ("nineball", '{"pushoutAllowed": true, "afterPushout": true}'),
    ("nineball", '{"breakOff": true, "pushoutClaimed": true}'),
]
for n, (game, text) in enumerate(BAD, 1):
    state_file = write("bad_%d.json" % n, text)
    for args in (["play", "--game", game, "--state", state_file, "--strikes", write("none.txt", "")],
                 ["shot", "--game", game, "--state", state_file, "--vx", "1", "--vy", "1"]):
        code, out, err = run(args)
        check(code == 2 and len(err.splitlines()) == 1 and state_file in err,
              "state %r in %s %s: exit %d, %r" % (text, args[0], game, code, err))
code, out, err = run(["play", "--game", "short", "--state", os.path.join(WORK, "missing.json"),
                      "--strikes", write("none.txt", "")])
check(code == 2 and "cannot read" in err, "a state file that cannot be read: %r" % err)

sys.exit(1 if failures else 0)
