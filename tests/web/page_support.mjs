// What the browser tests share to set a page up: the loopback server for the build's files,
// headless Chromium and the phone the page is shown on. Steps on the page are in page_steps.mjs,
// what is read off the game in page_readers.mjs.
import { createServer } from 'http';
import { readFile, stat } from 'fs/promises';
import { extname, join, normalize } from 'path';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
                 '.webmanifest': 'application/manifest+json' };

// The precompressed copy a browser sending `accept` takes, as a web host picks it: brotli
// before gzip, a coding with q=0 refused.
function pickEncoding(accept) {
  const taken = new Set((accept || '').split(',').map((item) => item.trim().split(/\s*;\s*/))
    .filter(([name, ...params]) => name && !params.some((p) => /^q=0(\.0*)?$/.test(p)))
    .map(([name]) => name.toLowerCase()));
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => taken.has(name));
}

// Serves the build folder on loopback as scripts/serve-web does: each file's precompressed copy
// when the browser takes it, to be checked again on every use (no-cache, with an ETag the
// browser may answer "not modified" to). Anything outside the folder is not found. Counts the
// bytes it sends in `sent.bytes` when given `sent`; `sent.encodings` gathers the codings used.
// `edit(name, body)` may change a file's content on its way out (then sent uncompressed).
export function serve(root, sent = { bytes: 0 }, edit = null) {
  sent.encodings = sent.encodings || new Set();
  const server = createServer(async (req, res) => {
    const path = normalize(join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    try {
      if (!file.startsWith(root + '/') || /\.(br|gz)$/.test(file)) throw new Error('outside');
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      const { size, mtimeMs } = await stat(file);
      let body = null;
      if (edit) {
        const edited = edit(file.substring(root.length + 1), await readFile(file));
        if (edited) body = edited;
      }
      for (const [name, suffix] of body ? [] : pickEncoding(req.headers['accept-encoding'])) {
        body = await readFile(file + suffix).catch(() => null);
        if (body) {
          headers['Content-Encoding'] = name;
          sent.encodings.add(name);
          break;
        }
      }
      if (!body) body = await readFile(file);
      headers['ETag'] = `"${size}-${Math.floor(mtimeMs)}-${headers['Content-Encoding'] || 'identity'}${edit ? '-e' : ''}"`;
      if (req.headers['if-none-match'] === headers['ETag']) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      res.writeHead(200, headers);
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
