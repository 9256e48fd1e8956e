// The browser test: Debian's headless chromium through puppeteer-core, a phone's landscape viewport
// with touch. Taps Play with a touch, answers the age question, buys the first truck in the
// garage, reloads and finds the truck still owned in the saved store; holds two fingers on two
// controls at once; takes the truck out to the map, the first order's route and onto the road,
// where a finger held on the pedal drives it; checks the sound starts on the first touch and
// stops while the page is hidden; prints the first frame's time and the frame cost of the title,
// the garage and the road against the native build's, each with its goal (figures, not checks:
// speed goals are measured, never made pass or fail conditions of a test).
// Run by tests/web/run.sh:  node phone_test.js URL SPOTS_FILE NATIVE_COST_FILE SHOT_DIR
// SPOTS_FILE holds the native run of phone_spots.script ("PATH = X Y" lines, fractions of the
// screen), so the taps land where the layouts put the controls on this screen; NATIVE_COST_FILE
// the native run of native_cost.script in a window of the same pixel size ("cpu = S" lines).
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, spotsFile, nativeFile, shotDir] = process.argv.slice(2);
const VIEW = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true};
// Each screen's cost is the least of WINDOWS measurements of FRAMES frames on each side: the load
// of anything else on the machine only adds CPU, so the least is the closest to the frames' own.
const FRAMES = 50;   // frames per window, drawn in the browser and natively (native_cost.script)
const WINDOWS = 3;
const sleep = ms => new Promise(r => setTimeout(r, ms));
let failures = 0;
const check = (ok, what, got) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok ? '' : ` (got ${got})`}`);
  if (!ok) failures++;
};

// "PATH = 0.8365 0.6103" lines to CSS pixels of the viewport.
function readSpots(file) {
  const spots = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = line.match(/^(\/\S+) = ([0-9.]+) ([0-9.]+)$/);
    if (!m) continue;
    // A control printed again (the cab's lever knob, moved) is PATH#2 the second time.
    let key = m[1];
    for (let n = 2; spots[key]; n++) key = `${m[1]}#${n}`;
    spots[key] = {x: +m[2] * VIEW.width, y: +m[3] * VIEW.height};
  }
  return spots;
}

// Wraps the page's animation frames before it loads: a frame counts as drawn when the game
// issued WebGL draws in it (the game skips animation frames above its target rate); for each drawn
// frame the time its callback took (ms, the page's own thread) and when it ended.
function frameProbe() {
  window.__probe = {first: 0, costs: [], ends: [], drawing: false};
  for (const P of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const m of ['drawArrays', 'drawElements']) {
      const draw = P[m];
      P[m] = function (...a) { window.__probe.drawing = true; return draw.apply(this, a); };
    }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = cb => raf(t => {
    const start = performance.now();
    window.__probe.drawing = false;
    cb(t);
    if (!(window.Module && Module.calledRun) || !window.__probe.drawing) return;
    const end = performance.now();
    if (!window.__probe.first) window.__probe.first = end;
    window.__probe.costs.push(end - start);
    window.__probe.ends.push(end);
  });
}

// Page reads through the DevTools protocol with no user gesture (puppeteer's own evaluate counts
// as one, which would let the sound start without a touch): fn(...args) in the page, awaited.
const sessions = new WeakMap();
async function run(page, fn, ...args) {
  if (!sessions.has(page)) sessions.set(page, await page.target().createCDPSession());
  const r = await sessions.get(page).send('Runtime.evaluate', {expression: `(${fn})(...${JSON.stringify(args)})`,
    returnByValue: true, awaitPromise: true, userGesture: false});
  if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
  return r.result.value;
}
// Polls fn in the page every `every` ms (the frame cost's wait polls seldom: its reads cost the
// browser CPU too) until it is true or `ms` have passed.
async function waitUntil(page, ms, fn, ...args) {
  return waitEvery(page, ms, 50, fn, ...args);
}
async function waitEvery(page, ms, every, fn, ...args) {
  for (const end = Date.now() + ms; ;) {
    if (await run(page, fn, ...args)) return true;
    if (Date.now() > end) return false;
    await sleep(every);
  }
}

