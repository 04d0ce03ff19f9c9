// SPDX-License-Identifier: MIT
// The web site in Debian's Chromium, on a phone held sideways (844×390 CSS pixels at 3×, touch):
// the game is played with fingers, read back through the page's dump call (not from pixels),
// wins a level from its recorded solution fed through the page, and keeps its progress across a
// reload. Screenshots go to EF_WEB_SCREENSHOTS (default build/web/screenshots).
//   node --test tests/web/browser.test.mjs      (scripts/test-web.sh builds the site first)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "../../scripts/web/serve.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const site = process.env.EF_WEB_SITE || path.join(root, "build/web/site");
const shots = process.env.EF_WEB_SCREENSHOTS || path.join(root, "build/web/screenshots");
const phone = { width: 844, height: 390 };
let server, browser, context, page, url;

// A point of the game's 1280×720 reference screen in the page's CSS pixels: the game fits its
// screen into the canvas, which fills the viewport.
function at(x, y, view = phone) {
  const scale = Math.min(view.width / 1280, view.height / 720);
  return { x: (view.width - 1280 * scale) / 2 + x * scale, y: (view.height - 720 * scale) / 2 + y * scale };
}
// Where the scene files put the controls used here (reference pixels).
const kPlay = [604, 400], kEasy = [470, 400], kLevel1 = [340, 282], kRight = [310, 600], kJump = [1150, 590];

const dump = () => page.evaluate(() => window.emberfrost.dump());
const activeOf = (d, p) => d.objects.find((o) => o.path === p)?.active ?? null;
const iceOf = (d) => d.objects.find((o) => o.tag === "PlayerIce" && o.active);
async function until(what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump();
    if (check(d)) return d;
    if (Date.now() > end) assert.fail(`${what}: not within ${timeout} ms (scene ${d.scene.name}, frame ${d.frame})`);
    await page.waitForTimeout(100);
  }
}
async function tap([x, y]) {
  const p = at(x, y);
  await page.touchscreen.tap(p.x, p.y);
}
// The fingers on the touch screen, as the phone's browser gets them: every finger down is listed
// (each by its id); one left out has been lifted.
let cdp;
async function touch(type, points) {
  cdp ??= await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y, id]) => ({ ...at(x, y), id })) });
}
async function openSite() {
  await page.goto(url);
  await page.waitForFunction(() => window.emberfrostFirstFrame !== undefined, null, { timeout: 20000 });
}
// Plays a recorded solution through the page for as many frames as the native test gives it,
// several frames to each of the browser's, and waits for it to end.
async function replay(scene, solution, frames) {
  const text = readFileSync(path.join(root, "assets/solutions", solution), "utf8");
  assert.ok(await page.evaluate(([s, t, f]) => window.emberfrost.replay(s, t, f, 16), [scene, text, frames]), "the page took the replay");
  await page.waitForFunction(() => !window.emberfrost.replaying(), null, { timeout: 60000, polling: 100 });
  return dump();
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await startServer(site, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: process.env.EF_CHROMIUM || "/usr/bin/chromium", args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page = await context.newPage();
  page.on("pageerror", (e) => console.log(`page error: ${e.message}`));
  await openSite();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test("the splash page opens the menu", async () => {
  const d = await until("the menu", (d) => d.scene.name === "lv0");
  assert.deepEqual(d.scenes.map((s) => s.name), ["splash", "lv0"]);
  const canvas = await page.evaluate(() => [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]);
  assert.deepEqual(canvas, [844, 390, 844 * 3, 390 * 3], "the canvas fills the viewport at the screen's pixels");
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shots, "web-menu.png") });
});

test("the first tap goes full screen and starts the sound", async () => {
  // Headless Chromium lets sound start untouched; a phone's browser does not: suspended as there.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
  await tap([640, 690]);  // the foot of the menu, where nothing takes a tap
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true);
  await page.evaluate(() => document.exitFullscreen());
});

test("Play, easy, level 1 by touch, then a finger holds right and another jumps", async () => {
  await tap(kPlay);
  await until("the mode choice", (d) => activeOf(d, "Canvas/PopSLM") === true);
  await tap(kEasy);
  await until("the easy levels", (d) => activeOf(d, "Canvas/PopEasy") === true);
  await tap(kLevel1);
  let d = await until("level 1", (d) => d.scene.name === "easy-01");
  // The stand-in host's advert panel (the game asked for ShowStartGame) goes by itself; the
  // level then takes half a second to settle before it takes fingers.
  const gone = await until("the advert panel gone", (d) => !d.objects.some((o) => o.path.startsWith("DesktopHostOverlay")), 8000);
  d = await until("the level settled", (d) => d.frame >= gone.frame + 30);
  assert.equal(d.state["InputManager.fire"], false, "the ice character is steered");
  const start = iceOf(d).position;
  await touch("touchStart", [[...kRight, 1]]);
  await page.waitForTimeout(500);
  await touch("touchStart", [[...kRight, 1], [...kJump, 2]]);
  await page.waitForTimeout(120);
  await touch("touchMove", [[...kRight, 1]]);  // the jumping finger lifted
  let highest = -Infinity;
  for (let i = 0; i < 6; ++i) {
    highest = Math.max(highest, iceOf(await dump()).position[1]);
    await page.waitForTimeout(60);
  }
  await page.screenshot({ path: path.join(shots, "web-level.png") });
  await page.waitForTimeout(400);
  await touch("touchEnd", []);
  const end = iceOf(await dump()).position;
  assert.ok(end[0] > start[0] + 1, `the ice character ran right: x ${start[0]} -> ${end[0]}`);
  assert.ok(highest > start[1] + 0.5, `the ice character jumped: y ${start[1]} -> at most ${highest}`);
  d = await dump();
  assert.ok(d.log.includes("desktop host: ShowStartGame()"), "the level's start advert went to the stand-in host");
});

