// SPDX-License-Identifier: MIT
// The page around the game: the canvas, the loading and rotate covers, full screen and sound on
// the first touch, the service worker, and `window.emberfrost`, the page's handle on the game.
"use strict";

const canvas = document.getElementById("canvas");
const loading = document.getElementById("loading");

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    const m = /\((\d+)\/(\d+)\)/.exec(text || "");
    document.getElementById("status").textContent = m ? `Loading… ${Math.round((100 * m[1]) / m[2])}%` : "Loading…";
  },
  onGameStarted: () => {
    loading.hidden = true;
    // SDL sizes the canvas's pixels to its box on a resize: the box is the viewport's.
    window.dispatchEvent(new Event("resize"));
  },
  onFirstFrame: () => {
    window.emberfrostFirstFrame = performance.now();
  },
  onGameFailed: (line) => {
    document.getElementById("why").textContent = line;
    document.getElementById("failed").hidden = false;
    loading.hidden = true;
  },
};

// The page's handle on the game, for the page's own host and for tests.
window.emberfrost = {
  /// The game's state (the command line's --dump), as an object.
  dump: () => JSON.parse(Module.UTF8ToString(Module._emberfrost_dump())),
  /// Plays a recorded input file on scene `scene` for `frames` frames, `steps` to each frame.
  replay: (scene, text, frames, steps = 1) => Module.ccall("emberfrost_replay", "number", ["number", "string", "number", "number"], [scene, text, frames, steps]) === 1,
  replaying: () => Module._emberfrost_replaying() === 1,
  frames: () => Module._emberfrost_frames(),
  /// An answer of the page's host (RewardCallBack, setPolicy, …), through the game's gate.
  answer: (object, operation, argument = "") => Module.ccall("emberfrost_host_answer", null, ["string", "string", "string"], [object, operation, String(argument)]),
  /// How many times the saves were written to the browser's storage.
  savesWritten: () => Module.savesFlushes || 0,
};

// Browsers start sound suspended and go full screen only from a touch: the first touch (or key)
// does both. Full screen is asked for once; sound is resumed until it runs.
let askedFullScreen = false;
function onTouch() {
  if (!askedFullScreen) {
    askedFullScreen = true;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
  }
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state !== "running") audio.resume().catch(() => {});
}
for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, onTouch, { capture: true, passive: true });
canvas.addEventListener("contextmenu", (e) => e.preventDefault());

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline play: " + e)));
}
