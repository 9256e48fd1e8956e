// By hand, not in CI yet (the browser test comes with the next step of the web build):
//   npm install --prefix ~/.cache/haulroad-web/node puppeteer-core   (it never downloads a browser)
//   tools/web.sh --serve &   NODE_PATH=~/.cache/haulroad-web/node/node_modules node tools/webprobe/first_frame.js http://localhost:8080/ /tmp/title.png
// Opens the page in Debian's chromium with a phone viewport; prints the time to the first game
// frame (end of the first animation-frame callback after the runtime ran main), the page's memory
// at the title (60 frames: the wasm heap, the preloaded files and the package buffer they are
// views of, the JS heap, the anonymous resident memory of the page's renderer and GPU processes;
// MB = 10^6 bytes) and screenshots.
const fs = require('fs');
const puppeteer = require('puppeteer-core');

// Anonymous resident memory (the process's own, no shared libraries) of the browser's largest
// renderer (the page's) and of its GPU process (the textures, with swiftshader), bytes.
function processMemory(browserPid) {
  const procs = {};
  for (const pid of fs.readdirSync('/proc').filter(p => /^\d+$/.test(p))) {
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      procs[pid] = {ppid: Number(/PPid:\s+(\d+)/.exec(status)[1]), anon: Number((/RssAnon:\s+(\d+)/.exec(status) || [0, 0])[1]) * 1024,
        type: (/--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8')) || [])[1]};
    } catch (e) {}
  }
  const mine = pid => { for (let p = pid; p > 1 && procs[p]; p = procs[p].ppid) if (p === browserPid) return true; return false; };
  let renderer = 0, gpu = 0;
  for (const pid of Object.keys(procs).map(Number).filter(mine)) {
    if (procs[pid].type === 'renderer') renderer = Math.max(renderer, procs[pid].anon);
    if (procs[pid].type === 'gpu-process') gpu += procs[pid].anon;
  }
  return {renderer, gpu};
}

(async () => {
  const url = process.argv[2], shot = process.argv[3];
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--enable-precise-memory-info',
      '--js-flags=--expose-gc']});
  const page = await browser.newPage();
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true});
  page.on('console', m => console.log('console:', m.text()));
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.__frames = [];
    window.requestAnimationFrame = cb => raf(t => {
      cb(t);
      if (window.Module && Module.calledRun && window.__frames.length < 120) window.__frames.push(performance.now());
    });
  });
  const t0 = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.__frames.length >= 60, {timeout: 60000});
  const r = await page.evaluate(() => {
    if (window.gc) window.gc();
    // Every preloaded file under the mount points: its bytes, and the buffers those bytes live in.
    let files = 0, fileBytes = 0;
    const buffers = new Set();
    const walk = path => {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const node = FS.lookupPath(path + '/' + name).node;
        if (FS.isDir(node.mode)) walk(path + '/' + name);
        else if (node.contents) {
          ++files;
          fileBytes += node.usedBytes !== undefined ? node.usedBytes : node.contents.length;
          if (node.contents.buffer) buffers.add(node.contents.buffer);
        }
      }
    };
    for (const root of ['/assets', '/fonts', '/pictures']) walk(root);
    let bufferBytes = 0;
    for (const b of buffers) bufferBytes += b.byteLength;
    return {first: window.__frames[0], sixty: window.__frames[59], wasm: wasmMemory.buffer.byteLength, files, fileBytes, bufferBytes,
      jsUsed: performance.memory.usedJSHeapSize, jsTotal: performance.memory.totalJSHeapSize};
  });
  const proc = processMemory(browser.process().pid);
  const mb = b => (b / 1e6).toFixed(1);
  console.log(`first frame ${r.first.toFixed(0)} ms after navigation start; frames 1-60 took ${(r.sixty - r.first).toFixed(0)} ms (${(59000 / (r.sixty - r.first)).toFixed(1)} fps); wall ${Date.now() - t0} ms`);
  console.log(`wasm heap ${mb(r.wasm)} MB; preloaded files ${r.files}, ${mb(r.fileBytes)} MB in buffers of ${mb(r.bufferBytes)} MB; ` +
    `JS heap used ${mb(r.jsUsed)} of ${mb(r.jsTotal)} MB; page renderer ${mb(proc.renderer)} MB, GPU process ${mb(proc.gpu)} MB (anonymous resident)`);
  await page.screenshot({path: shot});
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
