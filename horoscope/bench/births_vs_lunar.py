#!/usr/bin/python3
"""A table of 10,000 births charted by horoscope in one run, beside lunar-javascript computing
the same figures for the same births in one node process.

    births_vs_lunar.py BUILD_DIR [SCRATCH_DIR]

The births (a seeded draw over 1902 to 2099, every hour and minute, both sexes) go to
horoscope as CSV (`--births FILE --solar-terms`); each form is run five times and the
quickest whole run counts, start and output included. lunar-javascript computes, inside one
node process timed around its loop (node's own start left out), what each form holds that it
can compute: for the CSV the four pillars, their stems' ten gods, the animals, the luck's
direction and start; for the JSON also the Chinese date, the elements, the hidden stems and
their ten gods, the na yin and the luck pillars. Its quickest of three rounds counts. The
ratios are printed at the end.

lunar-javascript (npm) is installed into SCRATCH_DIR (default: $TMPDIR/horoscope-bench-lunar)
when it is not there yet; without node, or when it cannot be installed, the script says so and
exits 77.
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BIRTHS = 10000

NODE_SCRIPT = r"""
const {Solar} = require('lunar-javascript');
const births = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const full = process.argv[3] === 'json';
function chart([y, mo, d, h, mi, sex]) {
  const lunar = Solar.fromYmdHms(y, mo, d, h, mi, 0).getLunar();
  const e = lunar.getEightChar();
  const out = [e.getTime(), e.getDay(), e.getMonth(), e.getYear(),
               e.getTimeShiShenGan(), e.getDayShiShenGan(), e.getMonthShiShenGan(),
               e.getYearShiShenGan(), lunar.getYearShengXiao(), lunar.getMonthShengXiao(),
               lunar.getTimeShengXiao()];
  const yun = e.getYun(sex === 'm' ? 1 : 0);
  out.push(yun.isForward(), yun.getStartYear(), yun.getStartMonth(), yun.getStartDay());
  if (full) {
    out.push(lunar.getYear(), lunar.getMonth(), lunar.getDay(),
             e.getTimeWuXing(), e.getDayWuXing(), e.getMonthWuXing(), e.getYearWuXing(),
             e.getTimeHideGan(), e.getDayHideGan(), e.getMonthHideGan(), e.getYearHideGan(),
             e.getTimeShiShenZhi(), e.getDayShiShenZhi(), e.getMonthShiShenZhi(),
             e.getYearShiShenZhi(), e.getTimeNaYin(), e.getDayNaYin(), e.getMonthNaYin(),
             e.getYearNaYin());
    for (const decade of yun.getDaYun().slice(1, 9)) {
      out.push(decade.getGanZhi(), decade.getStartYear(), decade.getStartAge());
    }
  }
  return JSON.stringify(out);
}
let best = Infinity, bytes = 0;
for (let round = 0; round < 3; ++round) {
  const start = process.hrtime.bigint();
  bytes = 0;
  for (const birth of births) bytes += chart(birth).length;
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
}
console.log(JSON.stringify({ms: best, bytes: bytes}));
"""


def skip(why):
    print(f"births_vs_lunar: {why}: skipped")
    sys.exit(77)


def lunar_folder(scratch):
    if os.path.isdir(os.path.join(scratch, "node_modules", "lunar-javascript")):
        return scratch
    if not shutil.which("npm"):
        skip("lunar-javascript is not installed and there is no npm to install it")
    os.makedirs(scratch, exist_ok=True)
    run = subprocess.run(["npm", "install", "--prefix", scratch, "--no-audit", "--no-fund",
                          "lunar-javascript"], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        skip("npm could not install lunar-javascript: " + run.stderr.strip()[-300:])
    return scratch


def quickest(command, rounds, out=subprocess.DEVNULL):
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        done = subprocess.run(command, stdout=out, stderr=subprocess.PIPE, check=False)
        took = (time.perf_counter() - start) * 1000
        if done.returncode != 0:
            sys.exit(f"{command[0]} exited with {done.returncode}: {done.stderr[-500:]!r}")
        best = took if best is None else min(best, took)
    return best


def main():
    build = sys.argv[1]
    scratch = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        tempfile.gettempdir(), "horoscope-bench-lunar")
    if not shutil.which("node"):
        skip("node is not installed")
    folder = lunar_folder(scratch)
    program = os.path.join(build, "bin", "horoscope")
    draw = random.Random(36)
    births = []
    for _ in range(BIRTHS):
        year = draw.randint(1902, 2099)
        births.append([year, draw.randint(1, 12), draw.randint(1, 28), draw.randint(0, 23),
                       draw.randint(0, 59), draw.choice("mf")])
    with tempfile.TemporaryDirectory(prefix="horoscope-births-") as work:
        table = os.path.join(work, "births.csv")
        with open(table, "w", encoding="utf-8") as out:
            out.write("name,sex,born\n")
            for number, (y, mo, d, h, mi, sex) in enumerate(births):
                out.write(f"Querent {number},{sex},{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}\n")
        listed = os.path.join(work, "births.json")
        with open(listed, "w", encoding="utf-8") as out:
            json.dump(births, out)
        script = os.path.join(work, "lunar.js")
        with open(script, "w", encoding="utf-8") as out:
            out.write(NODE_SCRIPT)
        env = dict(os.environ, NODE_PATH=os.path.join(folder, "node_modules"))
        print(f"{BIRTHS} births, horoscope {program}, lunar-javascript in {folder}")
        for form in ("csv", "json"):
            ours = quickest([program, "--births", table, "--format", form, "--solar-terms"], 5)
            lunar = json.loads(subprocess.run(["node", script, listed, form], env=env,
                                              capture_output=True, text=True,
                                              check=True).stdout)["ms"]
            print(f"  {form:4}: horoscope {ours:7.1f} ms a run ({ours * 1000 / BIRTHS:5.2f} us a "
                  f"chart), lunar-javascript {lunar:8.1f} ms: {lunar / ours:6.0f} times as fast")


if __name__ == "__main__":
    main()
