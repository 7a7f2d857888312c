// The browser build on a phone: 844x390 and 390x844 CSS px at device pixel ratio 3, touch only.
// On every screen it visits, every control a touch reaches must be at least 44x44 CSS px and lie
// inside the screen, and no key hint may show. It holds two controls at once with two fingers,
// then goes offline and reloads: the menu must come from the service worker's cache and level 1
// must play. A new build served must replace that cache and keep the player's progress.
// Printed, never judged: the first visit throttled to 9 Mbit/s and 150 ms (time until the
// consent screen is touchable, bytes received before it, time until the play data is in), and
// level 1's frame time at ratio 3 and 1 beside the desktop's at the same sizes (cw_bench).
// Layout faults are gathered and reported together at the end, after the other checks ran.
//
// Usage: node tests/web/phone_test.mjs BUILD_WEB_DIR NODE_MODULES_DIR [CW_BENCH]
import { execFile } from 'child_process';
import { createRequire } from 'module';
import { mkdir } from 'fs/promises';
import { join, resolve } from 'path';
import { promisify } from 'util';

import { describe, frameTimeSince, pageNow, stampFrames } from './frame_times.mjs';
import { Fingers } from './fingers.mjs';
import { kPageReaders, readers } from './page_readers.mjs';
import { launch, serve } from './page_support.mjs';
import { control, fail, nextFrame, Screens, settled, sleep, tap, tapUntil, waitFor } from './page_steps.mjs';

const { readScene, readClock, readControl, readPosition, readAxis, readVisibleControls, readKeyHints } = readers;
const [webDir, modules, bench] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const screens = new Screens(join(webDir, 'test-screens'));

const kPhone = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const kLandscape = { ...kPhone, width: 844, height: 390, isLandscape: true };
const kPortrait = { ...kPhone, width: 390, height: 844, isLandscape: false };
// A first visit over a middling mobile connection (bytes a second, ms).
const kThrottle = { download: 9e6 / 8, upload: 9e6 / 8, latency: 150 };
const kMinControl = 44;  // CSS px a fingertip needs
const kFrameSeconds = 6;

const consent = 'Canvas/pnPrivacy/btnContinue';
const play = 'Canvas/MainMenu/btnPlay';
const level1 = 'Canvas/panelLevel/Levels/btnLevel1';
const briefing = 'Canvas/pnMission/btnMission';
const gas = 'Canvas/TruckControls/btnGas';
const left = 'Canvas/TruckControls/btnLeft';
const truck = 'Levels/Level1/Truck';
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

let current = null;  // the page the test is on, for the failure's screenshot

async function phonePage(context, viewport, errors) {
  const page = await context.newPage();
  current = page;
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(kPageReaders);
  await page.evaluateOnNewDocument(stampFrames);
  page.on('pageerror', (e) => errors.push(e.message));
  return page;
}

// Bytes the page has received so far (compressed, headers included), from the browser's own
// network log: what came over the throttled line, not what the server has written.
async function receivedBytes(page) {
  const cdp = await page.createCDPSession();
  const requests = new Map();  // id -> { url, bytes, done }
  cdp.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, { url: e.request.url, bytes: 0, done: false, asked: Date.now() }));
  cdp.on('Network.dataReceived', (e) => {
    const r = requests.get(e.requestId);
    if (r && !r.done) r.bytes += e.encodedDataLength;
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) Object.assign(r, { bytes: Math.max(r.bytes, e.encodedDataLength), done: true, at: Date.now() });
  });
  await cdp.send('Network.enable');
  return () => [...requests.values()].map((r) => ({ ...r }));
}

// The screen's controls once none of them has moved for a few frames the game drew (menus and
// pages slide theirs in).
async function stillControls(page) {
  const read = () => ({ clock: readClock(), controls: readVisibleControls() });
  const same = (a, b) => a.length === b.length && a.every((c, i) => c.path === b[i].path &&
    Math.abs(c.x - b[i].x) < 0.5 && Math.abs(c.y - b[i].y) < 0.5 &&
    Math.abs(c.width - b[i].width) < 0.5 && Math.abs(c.height - b[i].height) < 0.5);
  let last = await nextFrame(page, read, undefined, null);
  for (let still = 0; still < 3;) {
    const again = await nextFrame(page, read, undefined, last.clock);
    still = again.controls && last.controls && same(again.controls, last.controls) ? still + 1 : 0;
    last = again;
  }
  return last.controls;
}

