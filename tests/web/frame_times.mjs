// The browser's frame time: the game steps once per animation frame, so the spacing of the
// page's animation frames is the time one game frame takes there. Figures to report, never to
// judge the run by.

// Installed in the page before it loads: stamps every animation frame (ms since the page
// began).
export function stampFrames() {
  window.cwFrameStamps = [];
  const tick = (t) => {
    window.cwFrameStamps.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// The page's clock now, to measure from.
export function pageNow(page) {
  return page.evaluate(() => performance.now());
}

// The median spacing of the frames stamped since `from` (a pageNow reading), their count and
// the seconds they span.
export async function frameTimeSince(page, from) {
  const stamps = await page.evaluate((t) => window.cwFrameStamps.filter((s) => s >= t), from);
  const gaps = stamps.slice(1).map((s, i) => s - stamps[i]).sort((a, b) => a - b);
  const middle = gaps.length >> 1;
  const median = gaps.length === 0 ? NaN
    : gaps.length % 2 ? gaps[middle] : (gaps[middle - 1] + gaps[middle]) / 2;
  return { median, frames: gaps.length, seconds: (stamps.at(-1) - stamps[0]) / 1000 };
}

export function describe({ median, frames, seconds }) {
  return `median ${median.toFixed(1)} ms over ${frames} frames in ${seconds.toFixed(1)} s`;
}
