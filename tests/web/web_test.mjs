// The browser build played in headless Chromium with touches only: consent, main menu, level
// list (only level 1 open on a fresh save), level 1 played by its on-screen controls (the truck
// into the bay, pause and resume on the way, then the crane lifts the pallet and sets it in the
// zone), the level list with level 2 now open, and a reload that must find that progress kept.
// Where to touch and what happened is read off the running game (src/app/page_probe_web.cpp);
// every action is a touch. Screenshots of each step go to build-web/test-screens/; the sizes and
// timings measured on the way (load time, frame times of level 1 and of the busiest level) are
// printed, never judged.
//
// Usage: node tests/web/web_test.mjs BUILD_WEB_DIR NODE_MODULES_DIR
import { createRequire } from 'module';
import { mkdir, stat } from 'fs/promises';
import { join, resolve } from 'path';

import { describe, frameTimeSince, pageNow, stampFrames } from './frame_times.mjs';
import { Fingers } from './fingers.mjs';
import { kPageReaders, readers } from './page_readers.mjs';
import { kPhone, launch, serve } from './page_support.mjs';
import { control, distance, fail, Screens, settled, sleep, tap, tapUntil, waitFor } from './page_steps.mjs';
import { deliverPallet, driveIntoBay, liftPallet } from './tutorial_pilot.mjs';

const { readScene, readControl, readPosition, readButtonState } = readers;
const [webDir, modules] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const screens = new Screens(join(webDir, 'test-screens'));

// The level with the heaviest world (the slowest on the desktop too), measured beside level 1.
const kBusiestLevel = 19;

const truck = 'Levels/Level1/Truck';
const levels = 'Canvas/panelLevel/Levels';
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// A page set up as a phone held in landscape (touch only, no mouse) that can read the game.
async function phonePage(context, errors) {
  const page = await context.newPage();
  await page.setViewport(kPhone);
  await page.evaluateOnNewDocument(kPageReaders);
  await page.evaluateOnNewDocument(stampFrames);
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`page: ${m.text()}`); });
  return page;
}

// From the main menu to the level list, where level 2's button must come to be `state`.
async function levelListShows(page, state, why) {
  await tapUntil(page, 'Canvas/MainMenu/btnPlay', 'the level list', readControl, `${levels}/btnLevel1`);
  await waitFor(page, `level 2's button to be ${state} ${why}`,
                ([path, wanted]) => readButtonState(path) === wanted, [`${levels}/btnLevel2`, state]);
}

// Level 1 by touch from its briefing to the level complete panel; gives the frame time there.
async function playLevel1(page, fingers) {
  await waitFor(page, 'the level', () => readScene() === 'GamePlay' && readControl('Canvas/pnMission/btnMission'), undefined);
  await screens.shot(page, '04-briefing.png');
  await tap(page, 'Canvas/pnMission/btnMission');
  const playStart = await pageNow(page);

  // The pedal held down moves the truck; held until it has gone a few metres, as a slow machine
  // draws fewer frames a second.
  await control(page, 'Canvas/TruckControls/btnGas');
  const parked = await waitFor(page, 'the truck', readPosition, truck);
  await fingers.hold('Canvas/TruckControls/btnGas');
  const driven = await waitFor(page, 'the held pedal to move the truck', ([path, from]) => {
    const p = readPosition(path);
    return p && Math.hypot(p[0] - from[0], p[1] - from[1], p[2] - from[2]) > 2 ? p : null;
  }, [truck, parked]);
  await fingers.release();
  console.log(`truck moved ${distance(parked, driven).toFixed(2)} m on the pedal`);
  await screens.shot(page, '05-driving.png');

  // Paused, the world stands still; resumed, the controls work again.
  await tap(page, 'Canvas/pnGamePlay/btnPause');
  await control(page, 'Canvas/pnPause/btnResume');
  const pausedAt = await page.evaluate(readPosition, truck);
  await sleep(1000);
  const stillAt = await page.evaluate(readPosition, truck);
  await screens.shot(page, '06-paused.png');
  if (distance(pausedAt, stillAt) > 0.01) fail('the truck moved while the game was paused');
  await tap(page, 'Canvas/pnPause/btnResume');
  await control(page, 'Canvas/TruckControls/btnGas');
  await screens.shot(page, '07-resumed.png');

  const drive = await driveIntoBay(page, fingers);
  console.log(`truck parked in the bay after ${drive.toFixed(1)} s of play`);
  await screens.shot(page, '08-parked.png');

  const lift = await liftPallet(page, fingers);
  const rose = lift.liftedHeight - lift.restingHeight;
  console.log(`pallet lifted ${rose.toFixed(2)} m off the ground by the crane's buttons`);
  await screens.shot(page, '09-pallet-lifted.png');
  if (!(rose > 1.5)) fail(`the pallet rose only ${rose.toFixed(2)} m`);

  await deliverPallet(page, lift.driver);
  await waitFor(page, 'the level complete panel after the pallet was set in the zone',
                readControl, 'Canvas/pnLevelComplete/btnMainMenu');
  await screens.shot(page, '10-level-complete.png');
  return frameTimeSince(page, playStart);
}

