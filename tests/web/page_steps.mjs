// The browser test's steps on a page: waiting on what the game shows, touching its controls,
// screenshots. Every wait polls the game through the page readers and fails naming what it
// waited for.
import { join } from 'path';

import { readers } from './page_readers.mjs';

const { readClock, readControl } = readers;
export const kTimeoutMs = 90000;

export function fail(message) {
  throw new Error(message);
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Polls `probe` in the page until it returns a truthy value; fails naming `what` after
// timeoutMs.
export async function waitFor(page, what, probe, arg, timeoutMs = kTimeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (Date.now() - start > timeoutMs) fail(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(100);
  }
}

export function control(page, path) {
  return waitFor(page, `${path} to be touchable`, readControl, path);
}

// Where the control at path stands once it has stood still for a few frames the game drew
// (menus slide their buttons in), touchable.
export async function settled(page, path) {
  const read = (p) => ({ clock: readClock(), at: readControl(p) });
  const start = Date.now();
  let c = await nextFrame(page, read, path, null);
  for (let still = 0; still < 3;) {
    if (Date.now() - start > kTimeoutMs) fail(`timed out waiting for ${path} to stand still`);
    const again = await nextFrame(page, read, path, c.clock);
    const moved = !again.at || !c.at || Math.hypot(again.at.x - c.at.x, again.at.y - c.at.y) >= 1;
    still = moved ? 0 : still + 1;
    c = again;
  }
  return c.at;
}

export async function tap(page, path) {
  await control(page, path);
  const c = await settled(page, path);
  await page.touchscreen.tap(c.x, c.y);
}

// Taps the control at path until probe(arg) holds in the page (a tap in the middle of a scene
// change may go unseen); fails naming `what`.
export async function tapUntil(page, path, what, probe, arg) {
  for (let tries = 1; ; ++tries) {
    await tap(page, path);
    const start = Date.now();
    while (Date.now() - start < 15000) {
      if (await page.evaluate(probe, arg).catch(() => null)) return;
      await sleep(100);
    }
    if (tries === 3) fail(`${what} did not come after ${tries} taps on ${path}`);
  }
}

// Polls probe(arg) in the page until it answers for a frame the game stepped after `after` (the
// clock of an earlier answer, or null for any frame). A probe answers { clock: readClock(), ... }.
export async function nextFrame(page, probe, arg, after) {
  const start = Date.now();
  for (;;) {
    const state = await page.evaluate(probe, arg).catch(() => null);
    if (state && state.clock && (!after || state.clock.frame > after.frame)) return state;
    if (Date.now() - start > kTimeoutMs) fail('timed out waiting for the game to step a frame');
    await sleep(15);
  }
}

export class Screens {
  constructor(folder) {
    this.folder = folder;
  }

  async shot(page, name) {
    await page.screenshot({ path: join(this.folder, name) });
    console.log(`screenshot: ${join(this.folder, name)}`);
  }
}

export function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}
