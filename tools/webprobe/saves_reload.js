// By hand, not in CI yet (the browser test comes with the next step of the web build):
//   npm install --prefix ~/.cache/haulroad-web/node puppeteer-core   (it never downloads a browser)
//   tools/web.sh --serve &   NODE_PATH=~/.cache/haulroad-web/node/node_modules node tools/webprobe/saves_reload.js http://localhost:8080/
// Phone viewport, touch: taps Play, answers the age question (25), lists the saved files in
// IndexedDB, reloads, taps Play again; /tmp/web-after-reload.png then shows the garage (the answer
// and the first-visit tip were kept), not the age question.
const puppeteer = require('puppeteer-core');
const listDb = () => new Promise(res => {
  const rq = indexedDB.open('/libsdl');
  rq.onsuccess = () => {
    const db = rq.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { res('no store'); return; }
    const k = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    k.onsuccess = () => res(k.result.join(' '));
  };
  rq.onerror = () => res('open failed');
});
(async () => {
  const url = process.argv[2];
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
  const page = await browser.newPage();
  await page.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true});
  page.on('console', m => { if (!/ScriptProcessor|favicon|404/.test(m.text())) console.log('console:', m.text()); });
  await page.goto(url, {waitUntil: 'load'});
  await new Promise(r => setTimeout(r, 3000));
  console.log('before tap:', await page.evaluate(listDb));
  await page.touchscreen.tap(706, 238);
  await new Promise(r => setTimeout(r, 3000));
  await page.screenshot({path: '/tmp/web-after-play.png'});
  console.log('after tap:', await page.evaluate(listDb));
  for (const [x, y] of [[571, 104], [637, 161], [302, 265]]) { await page.touchscreen.tap(x, y); await new Promise(r => setTimeout(r, 700)); }
  await new Promise(r => setTimeout(r, 3000));
  await page.screenshot({path: '/tmp/web-after-age.png'});
  await page.reload({waitUntil: 'load'});
  await new Promise(r => setTimeout(r, 3000));
  console.log('after reload:', await page.evaluate(listDb));
  await page.touchscreen.tap(706, 238);
  await new Promise(r => setTimeout(r, 3000));
  await page.screenshot({path: '/tmp/web-after-reload.png'});
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
