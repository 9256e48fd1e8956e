// By hand, not in CI yet (the browser test comes with the next step of the web build):
//   npm install --prefix ~/.cache/haulroad-web/node puppeteer-core   (it never downloads a browser)
//   tools/web.sh --serve &   NODE_PATH=~/.cache/haulroad-web/node/node_modules node tools/webprobe/first_frame.js http://localhost:8080/ /tmp/title.png
// Opens the page in Debian's chromium with a phone viewport; prints the time to the first game
// frame (end of the first animation-frame callback after the runtime ran main) and screenshots.
const puppeteer = require('puppeteer-core');
(async () => {
  const url = process.argv[2], shot = process.argv[3];
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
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
  const r = await page.evaluate(() => ({first: window.__frames[0], sixty: window.__frames[59],
    nav: performance.timing.navigationStart, origin: performance.timeOrigin}));
  console.log(`first frame ${r.first.toFixed(0)} ms after navigation start; frames 1-60 took ${(r.sixty - r.first).toFixed(0)} ms (${(59000 / (r.sixty - r.first)).toFixed(1)} fps); wall ${Date.now() - t0} ms`);
  await page.screenshot({path: shot});
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
