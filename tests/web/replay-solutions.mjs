// SPDX-License-Identifier: MIT
// Replays every numbered level's recorded solution (assets/solutions/NAME.txt, scenes 2 to 41) in
// the web build's driver under node and in the native one, as tests/app/LevelSolutionsTest.cpp
// does: each replay must win its level, and the two dumps must agree but for floating-point
// digits past the fifth (the web's C library rounds some maths differently). The levels whose
// dumps are not identical are named. Runs JOBS replays at a time (default: the cores).
//   node replay-solutions.mjs NATIVE-EXE WEB-DRIVER.js [NAME...]
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const [nativeExe, webDriver, ...only] = process.argv.slice(2);
const kLevelFrames = 3600;
const kFirstNormalScene = 22;
// Numbers agree when they agree to the fifth digit: they differ by at most half a unit in the
// fifth significant place of the larger (numbers below 1 count as 1, so a rotation of a few
// hundred-thousandths of a degree near 0 agrees with another).
const kTolerance = 5e-5;

function activeOf(dump, p) {
  const o = dump.objects.find((o) => o.path === p);
  return o ? o.active : null;
}

// What keeps a replay from being a win, or "" when it is one (the native test's checks).
function whyNotWon(dump, level, scene) {
  if (dump.scene.name !== level) return `ended in the scene ${JSON.stringify(dump.scene.name)}`;
  if (activeOf(dump, "Level/CanvasController/PopVic") !== true) return "no victory popup";
  if (dump.state["OpenDoor.opdoor.openFire"] !== true) return "the door did not open";
  if (dump.state["KCblueText.Instance.keyOK"] !== true) return "diamonds left";
  const normal = scene >= kFirstNormalScene;
  const key = normal ? "saveNormalModeScence" : "saveEasyModeScence";
  const progress = normal ? scene + 80 : scene;
  if (dump.settings[key] !== progress) return `progress ${key} ${JSON.stringify(dump.settings[key])}`;
  const methods = dump.host.map((c) => c.method);
  if (JSON.stringify(methods) !== JSON.stringify(["ShowDie"])) return `other host calls: ${JSON.stringify(dump.host)}`;
  if (dump.timeScale !== 1) return "time stopped";
  return "";
}

// The first place where two dumps disagree beyond the tolerance ("" when nowhere), and whether
// they differ at all.
function compare(a, b, where = "") {
  if (typeof a === "number" && typeof b === "number") {
    if (a === b) return { far: "", any: false };
    const scale = Math.max(1, Math.abs(a), Math.abs(b));
    return { far: Math.abs(a - b) <= kTolerance * scale ? "" : `${where}: ${a} against ${b}`, any: true };
  }
  if (Array.isArray(a) !== Array.isArray(b) || typeof a !== typeof b || (a === null) !== (b === null))
    return { far: `${where}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`, any: true };
  if (typeof a !== "object" || a === null) return a === b ? { far: "", any: false } : { far: `${where}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`, any: true };
  const keys = Array.isArray(a) ? [...Array(Math.max(a.length, b.length)).keys()] : [...new Set([...Object.keys(a), ...Object.keys(b)])];
  let any = false;
  for (const k of keys) {
    const r = compare(a[k], b[k], `${where}/${k}`);
    if (r.far) return r;
    any ||= r.any;
  }
  return { far: "", any };
}

async function replay(command, args, scene, input, dumpFile) {
  await run(command, [...args, "--headless", "--assets", path.join(root, "assets"), "--scene", String(scene), "--frames", String(kLevelFrames),
    "--input", input, "--dump", dumpFile], { maxBuffer: 1 << 24 });
  return JSON.parse(readFileSync(dumpFile, "utf8"));
}

const list = JSON.parse(readFileSync(path.join(root, "assets/scenes.json"), "utf8")).filter((e) => e.index >= 2 && e.index <= 41 && (only.length === 0 || only.includes(e.name)));
const work = mkdtempSync(path.join(tmpdir(), "emberfrost-replays-"));

const results = [];
let next = 0;
async function worker() {
  while (next < list.length) {
    const { index, name } = list[next++];
    const input = path.join(root, "assets/solutions", `${name}.txt`);
    const result = { name, index, problem: "", differs: false };
    results.push(result);
    if (!existsSync(input)) {
      result.problem = `no solution ${input}`;
      continue;
    }
    try {
      const web = await replay(process.execPath, ["--no-experimental-fetch", webDriver], index, input, path.join(work, `${name}.web.json`));
      const native = await replay(nativeExe, [], index, input, path.join(work, `${name}.native.json`));
      result.problem = whyNotWon(web, name, index);
      const { far, any } = compare(web, native);
      result.differs = any;
      if (!result.problem && far) result.problem = `the dump differs from the native one at ${far}`;
    } catch (e) {
      result.problem = `the replay failed: ${String(e.stderr || e.message).trim().split("\n")[0]}`;
    }
  }
}
const jobs = Number(process.env.JOBS) || cpus().length;
await Promise.all([...Array(Math.min(jobs, list.length))].map(worker));
rmSync(work, { recursive: true, force: true });

results.sort((a, b) => a.index - b.index);
for (const r of results) console.log(`${r.name} (scene ${r.index}): ${r.problem || "won"}${r.differs && !r.problem ? " (floating-point digits past the fifth differ)" : ""}`);
const differing = results.filter((r) => r.differs).map((r) => r.name);
console.log(differing.length ? `dumps not identical to the native ones: ${differing.join(", ")}` : "every dump is identical to the native one");
const failed = results.filter((r) => r.problem).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exitCode = failed || results.length === 0 ? 1 : 0;
