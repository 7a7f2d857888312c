// The browser build played in headless Chromium with touches only: consent, main menu, level
// list, level 1's briefing, the truck driven from its on-screen pedal, pause and resume, then a
// reload that must find the player's progress kept. Where to touch is read off the running
// game (src/app/page_probe_web.cpp); every action is a touch. Screenshots of each step go to
// build-web/test-screens/; the timings measured on the way are printed.
//
// Usage: node tests/web/web_test.mjs BUILD_WEB_DIR NODE_MODULES_DIR
import { createRequire } from 'module';
import { createServer } from 'http';
import { readFile, mkdir } from 'fs/promises';
import { extname, join, normalize, resolve } from 'path';

const [webDir, modules] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const screens = join(webDir, 'test-screens');
const kTimeoutMs = 90000;

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves the build folder on loopback; anything outside it is not found.
function serve(root) {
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

function fail(message) {
  throw new Error(message);
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Polls `probe` in the page until it returns a truthy value; fails naming `what` after the
// time-out.
async function waitFor(page, what, probe, arg) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (Date.now() - start > kTimeoutMs) fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// The page-side readers, evaluated in the page. Coordinates come back in CSS pixels.
function readScene() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  return UTF8ToString(Module._cwSceneName(Module.cwGame));
}
function readControl(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const xy = Module._malloc(8);
  const name = Module._malloc(path.length * 4 + 1);
  stringToUTF8(path, name, path.length * 4 + 1);
  const state = Module._cwControlCentre(Module.cwGame, name, xy);
  const canvas = Module.canvas;
  const scale = canvas.clientWidth / canvas.width;
  const out = { state, x: HEAPF32[xy >> 2] * scale, y: HEAPF32[(xy >> 2) + 1] * scale };
  Module._free(xy);
  Module._free(name);
  return state === 1 ? out : null;
}
function readPosition(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const xyz = Module._malloc(12);
  const name = Module._malloc(path.length * 4 + 1);
  stringToUTF8(path, name, path.length * 4 + 1);
  const found = Module._cwObjectPosition(Module.cwGame, name, xyz);
  const p = [HEAPF32[xyz >> 2], HEAPF32[(xyz >> 2) + 1], HEAPF32[(xyz >> 2) + 2]];
  Module._free(xyz);
  Module._free(name);
  return found ? p : null;
}

async function control(page, path) {
  return waitFor(page, `${path} to be touchable`, readControl, path);
}

async function tap(page, path) {
  const c = await control(page, path);
  await page.touchscreen.tap(c.x, c.y);
}

async function shot(page, name) {
  await page.screenshot({ path: join(screens, name) });
  console.log(`screenshot: ${join(screens, name)}`);
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

const truck = 'Levels/Level1/Truck';

async function main() {
  await mkdir(screens, { recursive: true });
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium',
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    // A phone held in landscape: touch only, no mouse.
    await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true,
                             isLandscape: true });
    // The readers become the page's own functions, so a probe may call more than one.
    await page.evaluateOnNewDocument([readScene, readControl, readPosition].join('\n'));
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') console.log(`page: ${m.text()}`); });

    const loadStart = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await control(page, 'Canvas/pnPrivacy/btnContinue');
    console.log(`page load to consent: ${Date.now() - loadStart} ms`);
    await shot(page, '01-consent.png');
    await tap(page, 'Canvas/pnPrivacy/btnContinue');

    await control(page, 'Canvas/MainMenu/btnPlay');
    await sleep(1500);  // the menu's buttons slide in
    await shot(page, '02-main-menu.png');
    await tap(page, 'Canvas/MainMenu/btnPlay');

    await control(page, 'Canvas/panelLevel/Levels/btnLevel1');
    await sleep(1500);
    await shot(page, '03-level-list.png');
    await tap(page, 'Canvas/panelLevel/Levels/btnLevel1');

    await waitFor(page, 'the level', () => readScene() === 'GamePlay' && readControl('Canvas/pnMission/btnMission'), undefined);
    await shot(page, '04-briefing.png');
    await tap(page, 'Canvas/pnMission/btnMission');

    // The pedal held down moves the truck.
    await control(page, 'Canvas/TruckControls/btnGas');
    const parked = await waitFor(page, 'the truck', readPosition, truck);
    // Held until the truck has gone a few metres: a slow machine draws fewer frames a second.
    const gas = await control(page, 'Canvas/TruckControls/btnGas');
    await page.touchscreen.touchStart(gas.x, gas.y);
    const driven = await waitFor(page, 'the held pedal to move the truck', ([path, from]) => {
      const p = readPosition(path);
      return p && Math.hypot(p[0] - from[0], p[1] - from[1], p[2] - from[2]) > 2 ? p : null;
    }, [truck, parked]);
    await page.touchscreen.touchEnd();
    console.log(`truck moved ${distance(parked, driven).toFixed(2)} m on the pedal`);
    await shot(page, '05-driving.png');

    // Paused, the world stands still; resumed, the controls work again.
    await tap(page, 'Canvas/pnGamePlay/btnPause');
    await control(page, 'Canvas/pnPause/btnResume');
    const pausedAt = await page.evaluate(readPosition, truck);
    await sleep(1000);
    const stillAt = await page.evaluate(readPosition, truck);
    await shot(page, '06-paused.png');
    if (distance(pausedAt, stillAt) > 0.01) fail('the truck moved while the game was paused');
    await tap(page, 'Canvas/pnPause/btnResume');
    await control(page, 'Canvas/TruckControls/btnGas');
    await shot(page, '07-resumed.png');

    // The game steps once per animation frame, so their spacing is its frame time here.
    const frames = await page.evaluate(() => new Promise((done) => {
      let count = 0;
      const start = performance.now();
      const tick = () => {
        if (performance.now() - start < 5000) { ++count; requestAnimationFrame(tick); }
        else done({ count, ms: performance.now() - start });
      };
      requestAnimationFrame(tick);
    }));
    console.log(`level 1 frame time: ${(frames.ms / frames.count).toFixed(1)} ms ` +
                `(${frames.count} frames in ${(frames.ms / 1000).toFixed(1)} s)`);

    // Reloaded, the page finds the player's consent kept: the menu comes without asking again.
    await page.reload({ waitUntil: 'load' });
    // Untouched, a game that forgot the consent would wait on its screen for ever.
    await waitFor(page, 'the main menu without a touch after the reload (was progress lost?)',
                  readControl, 'Canvas/MainMenu/btnPlay');
    await shot(page, '08-reloaded.png');

    if (errors.length) fail(`the page reported errors: ${errors.join('; ')}`);
    console.log('web test passed');
  } catch (e) {
    const page = (await browser.pages()).at(-1);
    const scene = await page.evaluate(readScene).catch(() => null);
    await shot(page, 'failure.png').catch(() => {});
    throw new Error(`${e.message} (scene ${scene})`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web test failed: ${e.message}`);
  process.exit(1);
});
