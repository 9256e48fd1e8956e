// By hand (see first_frame.js for the set-up): node tools/webprobe/page_features.js http://localhost:8080/ /tmp/notice.png
// Checks the page's phone behaviour in Debian's headless chromium: the persistent-storage answer
// and the eviction notice (once per browser), the page's touch styles, the rotate sign in portrait,
// a web address opened only after the touch is released, and the memory the page holds.
const puppeteer = require('puppeteer-core');
(async () => {
  const url = process.argv[2], shot = process.argv[3];
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--enable-precise-memory-info',
      '--lang=' + (process.env.HR_PROBE_LANG || 'en-US')]});
  const page = await browser.newPage();
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true});
  // Headless chromium keeps navigator.languages English whatever --lang says: the page sees HR_PROBE_LANG.
  if (process.env.HR_PROBE_LANG) await page.evaluateOnNewDocument(lang => {
    Object.defineProperty(navigator, 'language', {get: () => lang});
    Object.defineProperty(navigator, 'languages', {get: () => [lang]});
  }, process.env.HR_PROBE_LANG);
  page.on('console', m => { if (/storage|OpenURL/.test(m.text())) console.log('console:', m.text()); });
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
  await page.waitForFunction(() => document.getElementById('hr-notice'), {timeout: 10000})
    .then(() => console.log('notice shown:', 'yes'), () => console.log('notice shown:', 'no'));
  const notice = await page.evaluate(() => { const n = document.getElementById('hr-notice'); return n && n.textContent; });
  console.log('notice text:', notice);
  if (shot) await page.screenshot({path: shot});
  const styles = await page.evaluate(() => { const b = getComputedStyle(document.body);
    return {touchAction: b.touchAction, userSelect: b.userSelect || b.webkitUserSelect,
      viewport: document.querySelector('meta[name=viewport]').content}; });
  console.log('styles:', JSON.stringify(styles));
  // A web address asked for during a press opens only on the release.
  const before = (await browser.targets()).length;
  await page.touchscreen.touchStart(400, 200);
  await page.evaluate(() => HR_OpenURL('https://example.invalid/privacy'));
  await new Promise(r => setTimeout(r, 500));
  const during = (await browser.targets()).length;
  await page.touchscreen.touchEnd();
  await new Promise(r => setTimeout(r, 1000));
  const after = (await browser.targets()).length;
  console.log("full screen after the first release:", await page.evaluate(() => !!document.fullscreenElement));
  console.log(`tabs: before ${before}, during the press ${during}, after the release ${after}`);
  const mem = await page.evaluate(() => ({wasm: Module.HEAP8.length, js: performance.memory && performance.memory.usedJSHeapSize}));
  console.log(`memory: wasm heap ${(mem.wasm / 1048576).toFixed(1)} MiB, JS heap ${(mem.js / 1048576).toFixed(1)} MiB`);
  // The opened tab is closed and the game's page brought back in front (a background page is not drawn).
  for (const p of await browser.pages()) if (p !== page) await p.close();
  await page.bringToFront();
  // Reload: the notice is told once per browser.
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
  await new Promise(r => setTimeout(r, 3000));
  console.log('notice after reload:', await page.evaluate(() => !!document.getElementById('hr-notice')));
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  console.log('rotate sign in portrait:', await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display));
  // Storage full: IndexedDB's writes fail as on a full disk (QuotaExceededError); the next sync
  // reports the page's clear error.
  await page.evaluate(() => { IDBObjectStore.prototype.put = function () {
    throw new DOMException('the quota has been exceeded', 'QuotaExceededError'); }; });
  const failed = new Promise(r => page.on('console', m => { if (/storage full or denied/.test(m.text())) r(m.text()); }));
  await page.evaluate(() => { FS.writeFile('/libsdl/probe-fill', new Uint8Array(1 << 20)); HR_FlushStorage(); });
  console.log('full storage:', await Promise.race([failed, new Promise(r => setTimeout(() => r('no error in 10 s'), 10000))]));
  await page.evaluate(() => { FS.unlink('/libsdl/probe-fill'); });
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
