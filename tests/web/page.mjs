// What the browser runs share: a static server for a build folder on 127.0.0.1 and Debian's
// Chromium through puppeteer-core (from the web cache, scripts/deps --web).
import { createRequire } from 'module';
import http from 'http';
import fs from 'fs';
import path from 'path';

const require = createRequire(
  (process.env.SM_WEB_CACHE || path.join(process.env.HOME, '.cache/supermarket-web')) + '/node/');
export const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.txt': 'text/plain'};

// Serves `dir`; resolves to {base (the folder's address), close()}.
export async function serve(dir) {
  dir = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(req.url.split('?')[0])));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  // close() also ends the connections kept alive, so the site is gone at once.
  const sockets = new Set();
  server.on('connection', s => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return {base: `http://127.0.0.1:${server.address().port}/`,
          close: () => { server.close(); for (const s of sockets) s.destroy(); }};
}

// Headless Chromium with WebGL 2 in software; --no-sandbox only when running as root, which
// Chromium refuses otherwise.
export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                           headless: true, args});
}
