// The browser build's ads against the development server, in headless Chromium: the ad SDK's
// requests must not hold the page. With an ad server that answers slowly the game keeps
// stepping frames while the banner loads, and the banner comes; with one that never answers
// the loads end in the failed-load line after the SDK's time-out while the game plays on.
// Screenshots go to build-web/test-screens/; the figures measured are printed.
//
// Usage: node tests/web/web_ads_test.mjs BUILD_WEB_DIR NODE_MODULES_DIR DEVSERVER_EXE
import { createRequire } from 'module';
import { spawn } from 'child_process';
import { mkdir } from 'fs/promises';
import { join, resolve } from 'path';
import { kPageReaders, readers } from './page_readers.mjs';
import { kPhone, launch, serve } from './page_support.mjs';
import { fail, kTimeoutMs, sleep, waitFor } from './page_steps.mjs';

const { readControl } = readers;

const [webDir, modules, devserverExe] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const screens = join(webDir, 'test-screens');
const kSlowMs = 3000;        // the slow server's delay before each ad document
const kSdkTimeoutS = 8;      // AdLimits::timeoutSeconds
const kInitialized = '------Admob Initialized Successful------';

// Starts the development server on a free loopback port; resolves to its process and address.
function startDevServer() {
  const child = spawn(devserverExe, ['--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, bad) => {
    let out = '';
    child.on('error', bad);
    child.on('exit', (code) => bad(new Error(`devserver exited with ${code}`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/devserver listening on (http:\S+)/);
      if (m) ok({ child, url: m[1].replace(/\/$/, '') });
    });
  });
}

// Evaluated in the page (see src/app/page_probe_web.cpp).
function readFrames() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  return Module._cwFrameCount(Module.cwGame);
}
function readAds() {
  if (typeof Module === 'undefined' || !Module.cwGame) return 0;
  return Module._cwAdsLoaded();
}

// The page's log lines as they come, each with the time it arrived.
class PageLog {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => this.lines.push({ text: m.text(), at: Date.now() }));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }
  async waitFor(what, match) {
    const start = Date.now();
    for (;;) {
      const line = this.lines.find((l) => match(l.text));
      if (line) return line;
      if (Date.now() - start > kTimeoutMs) {
        const last = this.lines.slice(-8).map((l) => l.text).join(' | ');
        fail(`timed out waiting for ${what}; the page's last lines: ${last}`);
      }
      await sleep(20);
    }
  }
}

// A fresh profile (no saved consent) playing against the ad server at `adServer`.
async function openGame(browser, probeUrl, adServer) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kPhone);
  await page.evaluateOnNewDocument((args) => { window.cwExtraArguments = args; },
                                   ['--log', '-', '--set', `probe_url=${probeUrl}`,
                                    '--set', `ad_server=${adServer}`]);
  await page.evaluateOnNewDocument([kPageReaders, readFrames, readAds].join('\n'));
  return { context, page, log: new PageLog(page) };
}

async function toMenu(page) {
  const consent = await waitFor(page, 'the consent screen', readControl, 'Canvas/pnPrivacy/btnContinue');
  await page.touchscreen.tap(consent.x, consent.y);
  await waitFor(page, 'the main menu', readControl, 'Canvas/MainMenu/btnPlay');
}

async function frames(page) {
  return page.evaluate(readFrames);
}

// The banner waits on a slow ad server while the game goes on drawing.
async function slowServer(browser, devserver, pageUrl) {
  const { context, page, log } = await openGame(browser, `${devserver}/probe`,
                                                `${devserver}/slow/${kSlowMs}`);
  try {
    await page.goto(pageUrl, { waitUntil: 'load' });
    const started = await log.waitFor('the ad SDK to start', (t) => t.includes(kInitialized));
    const startFrames = await frames(page);
    await sleep(kSlowMs / 2);
    const midFrames = await frames(page);
    if ((await page.evaluate(readAds)) & 1) fail('the banner came before the slow answer');
    if (!(midFrames > startFrames + 5))
      fail(`the game stepped ${midFrames - startFrames} frames while the ad server was answering`);
    await waitFor(page, 'the banner to load', () => readAds() & 1);
    const loadedAt = Date.now();
    const loadedFrames = await frames(page);
    const seconds = (loadedAt - started.at) / 1000;
    console.log(`banner loaded ${seconds.toFixed(1)} s after the SDK started, ` +
                `${loadedFrames - startFrames} frames stepped meanwhile ` +
                `(${((loadedFrames - startFrames) / seconds).toFixed(1)} frames/s)`);
    await toMenu(page);
    await waitFor(page, 'the static interstitial to load', () => readAds() & 2);
    // For comparison: the same page with no ad request out.
    const idleFrom = await frames(page);
    await sleep(3000);
    const idle = ((await frames(page)) - idleFrom) / 3;
    console.log(`menu with no ad request out: ${idle.toFixed(1)} frames/s`);
    await page.screenshot({ path: join(screens, 'ads-01-menu-banner.png') });
    if (log.errors.length) fail(`the page reported errors: ${log.errors.join('; ')}`);
  } finally {
    await context.close();
  }
}

// An ad server that takes requests and never answers: each load fails after the time-out.
async function hangingServer(browser, devserver, pageUrl) {
  const { context, page, log } = await openGame(browser, `${devserver}/probe`, `${devserver}/hang`);
  try {
    await page.goto(pageUrl, { waitUntil: 'load' });
    const started = await log.waitFor('the ad SDK to start', (t) => t.includes(kInitialized));
    const startFrames = await frames(page);
    await toMenu(page);  // touches still reach the game while the requests are out
    const failed = await log.waitFor('the failed-load line',
                                     (t) => t.startsWith('Response info: ad request failed'));
    const failedFrames = await frames(page);
    const seconds = (failed.at - started.at) / 1000;
    console.log(`hanging ad server: "${failed.text}" ${seconds.toFixed(1)} s after the SDK ` +
                `started, ${failedFrames - startFrames} frames stepped meanwhile ` +
                `(${((failedFrames - startFrames) / seconds).toFixed(1)} frames/s)`);
    if (!failed.text.includes(`${kSdkTimeoutS} s`)) fail(`not the time-out: ${failed.text}`);
    if (seconds < kSdkTimeoutS - 1) fail(`failed before the time-out (${seconds} s)`);
    if (!(failedFrames > startFrames + 5)) fail('the game stopped stepping while the ad server hung');
    if ((await page.evaluate(readAds)) !== 0) fail('an ad loaded from a server that never answers');
    await page.screenshot({ path: join(screens, 'ads-02-hanging-server.png') });
    if (log.errors.length) fail(`the page reported errors: ${log.errors.join('; ')}`);
  } finally {
    await context.close();
  }
}

async function main() {
  await mkdir(screens, { recursive: true });
  // The page comes from a server of its own, so the ad server is another origin.
  const pageServer = await serve(webDir);
  const pageUrl = `http://127.0.0.1:${pageServer.address().port}/index.html`;
  const dev = await startDevServer();
  const browser = await launch(puppeteer);
  try {
    await slowServer(browser, dev.url, pageUrl);
    await hangingServer(browser, dev.url, pageUrl);
    console.log('web ads test passed');
  } finally {
    await browser.close();
    pageServer.close();
    dev.child.removeAllListeners('exit');
    dev.child.kill();
  }
}

main().catch((e) => {
  console.error(`web ads test failed: ${e.message}`);
  process.exit(1);
});