// Checks the screen shown once `shown` is touchable and every control stands still: each
// control a touch reaches must be big enough and inside the screen (one wholly outside it, such
// as a level list's next page, is not shown and is left out), and no key hint may show. Faults
// go into `faults`, named by screen and control.
async function checkScreen(page, where, shown, faults) {
  await settled(page, shown);
  const controls = await stillControls(page);
  const { hints, width, height } = await page.evaluate(() => ({ hints: readKeyHints(), width: innerWidth,
                                                                height: innerHeight }));
  const onScreen = controls.filter((c) => c.x < width && c.y < height && c.x + c.width > 0 && c.y + c.height > 0);
  if (onScreen.length === 0) faults.push(`${where}: no control a touch reaches`);
  for (const c of onScreen) {
    const rect = `${c.width.toFixed(1)}x${c.height.toFixed(1)} at (${c.x.toFixed(1)}, ${c.y.toFixed(1)})`;
    if (c.width < kMinControl - 0.01 || c.height < kMinControl - 0.01)
      faults.push(`${where}: ${c.path} is ${rect} CSS px, under ${kMinControl}x${kMinControl}`);
    if (c.x < -0.5 || c.y < -0.5 || c.x + c.width > width + 0.5 || c.y + c.height > height + 0.5)
      faults.push(`${where}: ${c.path} (${rect}) is not wholly inside the ${width}x${height} screen`);
  }
  if (!hints || hints.shown || hints.hints.length)
    faults.push(`${where}: key hints on a touch screen: ${JSON.stringify(hints)}`);
  console.log(`${where}: ${onScreen.length} controls checked, ${controls.length - onScreen.length} off the screen`);
  await screens.shot(page, `phone-${where.replace(/[^a-z0-9]+/gi, '-')}.png`);
}

// From the consent screen (or the menu, when consent was given before) to level 1's play,
// checking each screen on the way; leaves the briefing closed and the truck's controls up.
async function toLevel1(page, orientation, faults, { fromConsent }) {
  if (fromConsent) {
    await checkScreen(page, `${orientation} consent`, consent, faults);
    await tap(page, consent);
  }
  await checkScreen(page, `${orientation} main menu`, play, faults);
  await tapUntil(page, play, 'the level list', readControl, level1);
  await checkScreen(page, `${orientation} level list`, level1, faults);
  await tap(page, level1);
  await waitFor(page, 'level 1', () => readScene() === 'GamePlay' && readControl('Canvas/pnMission/btnMission'), undefined);
  await checkScreen(page, `${orientation} briefing`, briefing, faults);
  await tap(page, briefing);
  await control(page, gas);
  await checkScreen(page, `${orientation} level 1`, gas, faults);
}

// Pauses, checks the pause screen, resumes.
async function checkPause(page, orientation, faults) {
  await tap(page, 'Canvas/pnGamePlay/btnPause');
  await checkScreen(page, `${orientation} pause`, 'Canvas/pnPause/btnResume', faults);
  await tap(page, 'Canvas/pnPause/btnResume');
  await control(page, gas);
}

// The held pedal moves the truck a few metres: the level plays.
async function pedalMovesTruck(page, fingers) {
  const parked = await waitFor(page, 'the truck', readPosition, truck);
  await fingers.hold(gas);
  await waitFor(page, 'the held pedal to move the truck', ([path, from]) => {
    const p = readPosition(path);
    return p && Math.hypot(p[0] - from[0], p[1] - from[1], p[2] - from[2]) > 1 ? p : null;
  }, [truck, parked]);
  await fingers.release();
}

// Two fingers down at once, one on the pedal, one on the steering: both count together.
async function twoFingers(page, fingers) {
  await control(page, left);
  await fingers.hold(gas, left);
  const both = await waitFor(page, 'the pedal and the steering held at once to both count',
                             () => (readAxis('GasBrake') > 0 && readAxis('Steer') < 0
                               ? [readAxis('GasBrake'), readAxis('Steer')] : null), undefined);
  await fingers.release();
  await waitFor(page, 'both controls to let go', () => readAxis('GasBrake') === 0 && readAxis('Steer') === 0, undefined);
  console.log(`two fingers at once: GasBrake ${both[0]}, Steer ${both[1]}`);
}

