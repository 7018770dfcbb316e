// The browser game played by touch in headless Chromium (puppeteer-core):
//   node tests/web/browser.mjs BUILD_DIR SHOTS_DIR
// Serves BUILD_DIR on 127.0.0.1, then taps from the consent card through Play, the ad, Story
// and the character screen into the first story level, takes the mission's OK, walks with the
// stick and looks by dragging; screenshots must show a picture (not a blank canvas). A reload
// keeps the progress and the wallet; a second tab is refused. Prints "N passed, N failed".
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import { serve, launch } from './page.mjs';

const buildDir = path.resolve(process.argv[2]), shotsDir = path.resolve(process.argv[3]);
fs.mkdirSync(shotsDir, {recursive: true});
const server = await serve(buildDir);
const base = server.base;
const browser = await launch();
const phone = {viewport: {width: 960, height: 540, deviceScaleFactor: 1, isMobile: true,
                          hasTouch: true, isLandscape: true},
               userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 Mobile Safari/537.36'};

let passed = 0, failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  ok ? passed++ : failed++;
  return ok;
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// What the game shows: the first object matching a script selector (sm_web_query).
async function query(page, sel) {
  return page.evaluate(s => {
    if (!window.Module || !Module.smClient) return null;
    return JSON.parse(Module.ccall('sm_web_query', 'string', ['number', 'string'], [Module.smClient, s]));
  }, sel);
}
// An object of the scene once it is active.
async function waitObject(page, sel, ms = 15000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const q = await query(page, sel);
    if (q && q.active) return q;
    await sleep(150);
  }
  return null;
}
// The element once it is active and has stopped moving (menus slide and scale in).
async function waitActive(page, sel, ms = 15000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    const q = await query(page, sel);
    if (q && q.active && q.x !== undefined) {
      if (last && Math.abs(last.x - q.x) < 0.5 && Math.abs(last.y - q.y) < 0.5) return q;
      last = q;
    } else {
      last = null;
    }
    await sleep(150);
  }
  return null;
}
async function tap(page, sel) {
  const q = await waitActive(page, sel);
  if (!check(q !== null, `${sel} is on the screen`)) return false;
  if (process.env.SM_WEB_TRACE) console.log('tap', sel, JSON.stringify(q));
  await page.touchscreen.tap(q.x, q.y);
  return true;
}

