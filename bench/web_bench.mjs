// Browser figures of the web build (a benchmark, not a test), in headless Chromium:
//   node bench/web_bench.mjs BUILD_DIR [CUSTOMERS]
// load -> the game running (its frame loop started), the first frame drawn after it, and the
// CPU milliseconds per frame while the checkout bot serves CUSTOMERS (default 30) in the store.
import { serve, launch } from '../tests/web/page.mjs';

const customers = parseInt(process.argv[3] || '30', 10);
const server = await serve(process.argv[2] || 'build-web');
const browser = await launch();
const page = await browser.newPage();
await page.setViewport({width: 960, height: 540});
const url = server.base + 'index.html';
const t0 = Date.now();
await page.goto(url + `?autoplay=${customers}`);
await page.waitForFunction('window.Module && Module.smClient', {timeout: 60000, polling: 10});
const running = Date.now() - t0;
await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
const firstFrame = Date.now() - t0;
const ms = () => page.evaluate(() => Module.ccall('sm_web_frame_ms', 'number', ['number'], [Module.smClient]));
await new Promise(r => setTimeout(r, 25000));
const samples = [];
for (let i = 0; i < 20; i++) { samples.push(await ms()); await new Promise(r => setTimeout(r, 500)); }
samples.sort((a, b) => a - b);
console.log(JSON.stringify({load_to_running_ms: running, load_to_first_frame_ms: firstFrame, customers,
                            frame_cpu_ms_median: +samples[10].toFixed(2), frame_cpu_ms_max: +samples[19].toFixed(2)}));
await browser.close();
server.close();