// The service worker's state once it runs the page with one cache that is not `old`: that
// cache's name; null before. Runs in the page.
async function workerCache(old) {
  const registration = await navigator.serviceWorker.getRegistration();
  const keys = (await caches.keys()).filter((k) => k.startsWith('cranework-'));
  const running = registration && registration.active && navigator.serviceWorker.controller;
  return running && keys.length === 1 && keys[0] !== old ? keys[0] : null;
}

// The browser would offer to install the page as an app: its manifest reads without errors and
// it meets the browser's own conditions (icons, display, a service worker that serves it).
async function installable(page) {
  const cdp = await page.createCDPSession();
  const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  await cdp.detach();
  const problems = [...manifestErrors.map((e) => e.message),
                    ...installabilityErrors.map((e) => `${e.errorId} ${JSON.stringify(e.errorArguments)}`)];
  if (problems.length) fail(`the page is not installable: ${problems.join('; ')}`);
  console.log('installable: the manifest reads cleanly and the browser would offer to install the page');
}

async function levelFrameTime(page) {
  const from = await pageNow(page);
  await sleep(kFrameSeconds * 1000);
  return frameTimeSince(page, from);
}

// Level 1 opened straight from the address at ratio 1, in a fresh profile.
async function ratio1FrameTime(browser, url, errors) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context, { ...kLandscape, deviceScaleFactor: 1 }, errors);
    await page.goto(`${url}?level=1`, { waitUntil: 'load' });
    await tap(page, briefing);
    await control(page, gas);
    return await levelFrameTime(page);
  } finally {
    await context.close();
  }
}

// The desktop's frame time of level 1 (its pilot playing) drawn at width x height, from
// cw_bench; null with a note when there is no bench to run.
async function desktopFrameTime(width, height) {
  if (!bench) return null;
  try {
    const { stdout } = await promisify(execFile)(bench, [
      '--benchmark_filter=^BM_LevelFrame/1/', '--benchmark_min_time=1', '--benchmark_format=json'],
    { env: { ...process.env, CW_BENCH_SIZE: `${width}x${height}` }, maxBuffer: 1 << 24 });
    const row = JSON.parse(stdout).benchmarks.find((b) => b.aggregate_name === 'median');
    return row ? row.median : null;
  } catch (e) {
    console.log(`desktop frame time at ${width}x${height}: not measured (${e.message.split('\n')[0]})`);
    return null;
  }
}

