// The browser game played by touch in headless Chromium (puppeteer-core):
//   node tests/web/browser.mjs BUILD_DIR SHOTS_DIR
// Serves BUILD_DIR on 127.0.0.1, then taps from the consent card through Play, the ad, Story
// and the character screen into the first story level and plays it to its reward: walks with
// the stick and looks by dragging (steered by what the game says of the player and the world),
// takes goods with Action and puts them on their shelf with Place, serves the first customer
// at the counter (the goods tapped, the total typed on the keypad), takes the level-complete
// popup's reward. Screenshots must show a picture (not a blank canvas). A reload keeps the
// progress and the wallet; a second tab is refused; a script in the page shows its frames; the
// game starts offline once loaded; bad ground gives messages. Prints "N passed, N failed".
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import { serve, launch } from './page.mjs';

const buildDir = path.resolve(process.argv[2]), shotsDir = path.resolve(process.argv[3]);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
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

// A reflected field of a component (sm_web_field: "Component/pointer"), null when none.
async function field(page, sel, spec) {
  return page.evaluate((s, f) => {
    if (!window.Module || !Module.smClient) return null;
    return JSON.parse(Module.ccall('sm_web_field', 'string', ['number', 'string', 'string'],
                                   [Module.smClient, s, f]));
  }, sel, spec);
}
// Two animation frames: the game has run at least one frame since.
const frame = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
// Polls `what` once a frame until it gives something, for at most `ms`.
async function until(page, what, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await what();
    if (v || Date.now() > end) return v;
    await frame(page);
  }
}

const shownAt = async (page, sel) => { const q = await query(page, sel); return q && q.active ? q : null; };
// The interstitial, if one is up or comes within `ms`, closed by its button (which shows after a
// countdown); true when there was one.
const ad = '/LocalAdOverlay/Shade/Close';
async function closeAd(page, ms, name) {
  if (!await until(page, () => shownAt(page, '/LocalAdOverlay'), ms)) return false;
  if (await waitActive(page, ad, 40000)) {
    if (name) await shot(page, name);
    await tap(page, ad);
  }
  await until(page, async () => !await shownAt(page, '/LocalAdOverlay'), 5000);
  return true;
}