// The busiest level opened straight from the address, in a fresh profile; gives its frame time
// over some seconds of play.
async function busiestLevelFrameTime(browser, url, errors) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context, errors);
    await page.goto(`${url}?level=${kBusiestLevel}`, { waitUntil: 'load' });
    await waitFor(page, `level ${kBusiestLevel} from ?level=${kBusiestLevel}`,
                  () => readScene() === 'GamePlay' && readControl('Canvas/pnMission/btnMission'), undefined);
    await tap(page, 'Canvas/pnMission/btnMission');
    await waitFor(page, 'the briefing to close', () => !readControl('Canvas/pnMission/btnMission'), undefined);
    const from = await pageNow(page);
    await sleep(12000);
    const frames = await frameTimeSince(page, from);
    await screens.shot(page, '14-busiest-level.png');
    return frames;
  } finally {
    await context.close();
  }
}

async function main() {
  await mkdir(screens.folder, { recursive: true });
  const sent = { bytes: 0 };
  const server = await serve(webDir, sent);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launch(puppeteer);
  const errors = [];
  try {
    const page = await phonePage(browser, errors);
    const fingers = new Fingers(page);

    const loadStart = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await control(page, 'Canvas/pnPrivacy/btnContinue');
    console.log(`page load to consent: ${Date.now() - loadStart} ms`);
    const wasm = (await stat(join(webDir, 'index.wasm'))).size;
    console.log(`wasm ${mb(wasm)}, downloaded to the consent screen ${mb(sent.bytes)}`);
    await screens.shot(page, '01-consent.png');
    await tap(page, 'Canvas/pnPrivacy/btnContinue');

    await settled(page, 'Canvas/MainMenu/btnPlay');
    await screens.shot(page, '02-main-menu.png');
    await levelListShows(page, 'locked', 'on a fresh save');
    await settled(page, `${levels}/btnLevel1`);
    await screens.shot(page, '03-level-list.png');
    await tap(page, `${levels}/btnLevel1`);

    const level1 = await playLevel1(page, fingers);

    // Won, level 1 opens level 2 in the level list.
    await tap(page, 'Canvas/pnLevelComplete/btnMainMenu');
    await control(page, 'Canvas/MainMenu/btnPlay');
    await levelListShows(page, 'open', 'after level 1 was won');
    await settled(page, `${levels}/btnLevel2`);
    await screens.shot(page, '11-level-2-open.png');

    // Reloaded, the page finds the player's progress kept: the menu comes without asking for
    // consent again (untouched, a game that forgot it would wait on its screen for ever), and
    // level 2 is still open.
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'the main menu without a touch after the reload (was progress lost?)',
                  readControl, 'Canvas/MainMenu/btnPlay');
    await settled(page, 'Canvas/MainMenu/btnPlay');
    await screens.shot(page, '12-reloaded.png');
    await levelListShows(page, 'open', 'after the reload (was progress lost?)');
    await settled(page, `${levels}/btnLevel2`);
    await screens.shot(page, '13-level-list-reloaded.png');

    const busiest = await busiestLevelFrameTime(browser, url, errors);
    console.log(`browser frame time: level 1 ${describe(level1)}`);
    console.log(`browser frame time: level ${kBusiestLevel} ${describe(busiest)}`);

    if (errors.length) fail(`the page reported errors: ${errors.join('; ')}`);
    console.log('web test passed');
  } catch (e) {
    const page = (await browser.pages()).at(-1);
    const scene = await page.evaluate(readScene).catch(() => null);
    await screens.shot(page, 'failure.png').catch(() => {});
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
