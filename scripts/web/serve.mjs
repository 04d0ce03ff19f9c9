// SPDX-License-Identifier: MIT
// Serves a folder over HTTP on 127.0.0.1, gzipped where the browser takes it (as a web host
// would), with the types a browser needs for the game (application/wasm for streaming
// compilation, the manifest's own type).
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free port; the address is printed)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import path from "node:path";

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8086);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
};
const compressed = new Map();  // the gzipped files, made once

/// Starts the server; its `bytesSent` counts every byte of the responses (headers and bodies),
/// what a first visit costs.
export function startServer(folder = root, listenPort = port) {
  const server = createServer(async (req, res) => {
    const count = (n) => (server.bytesSent += n);
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || req.method !== "GET") {
      res.writeHead(req.method !== "GET" ? 405 : 403).end();
      return;
    }
    let body, stamp;
    try {
      stamp = (await stat(file)).mtimeMs;
      body = await readFile(file);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    // A browser may keep a file but asks each time whether it is still the same (the service
    // worker's own copies are what play offline).
    const etag = `"${body.length.toString(16)}-${Math.floor(stamp).toString(16)}"`;
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache", ETag: etag };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers).end();
      count(200);
      return;
    }
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      if (compressed.get(file)?.stamp !== stamp) compressed.set(file, { stamp, gz: gzipSync(body, { level: 9 }) });
      body = compressed.get(file).gz;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers).end(body);
    count(body.length + 300);  // the body and about as much as its headers take
  });
  server.bytesSent = 0;
  return new Promise((resolve) => server.listen(listenPort, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer();
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
}