test("a fixture level is won by its recorded solution fed through the page", async () => {
  const d = await replay(100, "fixture-door.txt", 1500);
  assert.equal(d.scene.name, "fixture-door");
  assert.equal(activeOf(d, "Level/CanvasController/PopVic"), true, "the victory popup");
  assert.equal(d.state["OpenDoor.opdoor.openFire"], true, "the door opened");
  await page.screenshot({ path: path.join(shots, "web-fixture-won.png") });
});

test("a level won through the page keeps its progress across a reload", async () => {
  const writes = await page.evaluate(() => window.emberfrost.savesWritten());
  const d = await replay(2, "easy-01.txt", 3600);
  assert.equal(activeOf(d, "Level/CanvasController/PopVic"), true, "easy-01 won");
  assert.equal(d.settings.saveEasyModeScence, 2, "level 2 open");
  // Written through to IndexedDB right after the save, not on a timer.
  await page.waitForFunction((n) => window.emberfrost.savesWritten() > n, writes, { timeout: 5000 });
  await openSite();
  const after = await until("the menu again", (d) => d.scene.name === "lv0");
  assert.equal(after.settings.saveEasyModeScence, 2, "the progress came back from the browser's storage");
});

test("the page's own host takes the calls, and its answers pass the game's gate", async () => {
  await until("the menu", (d) => d.scene.name === "lv0" && activeOf(d, "Canvas/Main/BtnPolicy") === true);
  await page.evaluate(() => {
    window.hostCalls = [];
    window.emberfrostHost = { call: (method, args) => window.hostCalls.push([method, ...args]) };
  });
  await tap([754, 586]);  // the privacy button
  await page.waitForFunction(() => window.hostCalls.length > 0, null, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.hostCalls), [["Policy"]]);
  assert.equal(await page.evaluate(() => window.emberfrostOpened ?? null), null);
  // "-1" hides the entry; an operation outside the contract reaches nothing.
  await page.evaluate(() => window.emberfrost.answer("BtnPolicy", "setPolicy", "-1"));
  await page.evaluate(() => window.emberfrost.answer("Canvas", "Destroy", "now"));
  const d = await until("the privacy entry hidden", (d) => activeOf(d, "Canvas/Main/BtnPolicy") === false);
  assert.ok(d.log.some((l) => l.startsWith("host callback ignored: Canvas.Destroy")), "the gate refused the stray answer");
  assert.equal(activeOf(d, "Canvas"), true);
  await page.evaluate(() => delete window.emberfrostHost);
});

test("the back key on the main screen leaves the game running", async () => {
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  await page.keyboard.press("Escape");  // on the bare main screen: the game would quit
  const d = await until("the quit refused", (d) => d.log.includes("a page does not quit: the game goes on"), 5000);
  const frames = await page.evaluate(() => window.emberfrost.frames());
  await page.waitForTimeout(1000);
  assert.ok((await page.evaluate(() => window.emberfrost.frames())) > frames + 3, "frames go on");
  assert.equal(d.scene.name, "lv0");
});

test("held upright, the page asks for the phone to be turned", async () => {
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display), "flex");
  assert.match(await page.textContent("#rotate"), /Rotate your phone/);
  await page.screenshot({ path: path.join(shots, "web-rotate.png") });
  await page.setViewportSize(phone);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display), "none");
  // Turned back, the game's pixels follow the viewport again.
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [844 * 3, 390 * 3]);
});

test("after the first visit the game starts with no network", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  await context.setOffline(true);
  try {
    await openSite();
    await until("the menu, offline", (d) => d.scene.name === "lv0");
  } finally {
    await context.setOffline(false);
  }
});

test("a corrupt store is kept aside and the game starts from the defaults", async () => {
  await page.evaluate(() => new Promise((done) => {
    Module.FS.writeFile("/save/settings.json", "{ not json");
    Module.FS.syncfs(false, done);
  }));
  await openSite();
  const d = await until("the menu", (d) => d.scene.name === "lv0");
  assert.ok([undefined, 1].includes(d.settings.saveEasyModeScence), `the first level only, as on a first start (${d.settings.saveEasyModeScence})`);
  assert.ok(d.log.some((l) => l.startsWith("/save/settings.json: ") && l.includes("settings.json.corrupt-1")), "the warning names the file and where it went");
  assert.equal(await page.evaluate(() => Module.FS.readFile("/save/settings.json.corrupt-1", { encoding: "utf8" })), "{ not json", "nothing is lost");
});