// The saved preferences store as IndexedDB holds it (IDBFS keeps each file's bytes).
function readPrefs() {
  return new Promise(res => {
    const rq = indexedDB.open('/libsdl');
    rq.onerror = () => res('');
    rq.onsuccess = () => {
      const db = rq.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { res(''); return; }
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const g = store.get('/libsdl/HaulRoad/HaulRoad/prefs.json');
      g.onerror = () => res('');
      g.onsuccess = () => res(g.result && g.result.contents ? new TextDecoder().decode(g.result.contents) : '');
    };
  });
}

// The truck's owned mark (variable 0_bvh) in the main saved game slot (GD2024) of the store, or
// null when there is none: the slot is a JSON text of parallel DataKey/DataValue lists.
function ownedMark(prefsText) {
  try {
    const slot = JSON.parse(JSON.parse(prefsText).GD2024);
    const i = slot.DataKey.indexOf('0_bvh');
    return i < 0 ? null : slot.DataValue[i];
  } catch (e) {
    return null;
  }
}

// CPU seconds (user + system) of the browser and all its processes so far, from /proc (Linux):
// the page's rendering runs in chromium's GPU process, outside the frame callback.
function treeCpu(rootPid) {
  const hz = 100;  // clock ticks per second (USER_HZ)
  const stats = {};
  for (const d of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(d)) continue;
    try {
      const t = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = t.slice(t.lastIndexOf(')') + 2).split(' ');
      stats[d] = {ppid: f[1], cpu: (+f[11] + +f[12]) / hz};
    } catch (e) { /* gone meanwhile */ }
  }
  const inTree = pid => { for (let p = pid; p && stats[p]; p = stats[p].ppid) if (p === String(rootPid)) return true; return false; };
  // Each process's kind from its command line (--type=gpu-process, renderer, utility; the browser
  // process has none), so the printed cost says where it goes.
  const kind = pid => {
    try {
      const m = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      return m ? m[1] : 'browser';
    } catch (e) { return 'gone'; }
  };
  const byKind = {};
  let total = 0;
  for (const p of Object.keys(stats).filter(inTree)) {
    const k = kind(p);
    byKind[k] = (byKind[k] || 0) + stats[p].cpu;
    total += stats[p].cpu;
  }
  return {total, byKind};
}

// The CPU of each kind of process between two readings (ms per frame over n frames).
function kindsPerFrame(a, b, n) {
  return Object.keys(b.byKind).map(k => `${k} ${(1000 * (b.byKind[k] - (a.byKind[k] || 0)) / n).toFixed(1)}`).join(', ');
}

// Over the next `n` drawn frames: the browser's CPU per drawn frame (ms, every process of it),
// the callbacks' mean and 95th percentile (ms) and the mean period between drawn frames (ms).
async function frameCost(page, n) {
  const from = await run(page, () => window.__probe.costs.length);
  const cpu0 = treeCpu(page.browser().process().pid);
  if (!await waitEvery(page, 60000, 500, (f, k) => window.__probe.costs.length >= f + k, from, n)) throw new Error('the page stopped drawing');
  const cpu1 = treeCpu(page.browser().process().pid);
  const cpu = cpu1.total - cpu0.total;
  // The frames drawn while the CPU was counted: the wait polls every 500 ms, so the page goes on
  // drawing past the n-th frame before the second reading (dividing by n overstated the cost).
  const to = await run(page, () => window.__probe.costs.length);
  const r = await run(page, (f, k) => ({c: window.__probe.costs.slice(f, f + k), e: window.__probe.ends.slice(f, f + k)}), from, n);
  const c = r.c.sort((a, b) => a - b);
  return {mean: c.reduce((a, b) => a + b, 0) / c.length, p95: c[Math.floor(c.length * 0.95)],
    period: (r.e[r.e.length - 1] - r.e[0]) / (r.e.length - 1), cpu: 1000 * cpu / (to - from),
    frames: to - from, kinds: kindsPerFrame(cpu0, cpu1, to - from)};
}