async function main() {
  await mkdir(screens.folder, { recursive: true });
  // A served service worker may be made to differ from the built one, as a new build's would.
  const served = { workerSuffix: '' };
  const edit = (name, body) => (name === 'sw.js' && served.workerSuffix
    ? Buffer.from(body.toString().replace(/(const kCache = 'cranework-[0-9a-f]+)';/, `$1${served.workerSuffix}';`))
    : null);
  const server = await serve(webDir, { bytes: 0 }, edit);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launch(puppeteer);
  const errors = [];
  const faults = [];
  const figures = [];
  let printed = false;
  try {
    // The first visit, landscape, over a throttled line; in the browser's own profile (fresh for
    // this run), where a page may be installed.
    const context = browser.defaultBrowserContext();
    const page = await phonePage(context, kLandscape, errors);
    const fingers = new Fingers(page);
    const received = await receivedBytes(page);
    await page.emulateNetworkConditions(kThrottle);
    const start = Date.now();
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await control(page, consent);
    const toConsent = Date.now() - start;
    const consentFrame = await page.evaluate(() => Module._cwFrameCount(Module.cwGame));
    const before = received();
    const total = before.reduce((sum, r) => sum + r.bytes, 0);
    figures.push(`first visit at 9 Mbit/s, 150 ms: consent touchable after ${toConsent} ms (target 3000 ms), ` +
                 `${mb(total)} received before it (target 2.50 MB), game frame ${consentFrame}`);
    const lastIn = Math.max(...before.filter((r) => r.done).map((r) => r.at)) - start;
    const span = (r) => (r.done ? ` ${r.asked - start}-${r.at - start} ms` : ` from ${r.asked - start} ms, partly`);
    figures.push(`  received: ${before.map((r) => `${r.url.split('/').pop()} ${mb(r.bytes)}${span(r)}`).join(', ')}; ` +
                 `the last whole file in after ${lastIn} ms`);
    await waitFor(page, 'the play data', () => Module.cwDataReady && Module.cwDataReady('play'), undefined);
    figures.push(`  play data in after ${Date.now() - start} ms`);
    await page.emulateNetworkConditions(null);

    await toLevel1(page, 'landscape', faults, { fromConsent: true });
    await twoFingers(page, fingers);
    const ratio3 = await levelFrameTime(page);
    await checkPause(page, 'landscape', faults);

    // Offline, the reload comes from the service worker's cache and level 1 plays.
    const cache = await waitFor(page, 'the service worker to run the page with its cache', workerCache, null);
    await installable(page);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'the main menu offline (not from the cache?)', readControl, play);
    await toLevel1(page, 'offline', faults, { fromConsent: false });
    await pedalMovesTruck(page, fingers);
    await screens.shot(page, 'phone-offline-level-1.png');
    console.log('offline: the menu came and level 1 played');
    await page.setOfflineMode(false);

    // A new build served: its worker replaces the old cache, and the progress stays (the
    // consent given is remembered: the menu comes without asking again).
    served.workerSuffix = 'b';
    await page.reload({ waitUntil: 'load' });
    const updated = await waitFor(page, 'the new service worker to replace the old cache', workerCache, cache);
    await waitFor(page, 'the main menu without consent after the update (was progress lost?)', readControl, play);
    console.log(`update: cache ${cache} replaced by ${updated}, progress kept`);

    // Quit leaves a screen with a way back in, not a black page.
    await tapUntil(page, 'Canvas/MainMenu/btnExit', 'the exit panel', readControl, 'Canvas/exit_Panel/btnYes');
    await checkScreen(page, 'landscape exit', 'Canvas/exit_Panel/btnYes', faults);
    await tap(page, 'Canvas/exit_Panel/btnYes');
    const again = await waitFor(page, 'the page\'s screen after Quit', () => {
      const button = document.getElementById('playAgain');
      const r = button && button.getBoundingClientRect();
      return !Module.cwGame && r && r.width > 0 ? { x: r.x, y: r.y, width: r.width, height: r.height } : null;
    }, undefined);
    await screens.shot(page, 'phone-after-quit.png');
    if (again.width < kMinControl || again.height < kMinControl)
      faults.push(`after Quit: the play again button is ${again.width}x${again.height} CSS px`);
    await page.touchscreen.tap(again.x + again.width / 2, again.y + again.height / 2);
    await waitFor(page, 'the main menu after play again', readControl, play);
    console.log('quit: the page showed its play again screen, and it brought the game back');
    await page.close();

    // Portrait, on a fresh profile.
    const portraitContext = await browser.createBrowserContext();
    const portrait = await phonePage(portraitContext, kPortrait, errors);
    await portrait.goto(url, { waitUntil: 'load' });
    await toLevel1(portrait, 'portrait', faults, { fromConsent: true });
    await checkPause(portrait, 'portrait', faults);
    await portraitContext.close();

    const ratio1 = await ratio1FrameTime(browser, url, errors);
    const desktop3 = await desktopFrameTime(kLandscape.width * 3, kLandscape.height * 3);
    const desktop1 = await desktopFrameTime(kLandscape.width, kLandscape.height);
    const ms = (v) => (v === null ? 'not measured' : `median ${v.toFixed(1)} ms`);
    figures.push(`level 1 frame, browser 844x390 at ratio 3 (2532x1170 drawn): ${describe(ratio3)}`);
    figures.push(`level 1 frame, browser 844x390 at ratio 1: ${describe(ratio1)}`);
    figures.push(`level 1 frame, desktop 2532x1170: ${ms(desktop3)}; desktop 844x390: ${ms(desktop1)}`);
    for (const line of figures) console.log(line);
    printed = true;

    if (errors.length) fail(`the page reported errors: ${errors.join('; ')}`);
    if (faults.length) fail(`${faults.length} layout faults on the phone:\n  ${faults.join('\n  ')}`);
    console.log('phone test passed');
  } catch (e) {
    if (!printed) for (const line of figures) console.log(line);
    const scene = current ? await current.evaluate(readScene).catch(() => null) : null;
    if (current) await screens.shot(current, 'phone-failure.png').catch(() => {});
    throw scene ? new Error(`${e.message} (scene ${scene})`) : e;
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`phone test failed: ${e.message}`);
  process.exit(1);
});
