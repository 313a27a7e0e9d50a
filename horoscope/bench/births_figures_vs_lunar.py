#!/usr/bin/python3
"""The figures of a table of births by the solar terms beside those lunar-javascript computes
for the same births, each difference told by its known cause.

    births_figures_vs_lunar.py BUILD_DIR [BIRTHS [SEED [SCRATCH_DIR]]]

A seeded draw of BIRTHS births (default 5,000) over 1902 to 2099 goes to horoscope as CSV
(`--births - --solar-terms`, then with `--day-starts-at-23`, beside lunar-javascript's sect 2
and sect 1); its CSV and JSON Lines are read back and set beside lunar-javascript's eight
characters, ten gods of the stems, the luck's direction, start and eight decades. The causes
of the differences this program knows and keeps:

- a birth within 15 minutes of a jie term: horoscope compares the term's instant to the minute,
  and before 1929 in Beijing mean solar time (UTC+7:45:40), where lunar-javascript counts
  UTC+8 to the second; the year or month pillar and all that follows from it may differ;
- the luck's start one double hour (10 days) apart, or two where two causes meet, where one
  end of the count is at 23:00 to 23:59 (lunar-javascript counts it as the Pig hour of its
  date, horoscope as the Rat hour that begins the next), before 1929 (the term in Beijing mean
  time), or where the term falls in the last minute before a double hour begins (horoscope's
  table rounds it to the minute);
- the age of a decade: lunar-javascript gives the nominal age (one at birth), horoscope the
  whole years since the birth, one or two less.

Any other difference is printed with its birth and the script exits 1. lunar-javascript (npm)
is installed into SCRATCH_DIR as births_vs_lunar.py does; without node it exits 77.
"""

import collections
import csv
import datetime
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

from births_vs_lunar import lunar_folder, skip

NODE_SCRIPT = r"""
const {Solar, LunarUtil} = require('lunar-javascript');
const births = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const sect = +process.argv[3];
const GODS = {'比肩': 'Friend', '劫财': 'Rob Wealth', '食神': 'Eating God',
              '伤官': 'Hurting Officer', '偏财': 'Indirect Wealth', '正财': 'Direct Wealth',
              '七杀': 'Seven Killings', '正官': 'Direct Officer', '偏印': 'Indirect Resource',
              '正印': 'Direct Resource', '日主': 'Day Master'};
const out = births.map(([y, mo, d, h, mi, sex]) => {
  const lunar = Solar.fromYmdHms(y, mo, d, h, mi, 0).getLunar();
  const e = lunar.getEightChar();
  e.setSect(sect);
  const yun = e.getYun(sex === 'm' ? 1 : 0, 1);
  return {
    pillars: [e.getTime(), e.getDay(), e.getMonth(), e.getYear()].map(
        gz => [LunarUtil.GAN.indexOf(gz[0]), LunarUtil.ZHI.indexOf(gz[1])]),
    gods: [e.getTimeShiShenGan(), e.getDayShiShenGan(), e.getMonthShiShenGan(),
           e.getYearShiShenGan()].map(g => GODS[g]),
    prev: lunar.getPrevJie().getSolar().toYmdHms(),
    next: lunar.getNextJie().getSolar().toYmdHms(),
    forward: yun.isForward(),
    start: [yun.getStartYear(), yun.getStartMonth(), yun.getStartDay()],
    decades: yun.getDaYun().slice(1, 9).map(x => [x.getGanZhi(), x.getStartYear(),
                                                  x.getStartAge()]),
  };
});
console.log(JSON.stringify(out));
"""

PILLARS = ("hour", "day", "month", "year")


def minutes(text):
    """Minutes from an epoch of a local "YYYY-MM-DD HH:MM:SS", to the second as a fraction."""
    t = datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")
    return (t - datetime.datetime(1900, 1, 1)).total_seconds() / 60


