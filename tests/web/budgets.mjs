// SPDX-License-Identifier: MIT
// The web build's budgets (docs/performance.md), measured in Debian's headless Chromium on the
// phone viewport (844×390 at 3×) against the local server:
//   first visit   every byte the server sends until the game runs and the service worker has
//                 kept the site (gzip, as a web host sends it): at most 2.5 MB
//   first frame   navigation start to the game's first presented frame, a fresh browser each
//                 time (nothing cached): at most 500 ms
//   level frames  easy-01 played by its recorded solution, one frame to each of the browser's,
//                 in WebGL on SwiftShader: 60 frames a second (a still screen is drawn at 20)
// Prints the figures (medians of RUNS, default 5) as a table; with --check, exits 1 when the
// download budget is broken (the timings depend on the machine's load and are reported only).
import { chromium } from "playwright-core";
import { readFileSync } from "node:fs";
import path from "node:path";
import { startServer } from "../../scripts/web/serve.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const site = process.env.EF_WEB_SITE || path.join(root, "build/web/site");
const runs = Number(process.env.RUNS) || 5;
const check = process.argv.includes("--check");
const kBytesBudget = 2.5e6, kFirstFrameBudget = 500, kFps = 60;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await startServer(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.EF_CHROMIUM || "/usr/bin/chromium", args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const bytes = [], firstFrames = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(phone);  // a new profile: no HTTP cache, no service worker
  const page = await context.newPage();
  server.bytesSent = 0;
  await page.goto(url);
  await page.waitForFunction(() => window.emberfrostFirstFrame !== undefined, null, { timeout: 30000 });
  firstFrames.push(await page.evaluate(() => window.emberfrostFirstFrame));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || caches.keys().then((k) => k.length > 0), null, { timeout: 30000 });
  await page.waitForTimeout(500);
  bytes.push(server.bytesSent);
  await context.close();
}

// A level in play: frames the game ran over three windows of two seconds while its solution
// plays, and the main thread's time in each animation frame (the game's step: simulation,
// drawing, GL calls).
const context = await browser.newContext(phone);
await context.addInitScript(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.frameCosts = [];
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.frameCosts.push(performance.now() - start);
  });
});
const page = await context.newPage();
await page.goto(url);
await page.waitForFunction(() => window.emberfrostFirstFrame !== undefined, null, { timeout: 30000 });
const solution = readFileSync(path.join(root, "assets/solutions/easy-01.txt"), "utf8");
await page.evaluate((text) => window.emberfrost.replay(2, text, 3600, 1), solution);
await page.waitForTimeout(500);
await page.evaluate(() => (window.frameCosts.length = 0));
const rates = [];
for (let i = 0; i < 3; ++i) {
  const [f0, t0] = await page.evaluate(() => [window.emberfrost.frames(), performance.now()]);
  await page.waitForTimeout(2000);
  const [f1, t1] = await page.evaluate(() => [window.emberfrost.frames(), performance.now()]);
  rates.push(((f1 - f0) * 1000) / (t1 - t0));
}
const costs = (await page.evaluate(() => window.frameCosts)).sort((a, b) => a - b);
const scene = (await page.evaluate(() => window.emberfrost.dump())).scene.name;
await browser.close();
server.close();

const b = median(bytes), ff = median(firstFrames), fps = median(rates);
const row = (what, figure, budget, ok) => console.log(`| ${what} | ${figure} | ${budget} | ${ok ? "within" : "OVER"} |`);
console.log("| budget | measured | limit | |\n|---|---|---|---|");
row("first visit, bytes sent (gzip)", `${(b / 1e6).toFixed(2)} MB`, "2.5 MB", b <= kBytesBudget);
row("launch to first frame", `${ff.toFixed(0)} ms (runs: ${firstFrames.map((x) => x.toFixed(0)).join(", ")})`, "500 ms", ff <= kFirstFrameBudget);
row(`frames a second in ${scene}`, `${fps.toFixed(1)} (windows: ${rates.map((x) => x.toFixed(1)).join(", ")})`, "60", fps >= kFps - 2);
console.log(`| main thread a frame in ${scene} | median ${median(costs).toFixed(1)} ms, 95th percentile ${costs[Math.floor(costs.length * 0.95)].toFixed(1)} ms (${costs.length} frames) | 16.7 ms | ${costs[Math.floor(costs.length * 0.95)] <= 16.7 ? "within" : "OVER"} |`);
if (check && b > kBytesBudget) {
  console.error(`the first visit sends ${b} bytes, over the budget of ${kBytesBudget}`);
  process.exitCode = 1;
}
