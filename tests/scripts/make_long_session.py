#!/usr/bin/env python3
"""Writes long_session.keys (popgraph) and long_session_popprint.keys: 200
projections in a row through every menu of the country choice, both
mortalities, both objectives, both pyramids, pauses with crises, new
durations and pyramid types, prolongations and speed changes. Deterministic
(fixed seed); run it again after changing it and commit both outputs."""

import random
import sys
from pathlib import Path

PROJECTIONS = 200
HOLD = "<Polls 1000000>"  # keeps the next keys from the run's pause checks

# Country menus: (first, count) as the catalogue is grouped.
REGION_ALONE = {1: 1, 2: 2, 3: 3, 9: 182}          # region row -> code
REGION_LISTS = {5: (61, 35), 7: (141, 32), 8: (173, 9), 10: (183, 2)}
SUB_A = {2: (5, 17), 3: (22, 9), 4: (31, 7), 5: (38, 6), 6: (44, 17)}  # after region row 4
SUB_B = {2: (97, 8), 3: (105, 11), 4: (116, 9), 5: (125, 16)}          # after region row 6


def down(n):
    return "<Down>" * n


def pick_in_list(rng, first, count):
    """Keys choosing one country of a country menu, and its code."""
    if count <= 9:
        n = rng.randint(1, count)
        return down(n - 1) + "<Enter>", first + n - 1
    h = count // 2
    odd = count % 2 == 1
    column = rng.randint(1, 2)
    if column == 1:
        n = rng.randint(1, h + 1 if odd else h)
        code = first + n - 1
    else:
        n = rng.randint(1, h)
        code = first + (h + 1 if odd else h) + n - 1
    # Reach the cell both ways now and then: Up wraps round from row 1.
    rows = h + 1
    moves = "<Right>" * (column - 1)
    if rng.random() < 0.3:
        moves += "<Up>" * ((1 - n) % rows)
    else:
        moves += down(n - 1)
    if rng.random() < 0.2:
        moves = "<Home>" + moves
    return moves + "<Enter>", code


def pick_country(rng):
    kind = rng.choice(["alone", "list", "subA", "subB", "head"])
    if kind == "alone":
        row = rng.choice(list(REGION_ALONE))
        return down(row - 1) + "<Enter>", REGION_ALONE[row]
    if kind == "list":
        row = rng.choice(list(REGION_LISTS))
        keys, code = pick_in_list(rng, *REGION_LISTS[row])
        return down(row - 1) + "<Enter>" + keys, code
    if kind == "head":
        row, code = rng.choice([(4, 4), (6, 96)])
        return down(row - 1) + "<Enter><Enter>", code
    region, table = (4, SUB_A) if kind == "subA" else (6, SUB_B)
    sub = rng.choice(list(table))
    keys, code = pick_in_list(rng, *table[sub])
    return down(region - 1) + "<Enter>" + down(sub - 1) + "<Enter>" + keys, code


def graph_choice(rng):
    """Keys of the three graph menus (never the pick 3 then 5)."""
    p1 = rng.randint(1, 5)
    keys = down(p1 - 1) + "<Enter>"
    if p1 == 5:
        return keys
    p2 = rng.randint(p1 + 1, 5)
    if p1 == 3 and p2 == 5:
        p2 = 4
    keys += down(p2 - p1 - 1) + "<Enter>"
    if p2 == 5:
        return keys
    p3 = rng.randint(p2 + 1, 5)
    return keys + down(p3 - p2 - 1) + "<Enter>"