// The native run's CPU per frame (ms) on each screen: the least of its windows, from the
// WINDOWS + 1 "cpu = S" lines of each screen, 'frames' frames apart (native_cost.script).
function nativeCosts(file, frames) {
  const cpu = fs.readFileSync(file, 'utf8').split('\n').filter(l => l.startsWith('cpu = ')).map(l => +l.slice(6));
  const per = WINDOWS + 1;
  if (cpu.length !== 3 * per) throw new Error(`${file}: expected ${3 * per} "cpu = " lines, got ${cpu.length}`);
  const least = k => Math.min(...Array.from({length: WINDOWS}, (_, w) => 1000 * (cpu[k * per + w + 1] - cpu[k * per + w]) / frames));
  return {title: least(0), garage: least(1), road: least(2)};
}

// The least CPU per drawn frame of WINDOWS windows of n frames (the other figures of that window).
async function leastFrameCost(page, n) {
  let best = null;
  for (let w = 0; w < WINDOWS; w++) {
    const f = await frameCost(page, n);
    if (!best || f.cpu < best.cpu) best = f;
  }
  return best;
}

// The page's cost against the native build's: CPU of the whole program (every process or thread,
// the software rasteriser's included) per frame drawn at the same pixel size. The browser's counts
// what it spends between frames too (the game is paced to the display there, unpaced natively).
function compare(screen, f, native) {
  const ratio = f.cpu / native;
  console.log(`${screen} frame cost: browser ${f.cpu.toFixed(1)} ms, native ${native.toFixed(1)} ms of CPU per drawn frame ` +
    `(whole process tree, 1688×780 pixels, least of ${WINDOWS} windows of ${FRAMES} frames or more: ${f.frames} in this one), ratio ${ratio.toFixed(2)}; page callback mean ${f.mean.toFixed(2)} ms, ` +
    `p95 ${f.p95.toFixed(2)} ms; ${(1000 / f.period).toFixed(1)} drawn frames/s; browser by process (ms per frame): ${f.kinds}`);
  // A figure with its goal, not a pass or fail: timings vary with the machine's other load.
  console.log(`${screen} frame cost ratio ${ratio.toFixed(2)}: ${ratio <= 2 ? 'within' : 'OVER'} the goal of 2 × the native build's`);
}

async function tap(page, spots, p, settle = 600) {
  const s = spots[p];
  if (!s) throw new Error(`no spot for ${p} in the native run`);
  await page.touchscreen.tap(s.x, s.y);
  await sleep(settle);
}

// A finger put down at `from`, moved to `to` in `steps` and lifted (CDP touch events).
async function drag(cdp, from, to, steps) {
  const at = k => ({x: from.x + (to.x - from.x) * k / steps, y: from.y + (to.y - from.y) * k / steps, id: 4});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(0)]});
  for (let k = 1; k <= steps; k++) {
    await sleep(30);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [at(k)]});
  }
  await sleep(30);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// How far the road's progress bar (the cab's top edge) is filled, as a share of the screen's
// width: its green pixels on the fullest row of the top eighth, from a screenshot read by the
// page's own image decoder. What a player sees grow while the truck goes on along the route.
async function progressFill(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return run(page, async data => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let best = 0;
    for (let y = 0; y < c.height / 8; y++) {
      let green = 0;
      for (let x = 0; x < c.width; x++) {
        const i = 4 * (y * c.width + x);
        if (px[i + 1] > 120 && px[i + 1] > px[i] + 50 && px[i + 1] > px[i + 2] + 50) green++;
      }
      best = Math.max(best, green);
    }
    return best / c.width;
  }, shot);
}

// The state of the game's audio context ("suspended", "running"), waiting up to 2 s for `want`.
async function soundState(page, want) {
  const state = () => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  await waitUntil(page, 2000, (s, w) => eval(s)() === w, `(${state})`, want);
  return run(page, state);
}

async function waitFrames(page, n) {
  const from = await run(page, () => window.__probe.costs.length);
  await waitUntil(page, 60000, (f, k) => window.__probe.costs.length >= f + k, from, n);
}