def causes_of(birth, ours, decades, peer):
    """The differences of one birth: a list of (what, cause), cause None when unknown."""
    y, mo, d, h, mi, _ = birth
    at = minutes(f"{y:04d}-{mo:02d}-{d:02d} {h:02d}:{mi:02d}:00")
    near_term = min(abs(at - minutes(peer["prev"])), abs(at - minutes(peer["next"]))) < 15
    found = []

    def differ(what, cause):
        found.append((what, cause))

    pillars = [[int(ours[p + "_stem"]), int(ours[p + "_branch"])] for p in PILLARS]
    for p, mine, theirs in zip(PILLARS, pillars, peer["pillars"]):
        if mine != theirs:
            differ(p + " pillar", "jie term's minute" if near_term else None)
    for p, theirs in zip(PILLARS, peer["gods"]):
        if ours[p + "_ten_god"] != theirs:
            differ(p + " ten god", "jie term's minute" if near_term else None)
    if (ours["luck_direction"] == "forward") != peer["forward"]:
        differ("luck direction", "jie term's minute" if near_term else None)
    start = [int(ours[k]) for k in ("luck_start_years", "luck_start_months", "luck_start_days")]
    if start != peer["start"]:
        term = peer["next"] if peer["forward"] else peer["prev"]
        apart = abs((start[0] * 12 + start[1]) * 30 + start[2] -
                    (peer["start"][0] * 12 + peer["start"][1]) * 30 - peer["start"][2])
        term_hour, term_minute = int(term[11:13]), int(term[14:16])
        # Each of these moves one end of the count by a double hour; two may come together.
        known = [name for name, applies in (
            ("23:00 in the luck's count", h == 23 or term_hour == 23),
            ("Beijing mean time before 1929", y < 1929),
            ("term rounded into the next double hour", term_minute == 59 and term_hour % 2 == 0))
            if applies]
        cause = None
        if near_term:
            cause = "jie term's minute"
        elif apart in (10, 20) and len(known) >= apart // 10:
            cause = " and ".join(known) if apart == 20 else known[0]
        differ("luck start", cause)
    mine = [[x["stem_character"] + x["branch_character"], x["start_year"], x["age"]]
            for x in decades]
    if [x[0] for x in mine] != [x[0] for x in peer["decades"]]:
        differ("luck decades", "jie term's minute" if near_term else None)
    if [x[1] for x in mine] != [x[1] for x in peer["decades"]] and start == peer["start"]:
        differ("decades' years", "jie term's minute" if near_term else None)
    if any(theirs[2] - ours_[2] not in (1, 2) for ours_, theirs in zip(mine, peer["decades"])):
        differ("decades' ages", None)
    return found


def compare(program, births, table, folder, day_starts_at_23):
    extra = ["--day-starts-at-23"] if day_starts_at_23 else []
    run = [program, "--births", "-", "--solar-terms", *extra, "--format"]
    rows = list(csv.DictReader(io.StringIO(subprocess.run(
        run + ["csv"], input=table, capture_output=True, text=True, check=True).stdout)))
    lines = subprocess.run(run + ["json"], input=table, capture_output=True, text=True,
                           check=True).stdout.splitlines()
    charts = [json.loads(line) for line in lines]
    with tempfile.TemporaryDirectory(prefix="horoscope-figures-") as work:
        listed, script = os.path.join(work, "births.json"), os.path.join(work, "lunar.js")
        with open(listed, "w", encoding="utf-8") as out:
            json.dump(births, out)
        with open(script, "w", encoding="utf-8") as out:
            out.write(NODE_SCRIPT)
        env = dict(os.environ, NODE_PATH=os.path.join(folder, "node_modules"))
        peer = json.loads(subprocess.run(["node", script, listed, "1" if day_starts_at_23 else "2"],
                                         env=env, capture_output=True, text=True,
                                         check=True).stdout)
    causes, unknown = collections.Counter(), []
    births_differing = 0
    for birth, ours, chart, theirs in zip(births, rows, charts, peer):
        found = causes_of(birth, ours, chart["luck"]["pillars"], theirs)
        births_differing += any(what != "decades' ages" for what, _ in found)
        for what, cause in found:
            if cause is None:
                unknown.append((birth, what, theirs["prev"], theirs["next"]))
            elif what != "decades' ages":
                causes[cause] += 1
    rule = "--day-starts-at-23 (sect 1)" if day_starts_at_23 else "(sect 2)"
    print(f"  {rule}: {births_differing} of {len(births)} births differ beside the ages")
    for cause, count in causes.most_common():
        print(f"    {count:6} figures: {cause}")
    for birth, what, prev, nxt in unknown[:20]:
        print(f"    UNEXPLAINED {what}: {birth} (jie terms {prev}, {nxt})")
    return len(unknown)


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 36
    scratch = sys.argv[4] if len(sys.argv) > 4 else os.path.join(
        tempfile.gettempdir(), "horoscope-bench-lunar")
    if not shutil.which("node"):
        skip("node is not installed")
    folder = lunar_folder(scratch)
    program = os.path.join(build, "bin", "horoscope")
    draw = random.Random(seed)
    births = [[draw.randint(1902, 2099), draw.randint(1, 12), draw.randint(1, 28),
               draw.randint(0, 23), draw.randint(0, 59), draw.choice("mf")] for _ in range(count)]
    table = "name,sex,born\n" + "".join(f"Q{n},{s},{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}\n"
                                        for n, (y, mo, d, h, mi, s) in enumerate(births))
    print(f"{count} births (seed {seed}), horoscope {program}, lunar-javascript in {folder}")
    unknown = sum(compare(program, births, table, folder, late) for late in (False, True))
    sys.exit(1 if unknown else 0)


if __name__ == "__main__":
    main()
