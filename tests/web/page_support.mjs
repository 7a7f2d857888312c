// What the browser tests share to set a page up: the loopback server for the build's files,
// headless Chromium and the phone the page is shown on. Steps on the page are in page_steps.mjs,
// what is read off the game in page_readers.mjs.
import { createServer } from 'http';
import { readFile } from 'fs/promises';
import { extname, join, normalize } from 'path';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves the build folder on loopback; anything outside it is not found. Counts the bytes it
// sends in `sent.bytes` when given `sent`.
export function serve(root, sent = { bytes: 0 }) {
  const server = createServer(async (req, res) => {
    const path = normalize(join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    try {
      if (!file.startsWith(root + '/')) throw new Error('outside');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
      sent.bytes += body.length;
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