(async () => {
  const spots = readSpots(spotsFile);
  const native = nativeCosts(nativeFile, FRAMES);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new', args: ['--no-sandbox',
    // WebGL through Mesa's EGL on its software rasteriser (llvmpipe), the one the native build
    // draws with under Xvfb, so the frame costs compare like for like. Headless chromium blocks
    // that driver unless told otherwise; without it WebGL would fall back to SwiftShader.
    '--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist',
    // A phone's autoplay rule: sound starts only after an activating gesture on the page. (With
    // user-gesture-required this chromium starts the context at once under puppeteer.)
    '--autoplay-policy=document-user-activation-required']});
  const page = await browser.newPage();
  const renderer = await run(page, () => {
    const g = document.createElement('canvas').getContext('webgl');
    const info = g && g.getExtension('WEBGL_debug_renderer_info');
    return g ? (info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : g.getParameter(g.RENDERER)) : 'no WebGL';
  });
  console.log(`WebGL: ${renderer}`);
  await page.setViewport(VIEW);
  const logs = [];
  page.on('console', m => logs.push(m.text()));
  page.on('pageerror', e => { console.log('page error:', e.message); failures++; });
  await page.evaluateOnNewDocument(frameProbe);

  await page.goto(url, {waitUntil: 'load'});
  await waitUntil(page, 30000, () => window.__probe.first > 0);
  const first = await run(page, () => window.__probe.first);
  console.log(`first frame: ${first.toFixed(0)} ms after the page opened`);
  check(await run(page, () => window.crossOriginIsolated), 'the page is cross-origin isolated (the fine clock the callbacks are timed with)', 'not isolated');
  console.log(`first frame ${first <= 3000 ? 'within' : 'OVER'} the goal of 3 s`);
  await waitFrames(page, 30);
  compare('title', await leastFrameCost(page, FRAMES), native.title);
  await page.screenshot({path: path.join(shotDir, 'web-title.png')});

  const silent = await soundState(page, 'suspended');
  check(silent === 'suspended', 'the sound waits for the first touch (audio context suspended)', silent);
  await tap(page, spots, '/Canvas/Play', 1500);
  const heard = await soundState(page, 'running');
  check(heard === 'running', 'the first touch starts the sound (audio context running)', heard);
  await page.screenshot({path: path.join(shotDir, 'web-age.png')});
  // Two fingers at once: 2 goes down, 5 goes down while 2 is held, 2 lifts, then 5. A key counts
  // on its own finger's release, so the age reads 25 only when both fingers count; 25 is the older
  // answer (COPPA 0), a single digit would be the younger one (COPPA 1).
  const cdp = await page.target().createCDPSession();
  const k2 = spots['/Canvas/WelcomePanel/Panel/Pad/Key_2'], k5 = spots['/Canvas/WelcomePanel/Panel/Pad/Key_5'];
  const p2 = {x: k2.x, y: k2.y, id: 1}, p5 = {x: k5.x, y: k5.y, id: 2};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [p2]});
  await sleep(200);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [p2, p5]});
  await sleep(400);
  await page.screenshot({path: path.join(shotDir, 'web-two-fingers.png')});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [p5]});
  await sleep(200);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await sleep(400);
  await page.screenshot({path: path.join(shotDir, 'web-age-25.png')});
  await tap(page, spots, '/Canvas/WelcomePanel/Panel/Continue');
  await sleep(500);
  const coppa = (await run(page, readPrefs)).match(/"COPPA":\s*([0-9]+)/);
  check(coppa && coppa[1] === '0', 'two fingers held on two keys at once both counted (age 25: COPPA 0)', coppa && coppa[1]);
  await sleep(2500);  // the garage loads behind a fade
  await tap(page, spots, '/Tip_0/Tip', 800);
  await tap(page, spots, '/Tip_0/Tip', 1500);
  compare('garage', await leastFrameCost(page, FRAMES), native.garage);
  await page.screenshot({path: path.join(shotDir, 'web-garage.png')});
  check(ownedMark(await run(page, readPrefs)) !== 1, 'the truck is not owned before buying', 'owned');
  await tap(page, spots, '/Showroom/Controls/BuyButton', 1000);
  await page.screenshot({path: path.join(shotDir, 'web-approve.png')});
  await tap(page, spots, '/Canvas/ApprovePanel/Panel/Approve', 1500);
  await page.screenshot({path: path.join(shotDir, 'web-bought.png')});

  // The purchase is saved on the pause and quit notifications, as on a phone. A reload right after
  // it relies on the quit's save reaching IndexedDB while the page unloads: reported, not relied on.
  check(true, `saved right after the purchase: ${ownedMark(await run(page, readPrefs)) === 1 ? 'yes' : 'no'}`);
  // Another tab in front hides the page: the pause saves and flushes the game. The main slot's
  // first save comes no earlier than 20 s of engine clock (GameDataManager.PauseTime).
  const since = await run(page, () => performance.now() - window.__probe.first);
  if (since < 21000) await sleep(21000 - since);
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await run(page, () => document.visibilityState);
  const hush = await soundState(page, 'suspended');
  check(hush === 'suspended', `a hidden page (${hidden}) stops the sound (audio context suspended)`, hush);
  const pausedText = await run(page, readPrefs);
  const pausedMark = ownedMark(pausedText);
  if (pausedMark !== 1) console.log('store after the pause:', pausedText.slice(0, 300));
  check(pausedMark === 1, `a hidden page (${hidden}) saved the truck to IndexedDB`, pausedMark);
  await other.close();
  await page.bringToFront();
  const back = await soundState(page, 'running');
  check(back === 'running', 'the page seen again plays the sound again (audio context running)', back);

  await page.reload({waitUntil: 'load'});
  await waitUntil(page, 30000, () => window.__probe.first > 0);
  await waitFrames(page, 30);
  const owned = ownedMark(await run(page, readPrefs));
  check(owned === 1, 'after a reload the saved game owns the truck (0_bvh 1)', owned);
  await tap(page, spots, '/Canvas/Play', 3000);
  await page.screenshot({path: path.join(shotDir, 'web-after-reload.png')});
  // The reloaded garage shows the owned truck: its price panel gives way to Select (no Buy).

  // On to the road as a player goes: Select takes the truck out to the map, the seed's first
  // order (town 6) offers the drive, which commits the route, and Ready opens the road.
  await tap(page, spots, '/Showroom/Controls/SelectPanel/Select', 800);
  await tap(page, spots, '/Showroom/Controls/SelectPanel/Select', 3000);
  await tap(page, spots, '/Tip_1/Tip', 800);
  await tap(page, spots, '/Tip_1/Tip', 1000);
  await tap(page, spots, '/Canvas/Map/Zoom/Content/Nodes/Node_6', 1000);
  await page.screenshot({path: path.join(shotDir, 'web-order.png')});
  await tap(page, spots, '/Canvas/TaskPanel/Panel/Button', 1000);
  await tap(page, spots, '/Canvas/Ready', 3500);
  for (let i = 0; i < 4; i++) await tap(page, spots, '/Tip_2/Tip', i < 3 ? 800 : 1200);
  // The cab: the key starts the engine, a finger drags the lever's knob from P down to A.
  await tap(page, spots, '/VehicleManager/Cab/Dashboard/Key', 1500);
  await drag(cdp, spots['/VehicleManager/Cab/Dashboard/Selector/Slot/Knob'],
    spots['/VehicleManager/Cab/Dashboard/Selector/Slot/Knob#2'], 9);
  await sleep(800);
  const before = await progressFill(page);
  // The drive pedal held by a finger while the road's frames are counted.
  const pedal = spots['/VehicleManager/Cab/Dashboard/Drive'];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: pedal.x, y: pedal.y, id: 3}]});
  await sleep(1500);
  const moving = await progressFill(page);
  compare('road', await leastFrameCost(page, FRAMES), native.road);
  await page.screenshot({path: path.join(shotDir, 'web-road.png')});
  const after = await progressFill(page);
  console.log(`road: the progress bar fills ${(100 * before).toFixed(1)} % of the screen's width standing, ` +
    `${(100 * moving).toFixed(1)} % after 1.5 s with the pedal held, ${(100 * after).toFixed(1)} % after the road's frames`);
  check(moving > before && after > moving, 'the pedal held by a touch drives the truck along the route (its progress bar grows)',
    `${(100 * before).toFixed(1)} → ${(100 * moving).toFixed(1)} → ${(100 * after).toFixed(1)} %`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});

  await browser.close();
  fs.writeFileSync(path.join(shotDir, 'console.txt'), logs.join('\n') + '\n');
  const errors = logs.filter(t => /error|abort|exception|Saved|storage/i.test(t) && !/favicon/.test(t));
  for (const e of errors) console.log('console:', e);
  console.log(failures ? `${failures} FAILED` : 'all ok');
  process.exit(failures ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
