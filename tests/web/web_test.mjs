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

async function hold(page, path, ms) {
  const c = await control(page, path);
  await page.touchscreen.touchStart(c.x, c.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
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
    await hold(page, 'Canvas/TruckControls/btnGas', 2500);
    const driven = await page.evaluate(readPosition, truck);
    console.log(`truck moved ${distance(parked, driven).toFixed(2)} m on the pedal`);
    if (distance(parked, driven) < 1) fail('the held pedal did not move the truck');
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

    // Reloaded, the page finds the player's consent kept: the menu comes without asking again.
    await page.reload({ waitUntil: 'load' });
    const after = await waitFor(page, 'the game after the reload',
      () => (readControl('Canvas/pnPrivacy/btnContinue') && 'consent') ||
            (readControl('Canvas/MainMenu/btnPlay') && 'menu'), undefined);
    await shot(page, '08-reloaded.png');
    if (after !== 'menu') fail('after a reload the consent screen asked again: progress was lost');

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
