// What the browser tests share: the loopback server for the build's files, headless Chromium,
// polling the page and reading where a control is (src/app/page_probe_web.cpp).
import { createServer } from 'http';
import { readFile } from 'fs/promises';
import { extname, join, normalize } from 'path';

export const kTimeoutMs = 90000;

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png' };

export function fail(message) {
  throw new Error(message);
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Serves the build folder on loopback; anything outside it is not found.
export function serve(root) {
  const server = createServer(async (req, res) => {
    const path = normalize(join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    try {
      if (!file.startsWith(root + '/')) throw new Error('outside');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// Debian's Chromium, headless, with WebGL 2 on the CPU.
export function launch(puppeteer) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium',
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A phone held in landscape: touch only, no mouse.
export const kPhone = { width: 1280, height: 720, hasTouch: true, isMobile: true,
                        isLandscape: true };

// Polls `probe` in the page until it returns a truthy value; fails naming `what` after the
// time-out.
export async function waitFor(page, what, probe, arg) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (Date.now() - start > kTimeoutMs) fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Evaluated in the page: the centre of a UI object in CSS pixels while a touch would reach it.
export function readControl(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const xy = Module._malloc(8);
  const name = Module._malloc(path.length * 4 + 1);
  stringToUTF8(path, name, path.length * 4 + 1);
  const state = Module._cwControlCentre(Module.cwGame, name, xy);
  const scale = Module.canvas.clientWidth / Module.canvas.width;
  const out = { state, x: HEAPF32[xy >> 2] * scale, y: HEAPF32[(xy >> 2) + 1] * scale };
  Module._free(xy);
  Module._free(name);
  return state === 1 ? out : null;
}