def scenario(rng, popprint):
    """Keys of one pass of the scenario dialogue, and the duration it sets."""
    duration = rng.choice([None, 5, 10, 20, 35, 52, 75, 100])
    keys = ("<Enter>" if duration is None else f"{duration}<Enter>")
    duration = duration or 50
    if rng.random() < 0.5:
        keys += rng.choice(["v", "V"]) + "<Enter>"
        final = rng.choice(["20", "45.5", "70,5", "80", "99"] + ([] if popprint else [""]))
        keys += final + "<Enter>"
        transition = rng.choice([None, 5, duration // 2 // 5 * 5 or 5, duration])
        keys += "<Enter>" if transition is None else f"{transition}<Enter>"
    else:
        keys += rng.choice(["", "c", "C"]) + "<Enter>"
    if rng.random() < 0.5:
        keys += rng.choice(["", "f", "F"]) + "<Enter>"
        keys += rng.choice(["0", "1.3", "2,1", "6", "10"] + ([] if popprint else [""])) + "<Enter>"
    else:
        keys += rng.choice(["t", "T"]) + "<Enter>"
        keys += rng.choice(["-2", "0", "1.5", "4"] + ([] if popprint else [""])) + "<Enter>"
    transition = rng.choice([None, 5, duration])
    keys += "<Enter>" if transition is None else f"{transition}<Enter>"
    keys += rng.choice(["", "r", "p", "R"]) + "<Enter>"
    return keys, duration


def pause(rng, popprint):
    """Keys of one pause dialogue that goes on with the run, and a new
    duration if it sets one (0: none)."""
    keys = "x"  # the key that interrupts, thrown away
    choice = rng.choice(["continue", "crisis", "duration", "pyramid", "nothing", "other"])
    if choice == "continue":
        return keys + "o", 0
    keys += "n" + rng.choice(["o", "n"])  # not continue; overlay or not
    if popprint:
        keys += "n"  # no screen copy
    if choice == "nothing":
        return keys + "nn", 0  # no change, do not end
    keys += "o"
    if choice == "crisis":
        values = [rng.choice(["", "0", "10", "25,5", "50", "100"]) for _ in range(3)]
        if values[0] == "100" and values[1] == "100":
            values[1] = "50"  # keep some population
        return keys + "c" + "".join(v + "<Enter>" for v in values), 0
    if choice == "duration":
        new = rng.choice([15, 40, 60, 80])
        return keys + f"d{new}<Enter>", new
    if choice == "pyramid":
        return keys + "p" + rng.choice(["r", "p", ""]) + "<Enter>", 0
    return keys + "z", 0  # an option key that is none


def projection(rng, popprint, first, last):
    keys = ""
    _, code = None, None
    country, code = pick_country(rng)
    keys += country
    if not popprint:
        if rng.random() < 0.25:
            keys += "o" + graph_choice(rng)
        else:
            keys += rng.choice(["n", "<Enter>"])
    dialogue, duration = scenario(rng, popprint)
    if not popprint and rng.random() < 0.15:
        # Not satisfied: every question again.
        keys += dialogue + "n"
        dialogue, duration = scenario(rng, popprint)
    keys += dialogue
    if not popprint:
        keys += "<Enter>"  # satisfied

    elapsed = 0
    polls = 0
    pause_at = rng.randint(1, duration // 5 + 1) if rng.random() < 0.6 else 0
    extras_left = 1 if rng.random() < 0.4 else 0
    while True:
        # The periods of the run (or of its prolongation).
        if pause_at and elapsed <= duration:
            hold = pause_at - polls - 1
            periods_left = (duration - elapsed) // 5 + 1
            if 0 <= hold < periods_left:
                pause_keys, new_duration = pause(rng, popprint)
                keys += (f"<Polls {hold}>" if hold else "") + pause_keys
                # Periods up to the pause, then the new duration from its step on.
                elapsed += 5 * (hold + 1)
                polls += hold + 1
                if new_duration:
                    duration = new_duration
                pause_at = 0
        while elapsed <= duration:
            elapsed += 5
            polls += 1
        keys += HOLD
        keys += rng.choice(["o", "n"])  # overlay
        if extras_left:
            extras_left -= 1
            extra = rng.choice([5, 10, 0, -5])
            keys += f"o{extra}<Enter>"
            duration += extra
            if elapsed <= duration:
                continue  # the run goes on: the next questions are held again
        else:
            keys += "n"
        break
    if popprint:
        keys += "n"  # no print request (it would go to a real print queue)
    elif rng.random() < 0.3:
        keys += "o" + rng.choice(["a", "r", "A", ""]) + "<Enter>"
    else:
        keys += "n"
    keys += "n" if last else "o"
    return keys, code, polls


def write(path, popprint, seed, projections=PROJECTIONS):
    rng = random.Random(seed)
    lines = [
        f"# {projections} projections of {'popprint' if popprint else 'popgraph'} in a row,"
        " written by make_long_session.py.",
        "# Title screen:",
        "x",
    ]
    codes = set()
    total_polls = 0
    for i in range(projections):
        keys, code, polls = projection(rng, popprint, i == 0, i == projections - 1)
        codes.add(code)
        total_polls += polls
        lines.append(f"# projection {i + 1}: country {code}")
        lines.append(keys)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{path.name}: {projections} projections, {len(codes)} countries, "
          f"{total_polls} periods", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) == 4:
        # make_long_session.py popgraph|popprint PROJECTIONS OUT: a script of
        # another length, for a one-off measurement.
        write(Path(sys.argv[3]), sys.argv[1] == "popprint", 1990, int(sys.argv[2]))
        sys.exit(0)
    here = Path(__file__).resolve().parent
    write(here / "long_session.keys", popprint=False, seed=1990)
    write(here / "long_session_popprint.keys", popprint=True, seed=2020)