// A screenshot that shows something: decoded, its pixels are far from one flat colour.
function pictureSpread(png) {
  let pos = 8, width = 0, height = 0, idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    if (type === 'IHDR') { width = png.readUInt32BE(pos + 8); height = png.readUInt32BE(pos + 12); }
    if (type === 'IDAT') idat.push(png.subarray(pos + 8, pos + 8 + len));
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = (raw.length / height - 1) / width;
  const stride = width * bpp, img = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {  // undo the PNG row filters
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? img[y * stride + x - bpp] : 0, b = y ? img[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y ? img[(y - 1) * stride + x - bpp] : 0;
      let v = row[x];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      img[y * stride + x] = v & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < img.length; i += bpp * 97) colours.add((img[i] << 16) | (img[i + 1] << 8) | img[i + 2]);
  return colours.size;
}
async function shot(page, name) {
  const file = path.join(shotsDir, name);
  const png = await page.screenshot({path: file});
  check(pictureSpread(Buffer.from(png)) > 20, `${name} shows a picture`);
}

async function open(context) {
  const page = await context.newPage();
  await page.emulate(phone);
  page.on('pageerror', e => console.log('page error:', e.message));
  if (process.env.SM_WEB_TRACE) page.on('console', m => console.log('console:', m.text()));
  return page;
}

const context = await browser.createBrowserContext();
try {
  const page = await open(context);
  const t0 = Date.now();
  await page.goto(base + 'index.html');
  const up = await page.waitForFunction('window.Module && Module.smClient', {timeout: 60000})
    .then(() => true, () => false);
  check(up, `the game starts (${Date.now() - t0} ms from load)`);
  await sleep(1500);
  await shot(page, 'web_menu.png');

  await tap(page, 'text:"Accept"');
  await tap(page, 'text:"Play"');
  // The interstitial that follows Play: its close button shows after the countdown.
  const ad = '/LocalAdOverlay/Shade/Close';
  if (await waitActive(page, ad, 8000)) {
    await shot(page, 'web_ad.png');
    await tap(page, ad);
    await sleep(300);
    const gone = await query(page, ad);
    check(!gone || !gone.active, 'the ad closes');
  }
  await tap(page, '/GameUI/Menus/ModeSelection/Modes/Story');
  await sleep(600);
  await shot(page, 'web_character.png');
  const cash = (await query(page, 'MoneyText')) || {};
  await tap(page, 'text:"Next"');
  const inStore = await waitObject(page, '/Store', 20000);
  if (!check(inStore !== null, 'the first story level opens'))
    console.log(await page.evaluate(() => Module.ccall('sm_web_log', 'string', ['number', 'number'], [Module.smClient, 0])));
  if (await waitActive(page, 'text:"OK"', 8000)) await tap(page, 'text:"OK"');
  await sleep(1500);
  await shot(page, 'web_store.png');

  // Walk with the stick (left part of the screen) and look by dragging (right part).
  const pose = async () => JSON.stringify([(await query(page, '/Player')).position,
                                          (await query(page, '/Player/PlayerCamera') || {}).rotation]);
  const before = await pose();
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  await touch('touchStart', [{x: 150, y: 420, id: 1}]);
  for (let i = 1; i <= 10; i++) { await touch('touchMove', [{x: 150, y: 420 - 6 * i, id: 1}]); await sleep(50); }
  await sleep(700);
  await touch('touchEnd', []);
  await touch('touchStart', [{x: 700, y: 250, id: 2}]);
  for (let i = 1; i <= 10; i++) { await touch('touchMove', [{x: 700 + 12 * i, y: 250, id: 2}]); await sleep(40); }
  await touch('touchEnd', []);
  await sleep(500);
  await shot(page, 'web_store_walked.png');
  const walked = await pose();
  check(before !== walked, `the stick and the drag move the player (${before} -> ${walked})`);

  // The saves are on IndexedDB once the copy that is under way ends.
  await page.evaluate(() => new Promise(r => { if (!Module.smSyncing) return r(); Module.smSynced = r; }));
  await sleep(500);

  // A second tab on the same saves is refused.
  const second = await open(context);
  await second.goto(base + 'index.html');
  await sleep(1500);
  const note = await second.evaluate(() => document.getElementById('note').textContent);
  check(/already open in another tab/.test(note), 'a second tab is refused: ' + note.slice(0, 60));
  check(await second.evaluate(() => !(window.Module && Module.smClient)), 'the second tab runs no game');
  await second.screenshot({path: path.join(shotsDir, 'web_second_tab.png')});
  await second.close();

  // A reload keeps the progress and the wallet.
  await page.reload();
  await page.waitForFunction('window.Module && Module.smClient', {timeout: 60000});
  await sleep(1500);
  const consent = await query(page, 'text:"Accept"');
  check(!consent || !consent.active, 'after a reload the consent is remembered');
  const cashAfter = (await query(page, 'MoneyText')) || {};
  check(cash.text !== undefined && cash.text === cashAfter.text,
        `after a reload the wallet reads the same (${cash.text} / ${cashAfter.text})`);
  await shot(page, 'web_reloaded.png');
  // The back gesture is the game's Back: on the main menu (after the one that steps back from
  // the menu the game opened on) it asks whether to quit. A player has touched the page first.
  for (let i = 0; i < 2; i++) {
    await page.touchscreen.tap(480, 110);
    await sleep(300);
    await page.evaluate(() => history.back());
    await sleep(500);
  }
  const asked = await waitObject(page, '/GameUI/MessageBox/Panel/Buttons/Yes', 5000);
  check(asked !== null, 'the page\'s back is the game\'s Back');
  if (asked) await shot(page, 'web_back.png');

  // Bad ground: each gets a message on the page, never a blank or frozen tab.
  const message = async (setup, url = base + 'index.html') => {
    const ctx = await browser.createBrowserContext();
    const p = await open(ctx);
    await p.evaluateOnNewDocument(setup);
    await p.goto(url);
    await p.waitForFunction(() => document.getElementById('note').style.display === 'block',
                            {timeout: 30000}).catch(() => {});
    const text = await p.evaluate(() => document.getElementById('note').textContent);
    await ctx.close();
    return text;
  };
  check(/no WebGL 2/.test(await message(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  })), 'without WebGL 2 the page says so');
  check(/storage denied/.test(await message(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('denied', 'SecurityError'); }});
  })), 'with storage denied the page says the saves are not kept');
  // A site missing some of the game's files.
  const partial = fs.mkdtempSync(path.join(shotsDir, 'partial-'));
  for (const f of ['index.html', 'supermarket.js', 'supermarket.wasm'])
    fs.copyFileSync(path.join(buildDir, f), path.join(partial, f));
  const site = await serve(partial);
  check(/could not start/.test(await message(() => {}, site.base + 'index.html')),
        'a site without the game\'s data says so');
  fs.rmSync(path.join(partial, 'supermarket.js'));
  check(/supermarket\.js\) is missing/.test(await message(() => {}, site.base + 'index.html')),
        'a site without the game\'s program says so');
  site.close();
  fs.rmSync(partial, {recursive: true});
} catch (e) {
  check(false, 'the browser run: ' + (e.stack || e));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
