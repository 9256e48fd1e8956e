// The browser test: Debian's headless chromium through puppeteer-core, a phone's landscape viewport
// with touch. Taps Play with a touch, answers the age question, buys the first truck in the
// garage, reloads and finds the truck still owned in the saved store; holds two fingers on two
// controls at once; prints the first frame's time and the frame cost of the title and the garage.
// Run by tests/web/run.sh:  node phone_test.js URL SPOTS_FILE SHOT_DIR
// SPOTS_FILE holds the native run of phone_spots.script ("PATH = X Y" lines, fractions of the
// screen), so the taps land where the layouts put the controls on this screen.
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, spotsFile, shotDir] = process.argv.slice(2);
const VIEW = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true};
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
    if (m) spots[m[1]] = {x: +m[2] * VIEW.width, y: +m[3] * VIEW.height};
  }
  return spots;
}

// Wraps the page's animation frames before it loads: the time each game frame's callback takes
// (the frame's cost in the page's own thread, ms) and when the first one ended.
function frameProbe() {
  const raf = window.requestAnimationFrame.bind(window);
  window.__probe = {first: 0, costs: [], ends: []};
  window.requestAnimationFrame = cb => raf(t => {
    const start = performance.now();
    cb(t);
    if (!(window.Module && Module.calledRun)) return;
    const end = performance.now();
    if (!window.__probe.first) window.__probe.first = end;
    window.__probe.costs.push(end - start);
    window.__probe.ends.push(end);
  });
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
  return Object.keys(stats).filter(inTree).reduce((a, p) => a + stats[p].cpu, 0);
}

// Mean, median and 95th percentile of the next `n` frames' callback costs, and their mean
// period (ms; the display's 16.7 at 60 Hz while the page keeps up).
async function frameCost(page, n) {
  const from = await page.evaluate(() => window.__probe.costs.length);
  const cpu0 = treeCpu(page.browser().process().pid);
  await page.waitForFunction((f, k) => window.__probe.costs.length >= f + k, {timeout: 60000}, from, n);
  const cpu = treeCpu(page.browser().process().pid) - cpu0;
  const r = await page.evaluate((f, k) => ({c: window.__probe.costs.slice(f, f + k), e: window.__probe.ends.slice(f, f + k)}), from, n);
  const c = r.c.sort((a, b) => a - b);
  return {mean: c.reduce((a, b) => a + b, 0) / c.length, median: c[c.length >> 1], p95: c[Math.floor(c.length * 0.95)],
    period: (r.e[r.e.length - 1] - r.e[0]) / (r.e.length - 1), cpu: 1000 * cpu / n};
}
const fmt = f => `callback mean ${f.mean.toFixed(2)} ms, median ${f.median.toFixed(2)} ms, p95 ${f.p95.toFixed(2)} ms; frame period ${f.period.toFixed(2)} ms; browser CPU ${f.cpu.toFixed(2)} ms per animation frame`;

async function tap(page, spots, p, settle = 600) {
  const s = spots[p];
  if (!s) throw new Error(`no spot for ${p} in the native run`);
  await page.touchscreen.tap(s.x, s.y);
  await sleep(settle);
}

async function waitFrames(page, n) {
  const from = await page.evaluate(() => window.__probe.costs.length);
  await page.waitForFunction((f, k) => window.__probe.costs.length >= f + k, {timeout: 60000}, from, n);
}

(async () => {
  const spots = readSpots(spotsFile);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  const logs = [];
  page.on('console', m => logs.push(m.text()));
  page.on('pageerror', e => { console.log('page error:', e.message); failures++; });
  await page.evaluateOnNewDocument(frameProbe);

  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.__probe.first > 0, {timeout: 30000});
  const first = await page.evaluate(() => window.__probe.first);
  console.log(`first frame: ${first.toFixed(0)} ms after the page opened`);
  check(first <= 3000, 'first frame within 3 s', first.toFixed(0));
  await waitFrames(page, 30);
  console.log(`title frame cost: ${fmt(await frameCost(page, 300))}`);
  await page.screenshot({path: path.join(shotDir, 'web-title.png')});

  await tap(page, spots, '/Canvas/Play', 1500);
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
  const coppa = (await page.evaluate(readPrefs)).match(/"COPPA":\s*([0-9]+)/);
  check(coppa && coppa[1] === '0', 'two fingers held on two keys at once both counted (age 25: COPPA 0)', coppa && coppa[1]);
  await sleep(2500);  // the garage loads behind a fade
  await tap(page, spots, '/Tip_0/Tip', 800);
  await tap(page, spots, '/Tip_0/Tip', 1500);
  console.log(`garage frame cost: ${fmt(await frameCost(page, 300))}`);
  await page.screenshot({path: path.join(shotDir, 'web-garage.png')});
  check(ownedMark(await page.evaluate(readPrefs)) !== 1, 'the truck is not owned before buying', 'owned');
  await tap(page, spots, '/Showroom/Controls/BuyButton', 1000);
  await page.screenshot({path: path.join(shotDir, 'web-approve.png')});
  await tap(page, spots, '/Canvas/ApprovePanel/Panel/Approve', 1500);
  await page.screenshot({path: path.join(shotDir, 'web-bought.png')});

  // The purchase is saved on the pause and quit notifications, as on a phone. A reload right after
  // it relies on the quit's save reaching IndexedDB while the page unloads: reported, not relied on.
  check(true, `saved right after the purchase: ${ownedMark(await page.evaluate(readPrefs)) === 1 ? 'yes' : 'no'}`);
  // Another tab in front hides the page: the pause saves and flushes the game. The main slot's
  // first save comes no earlier than 20 s of engine clock (GameDataManager.PauseTime).
  const since = await page.evaluate(() => performance.now() - window.__probe.first);
  if (since < 21000) await sleep(21000 - since);
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await page.evaluate(() => document.visibilityState);
  const pausedText = await page.evaluate(readPrefs);
  const pausedMark = ownedMark(pausedText);
  if (pausedMark !== 1) console.log('store after the pause:', pausedText.slice(0, 300));
  check(pausedMark === 1, `a hidden page (${hidden}) saved the truck to IndexedDB`, pausedMark);
  await other.close();
  await page.bringToFront();
  await sleep(500);

  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.__probe.first > 0, {timeout: 30000});
  await waitFrames(page, 30);
  const owned = ownedMark(await page.evaluate(readPrefs));
  check(owned === 1, 'after a reload the saved game owns the truck (0_bvh 1)', owned);
  await tap(page, spots, '/Canvas/Play', 3000);
  await page.screenshot({path: path.join(shotDir, 'web-after-reload.png')});
  // The reloaded garage shows the owned truck: its price panel gives way to Select (no Buy).

  await browser.close();
  fs.writeFileSync(path.join(shotDir, 'console.txt'), logs.join('\n') + '\n');
  const errors = logs.filter(t => /error|abort|exception|Saved|storage/i.test(t) && !/favicon/.test(t));
  for (const e of errors) console.log('console:', e);
  console.log(failures ? `${failures} FAILED` : 'all ok');
  process.exit(failures ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
