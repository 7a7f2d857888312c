// The browser test's steps on a page: waiting on what the game shows, touching its controls,
// screenshots. Every wait polls the game through the page readers and fails naming what it
// waited for.
import { join } from 'path';

import { readers } from './page_readers.mjs';

const { readControl } = readers;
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

// Where the control at path stands once it has stopped moving (menus slide their buttons in),
// touchable.
export async function settled(page, path) {
  let c = await control(page, path);
  for (;;) {
    await sleep(250);
    const again = await control(page, path);
    if (Math.hypot(again.x - c.x, again.y - c.y) < 1) return again;
    c = again;
  }
}

export async function tap(page, path) {
  const c = await settled(page, path);
  await page.touchscreen.tap(c.x, c.y);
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