// Taps `sel` until `next` shows or an ad comes up (the menu may still be settling after the
// screen before it).
const story = '/GameUI/Menus/ModeSelection/Modes/Story';
async function tapUntil(page, sel, next) {
  for (let i = 0; i < 3; i++) {
    await tap(page, sel);
    if (await until(page, async () => await shownAt(page, next) || await shownAt(page, '/LocalAdOverlay'), 5000))
      return true;
  }
  return false;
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
  await waitActive(page, 'text:"Accept"', 20000);
  await shot(page, 'web_menu.png');

  // The consent card, tapped until it goes (the menu may still be coming in at the first tap).
  const form = '/GameUI/Menus/MainMenu/ConcentForm';
  for (let i = 0; i < 3 && await shownAt(page, form); i++) {
    await tap(page, 'text:"Accept"');
    await until(page, async () => !await shownAt(page, form), 3000);
  }
  check(!await shownAt(page, form), 'the consent card takes the tap');
  await tapUntil(page, 'text:"Play"', story);
  // The interstitial that follows Play: its close button shows after the countdown.
  if (await closeAd(page, 8000, 'web_ad.png')) check(!await shownAt(page, ad), 'the ad closes');
  await tap(page, '/GameUI/Menus/ModeSelection/Modes/Story');
  await waitActive(page, 'text:"Next"');
  await shot(page, 'web_character.png');
  const cash0 = (await query(page, 'MoneyText')) || {};
  await tap(page, 'text:"Next"');
  const inStore = await waitObject(page, '/Store', 20000);
  if (!check(inStore !== null, 'the first story level opens'))
    console.log(await page.evaluate(() => Module.ccall('sm_web_log', 'string', ['number', 'number'], [Module.smClient, 0])));
  if (await waitActive(page, 'text:"OK"', 8000)) await tap(page, 'text:"OK"');
  await until(page, async () => !await shownAt(page, 'text:"OK"'), 5000);
  await shot(page, 'web_store.png');

  // Hands on the glass, steered by what the game says: where the stick and keys are, where
  // the player stands and looks, where things are in the world.
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const keys = JSON.parse(await page.evaluate(
    () => Module.ccall('sm_web_touch_layout', 'string', ['number'], [Module.smClient])));
  const view = () => page.evaluate(() => {
    const field = s => JSON.parse(Module.ccall('sm_web_field', 'string', ['number', 'string', 'string'],
                                               [Module.smClient, '/Player', s]));
    const at = s => JSON.parse(Module.ccall('sm_web_query', 'string', ['number', 'string'],
                                            [Module.smClient, s])).world;
    return {yaw: field('FirstPersonController/yaw'), pitch: field('FirstPersonController/pitch'),
            eye: at('/Player/PlayerCamera'), feet: at('/Player')};
  });
  const trace = (...a) => { if (process.env.SM_WEB_TRACE) console.log(...a); };
  const feet = async () => (await view()).feet;
  // Frames until the view has stopped turning.
  const settle = async () => {
    let last = null;
    await until(page, async () => {
      const {yaw, pitch} = await view();
      const v = JSON.stringify([yaw, pitch]);
      const still = v === last;
      last = v;
      return still;
    }, 3000);
  };
  // A look drag on the open middle of the screen (clear of the HUD and the keys).
  const drag = async (dx, dy) => {
    const x = 440 - dx / 2, y = 265 - dy / 2, steps = Math.max(2, Math.ceil(Math.hypot(dx, dy) / 20));
    await touch('touchStart', [{x, y, id: 2}]);
    for (let i = 1; i <= steps; i++)
      await touch('touchMove', [{x: x + dx * i / steps, y: y + dy * i / steps, id: 2}]);
    await touch('touchEnd', []);
    await settle();
  };
  const wrap = a => ((a % 360) + 540) % 360 - 180;
  // Degrees of yaw and pitch per pixel of drag, measured on the first drags.
  let perPx = null;
  const turnTo = async (yaw, pitch) => {
    let last = null;
    for (let i = 0; i < 8; i++) {
      const v = await view();
      const ey = wrap(yaw - v.yaw), ep = pitch - v.pitch;
      trace('turn', i, ey.toFixed(1), ep.toFixed(1));
      if (Math.abs(ey) < 0.6 && Math.abs(ep) < 0.6) return true;
      if (last === `${ey} ${ep}`) return false;  // the view does not turn (a popup is up)
      last = `${ey} ${ep}`;
      const clamp = (d, m) => Math.max(-m, Math.min(m, d));
      await drag(clamp(ey / perPx.yaw, 420), clamp(ep / perPx.pitch, 140));
    }
    return false;
  };
  const aimAt = async p => {
    const e = (await view()).eye, d = [p[0] - e[0], p[1] - e[1], p[2] - e[2]];
    const deg = r => r * 180 / Math.PI;
    return turnTo(deg(Math.atan2(d[0], d[2])), deg(Math.atan2(-d[1], Math.hypot(d[0], d[2]))));
  };
  // Walks with the stick to a spot on the floor (closer than `near` metres): the stick points
  // the way to it from where the player faces, slower as it gets near, steered every frame.
  const walkTo = async (x, z, near = 0.3) => {
    const [cx, cy, r] = keys.stick;
    await touch('touchStart', [{x: cx, y: cy, id: 1}]);
    const end = Date.now() + 20000;
    let d = Infinity, still = 0, was = null;
    while (Date.now() < end) {
      const v = await view();
      d = Math.hypot(x - v.feet[0], z - v.feet[2]);
      if (d < near) break;
      // Not a step in 30 frames: the player cannot walk (a popup is up).
      still = JSON.stringify(v.feet) === was ? still + 1 : 0;
      was = JSON.stringify(v.feet);
      if (still > 30) break;
      const a = (Math.atan2(x - v.feet[0], z - v.feet[2]) * 180 / Math.PI - v.yaw) * Math.PI / 180;
      const m = Math.max(0.25, Math.min(1, d / 2)) * r;
      await touch('touchMove', [{x: cx + Math.sin(a) * m, y: cy - Math.cos(a) * m, id: 1}]);
      await frame(page);
    }
    await touch('touchEnd', []);
    trace('walked to', x.toFixed(2), z.toFixed(2), 'gap', d.toFixed(2));
    return d < near;
  };
  const pressKey = async name => {
    const k = keys[name];
    await touch('touchStart', [{x: k[0], y: k[1], id: 3}]);
    await frame(page);
    await touch('touchEnd', []);
    await frame(page);
  };
  // Goto's spot for an object: in front of it, 1.5 m out, facing its middle.
  const visit = async sel => {
    const o = await query(page, sel);
    const f = o.forward, n = Math.hypot(f[0], f[2]) || 1;
    const ok = await walkTo(o.world[0] + f[0] / n * 1.5, o.world[2] + f[2] / n * 1.5);
    await aimAt(o.aim || o.world);
    return ok;
  };

  // Walk with the stick and look by dragging: the first drags measure the look's speed.
  const before = await view();
  await drag(120, 0);
  const turned = await view();
  await drag(0, 60);
  const tilted = await view();
  perPx = {yaw: wrap(turned.yaw - before.yaw) / 120, pitch: (tilted.pitch - turned.pitch) / 60};
  check(Math.abs(perPx.yaw) > 1e-3 && Math.abs(perPx.pitch) > 1e-3,
        `dragging turns the view (${perPx.yaw.toFixed(3)}, ${perPx.pitch.toFixed(3)} degrees a pixel)`);
  const start = await feet();
  await walkTo(start[0], start[2] + 2, 0.4);
  const walked = await feet();
  check(Math.hypot(walked[0] - start[0], walked[2] - start[2]) > 1, `the stick walks the player (${start} -> ${walked})`);
  await shot(page, 'web_store_walked.png');

  // One good from the shelf it is on to the shelf it belongs to: Action takes, Place puts.
  // The goods on a rack, nearest the player first.
  const goodsOn = async rack => {
    const f = await feet();
    const goods = await page.evaluate(rack => {
      const out = [];
      for (let r = 1; r <= 3; r++)
        for (let c = 1; c <= 8; c++) {
          const q = JSON.parse(Module.ccall('sm_web_query', 'string', ['number', 'string'],
            [Module.smClient, `${rack}/Row${r}/Cell${c} >> type:PickableObjectBehaviour`]));
          if (q && q.active) out.push(q);
        }
      return out;
    }, rack);
    const gap = g => Math.hypot(g.world[0] - f[0], g.world[2] - f[2]);
    return goods.sort((a, b) => gap(a) - gap(b));
  };
  // One good from the shelf it is on to the shelf it belongs to: Action takes, Place puts. A
  // good the look does not reach (a shopper in the way, a shelf's edge) gives way to the next.
  // Action on a shelf's price tag opens its editor (a look that lands a little low): Done.
  const closeTagEditor = async () => {
    if (!await shownAt(page, 'PriceTagEditor')) return;
    trace('closing the price tag editor');
    await tap(page, 'PriceTagEditor >> Done');
    await until(page, async () => !await shownAt(page, 'PriceTagEditor'), 3000);
  };
  const stock = async () => {
    await closeTagEditor();
    let taken = false;
    // A level's goods fly from the pallet to their cells in its first seconds: wait for them.
    await until(page, async () => (await goodsOn('/Store/Racks/Rack3')).length > 0, 15000);
    for (const good of (await goodsOn('/Store/Racks/Rack3')).slice(0, 3)) {
      const f = good.forward, n = Math.hypot(f[0], f[2]) || 1;
      await walkTo(good.world[0] + f[0] / n * 1.4, good.world[2] + f[2] / n * 1.4);
      await aimAt(good.aim || good.world);
      if (!await until(page, () => shownAt(page, '/Player/PlayerControls/ActionButton'), 2000)) continue;
      await pressKey('Action');
      taken = !!await until(page, () => shownAt(page, '/Player/PlayerControls/DropButton'), 3000);
      if (taken) break;
      await closeTagEditor();
    }
    if (!taken) return false;
    // Its middle first, then a little to either side (past a shopper in front of it).
    await visit('/Store/Racks/Rack4');
    const rack = await query(page, '/Store/Racks/Rack4'), mid = rack.aim || rack.world;
    let place = null;
    for (const dx of [0, 0.8, -0.8]) {
      if (dx) await aimAt([mid[0] + dx, mid[1], mid[2]]);
      place = await until(page, () => shownAt(page, '/Player/PlayerControls/PlaceButton'), 2000);
      if (place) break;
    }
    if (!place) return false;
    await pressKey('Place');
    return !!await until(page, async () => !await shownAt(page, '/Player/PlayerControls/DropButton'), 3000);
  };
  const count = async () => ((await query(page, 'CountText')) || {}).text;
  const c0 = await count();
  check(await stock(), 'Action takes a good and Place puts it on its shelf');
  check(await count() !== c0, `the mission counts it (${c0} -> ${await count()})`);
  await shot(page, 'web_placed.png');
  // One more while the first customer shops (the third would end the mission).
  check(await stock(), `another good stocked (${await count()})`);
  // A customer at the counter: face the goods they laid out, tap each to scan it, then pay
  // it on the keypad (a card: the register's total typed in) or the cash drawer (the change).
  const scanner = '/Store/Checkout/ItemScanner';
  const waiting = await until(page, () => field(page, scanner, 'ItemScanner/TableHasItems'), 120000);
  check(waiting === true, 'a customer lays out their goods at the counter');
  // Behind the counter, round its far end, where the tutorial's arrow points.
  const spot = (await query(page, '/Store/Checkout/CashierSpot')).world;
  const counter = await query(page, '/Store/Checkout/Counter');
  await closeTagEditor();
  await walkTo(spot[0], counter.world[2] + 2.6, 0.5);
  await walkTo(spot[0], spot[2], 0.4);
  // Looking a little above the goods: the crosshair in the middle of the screen is part of the
  // UI and would take a tap meant for a good under it.
  const above = p => [p[0], p[1] + 0.3, p[2]];
  await aimAt(above((await query(page, '/Store/Checkout/ScanPoints/ScanPoint2')).world));
  await shot(page, 'web_counter.png');
  const toScan = async () => {
    const goods = [];
    for (let i = 1; i <= 8; i++) {
      const g = await query(page, `/Store/Checkout/ScanPoints/ScanPoint${i} >> type:ItemScanBehaviour`);
      if (g && g.active && !(await field(page, `/Store/Checkout/ScanPoints/ScanPoint${i} >> type:ItemScanBehaviour`, 'ItemScanBehaviour/Moving'))) goods.push(g);
    }
    return goods;
  };
  for (let round = 0; round < 12 && await field(page, scanner, 'ItemScanner/TotalItemsToScan'); round++) {
    const goods = await toScan();
    if (!goods.length) { await frame(page); continue; }
    let g = goods[0];
    const seen = s => s && s[2] > 0 && s[0] > 200 && s[0] < 760 && s[1] > 150 && s[1] < 400;
    if (!seen(g.screen)) {
      await aimAt(above(g.aim || g.world));
      g = await query(page, g.path);
    }
    if (process.env.SM_WEB_TRACE) console.log('scan', JSON.stringify(g));
    await page.touchscreen.tap(g.screen[0], g.screen[1]);
    await frame(page);
  }
  check(await until(page, async () => await field(page, scanner, 'ItemScanner/TotalItemsToScan') === 0, 10000),
        'tapping the goods scans them all');
  const card = await until(page, async () => await shownAt(page, '/PosTerminal/POS') || await shownAt(page, '/PosTerminal/CashDrawer'), 10000);
  await shot(page, 'web_keypad.png');
  if (card && /POS$/.test(card.path || '') || await shownAt(page, '/PosTerminal/POS')) {
    const total = (await query(page, '/Store/Checkout/Register/TotalAmountText')).text.replace(/[^0-9.]/g, '');
    for (const c of total) await tap(page, `/PosTerminal/POS/Keys/Key${c}`);
    await tap(page, '/PosTerminal/POS/OK');
    console.log(`info the customer paid by card: ${total} typed on the keypad`);
  } else {
    const money = async sel => Math.round(parseFloat((await query(page, sel)).text.replace(/[^0-9.]/g, '')) * 100);
    let change = await money('/PosTerminal/CashDrawer/GivenText') - await money('/PosTerminal/CashDrawer/TotalText');
    for (const c of [10000, 5000, 2000, 1000, 500, 100, 25, 10, 5, 1]) {
      if (!await query(page, `/PosTerminal/CashDrawer/Keys/Cash${c}`)) continue;
      for (; change >= c; change -= c) await tap(page, `/PosTerminal/CashDrawer/Keys/Cash${c}`);
    }
    await tap(page, '/PosTerminal/CashDrawer/Give');
    console.log('info the customer paid cash: the change counted out in the drawer');
  }
  check(await until(page, async () => await field(page, scanner, 'ItemScanner/SalesCompleted') >= 1, 10000),
        'the sale is done and the customer paid');
  await shot(page, 'web_served.png');

  // The rest of the level: goods stocked until the first mission's cash offer (No: an ad
  // follows), the second mission's OK, then the level complete with its reward.
  const no = '/GameUI/MessageBox/Panel/Buttons/No';
  let offered = null;
  for (let i = 0; i < 3 && !offered; i++) {
    check(await stock(), `another good stocked (${await count()})`);
    offered = await until(page, () => shownAt(page, no), 1500);
  }
  if (check(offered !== null, 'the first mission done, its reward offered')) {
    await shot(page, 'web_mission_done.png');
    await tap(page, no);
    // The interstitial after No (its close button shows after a countdown), then the second
    // mission's OK: tapped until the popup has gone.
    const ok = '/GameUI/Popups/Instruction/Panel/Buttons/OK';
    await closeAd(page, 8000);
    for (let i = 0; i < 3 && await until(page, () => shownAt(page, ok), 10000); i++) {
      await tap(page, ok);
      if (await until(page, async () => !await shownAt(page, ok), 3000)) break;
      await closeAd(page, 1000);
    }
    check(!await shownAt(page, ok), 'the ad closed and the second mission taken');
  }
  const complete = '/GameUI/Popups/LevelComplete';
  let done = null;
  for (let i = 0; i < 3 && !done; i++) {
    const stocked = await stock(), c = await count();
    check(stocked, `another good stocked (${c || 'the mission done'})`);
    // The popup comes 2 s (of game time) after the last good.
    const last = c === undefined || /^(\d+) \/ \1$/.test(c);
    // On a slow machine the frames, and so the game's seconds, come slower than real time.
    done = await until(page, () => shownAt(page, complete), last ? 60000 : 2000);
  }
  const reward = done && await until(page, async () => {
    const coins = await query(page, complete + ' >> CoinText');
    return coins && coins.text === '100' ? coins : null;
  }, 60000);
  check(!!reward, 'the level completes and pays its reward (100 cash)');
  await shot(page, 'web_level_complete.png');
  await tap(page, complete + '/Panel/Buttons/MainMenu');
  await waitActive(page, '/GameUI/Menus/MainMenu', 20000);
  const cash = (await until(page, async () => {
    const m = await shownAt(page, 'MoneyText');
    return m && m.text && m.text !== cash0.text ? m : null;
  }, 30000)) || {};
  check(cash.text !== undefined, `the wallet holds the level's pay (${cash0.text} -> ${cash.text})`);
  if (process.env.SM_WEB_STOP) throw new Error('stopped here');
  // The saves are on IndexedDB once the copy that is under way ends.
  await page.evaluate(() => new Promise(r => { if (!Module.smSyncing) return r(); Module.smSynced = r; }));
  await sleep(500);

  // A second tab on the same saves is refused.
  const second = await open(context);
  await second.goto(base + 'index.html');
  await second.waitForFunction(() => document.getElementById('note').style.display === 'block',
                               {timeout: 30000}).catch(() => {});
  const note = await second.evaluate(() => document.getElementById('note').textContent);
  check(/already open in another tab/.test(note), 'a second tab is refused: ' + note.slice(0, 60));
  check(await second.evaluate(() => !(window.Module && Module.smClient)), 'the second tab runs no game');
  await second.screenshot({path: path.join(shotsDir, 'web_second_tab.png')});
  await second.close();

  // A reload keeps the progress and the wallet.
  await page.reload();
  await page.waitForFunction('window.Module && Module.smClient', {timeout: 60000});
  await waitActive(page, '/GameUI/Menus/MainMenu', 20000);
  const consent = await query(page, 'text:"Accept"');
  check(!consent || !consent.active, 'after a reload the consent is remembered');
  const cashAfter = (await until(page, () => shownAt(page, 'MoneyText'), 20000)) || {};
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
  // The progress is kept too: the story goes on at its second level.
  if (asked) await tap(page, '/GameUI/MessageBox/Panel/Buttons/No');
  await tapUntil(page, 'text:"Play"', story);
  await closeAd(page, 8000);
  await tap(page, '/GameUI/Menus/ModeSelection/Modes/Story');
  await tap(page, 'text:"Next"');
  const level2 = await until(page, async () => {
    const t = await query(page, '/GameUI/Popups/Instruction/Panel/Content/InstructionText');
    return t && t.active && t.text ? t.text : null;
  }, 30000);
  check(level2 === 'Put 2 goods on the shelves before the doors open',
        `after a reload the story goes on at its second level ("${level2}")`);
  await shot(page, 'web_level2.png');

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
  // A scenario script played in the page: the canvas shows it as it plays, and the page
  // tells its result as the program would.
  {
    const dir = path.join(buildDir, 'page-scripts');
    fs.mkdirSync(dir, {recursive: true});
    fs.copyFileSync(path.join(root, 'tests/scripts/checkout_register.txt'), path.join(dir, 'register.txt'));
    const ctx = await browser.createBrowserContext();
    const p = await open(ctx);
    await p.goto(base + 'index.html?script=page-scripts/register.txt');
    let playing = false;
    for (const end = Date.now() + 90000; Date.now() < end && !playing;) {
      if (await p.evaluate(() => !!window.smResult)) break;
      const png = Buffer.from(await p.screenshot());
      playing = pictureSpread(png) > 20 && await p.evaluate(() => !window.smResult);
      if (playing) fs.writeFileSync(path.join(shotsDir, 'web_script_playing.png'), png);
    }
    check(playing, 'a script in the page shows its frames as it plays');
    const result = await p.waitForFunction(() => window.smResult, {timeout: 120000})
      .then(h => h.jsonValue(), () => null);
    check(result && result.exit === 0, `the script in the page passes (exit ${result && result.exit})`);
    if (result && result.exit !== 0) console.log(result.output.split('\n').slice(-5).join('\n'));
    await ctx.close();
  }
  // Once loaded it starts again with no network: the service worker keeps its files.
  {
    const site = await serve(buildDir);
    const ctx = await browser.createBrowserContext();
    const p = await open(ctx);
    await p.goto(site.base + 'index.html');
    await p.waitForFunction('window.Module && Module.smClient', {timeout: 60000});
    const kept = await p.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      const cache = await caches.open('supermarket-v2');
      return reg.active && (await cache.keys()).length >= 7 && navigator.serviceWorker.controller;
    }, {timeout: 60000, polling: 500}).then(() => true, () => false);
    check(kept, 'the service worker keeps the game\'s files');
    site.close();
    await p.setOfflineMode(true);
    await p.reload();
    const again = await p.waitForFunction('window.Module && Module.smClient', {timeout: 60000})
      .then(() => true, () => false);
    check(again, 'offline, a reload starts the game from the kept files');
    if (again) {
      await p.waitForFunction(() => Module.ccall('sm_web_query', 'string', ['number', 'string'],
        [Module.smClient, 'text:"Accept"']).includes('"active":true'), {timeout: 30000}).catch(() => {});
      await shot(p, 'web_offline.png');
    }
    await ctx.close();
  }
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
