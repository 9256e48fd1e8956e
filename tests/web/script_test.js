// Automation scripts inside the browser build: each NAME opens the page as URL?script=NAME in
// Debian's headless chromium, which runs tests/scripts/NAME.script as the
// native build does under CTest, and passes when the console's last line is "script done 0".
// Run by tests/web/run.sh:  node script_test.js URL NAME...
const puppeteer = require('puppeteer-core');

const [url, ...names] = process.argv.slice(2);
// The native headless screen (1280×720), so layouts and touches match the CTest runs exactly.
const VIEW = {width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true};
const TIMEOUT_MS = 120000;

async function runScript(browser, name) {
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  const lines = [];
  let done;
  const finished = new Promise(res => { done = res; });
  page.on('console', m => {
    const t = m.text();
    lines.push(t);
    const end = /^script done (-?[0-9]+)$/.exec(t);
    if (end) done(+end[1]);
  });
  page.on('pageerror', e => { lines.push(`page error: ${e.message}`); done(-1); });
  const start = Date.now();
  await page.goto(`${url}?script=${encodeURIComponent(name)}`, {waitUntil: 'load'});
  const timer = new Promise(res => setTimeout(() => res('timeout'), TIMEOUT_MS));
  const rc = await Promise.race([finished, timer]);
  const seconds = (Date.now() - start) / 1000;
  await page.close();
  return {rc, seconds, lines};
}

(async () => {
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
  let failures = 0;
  for (const name of names) {
    const r = await runScript(browser, name);
    const oks = r.lines.filter(t => /^ok /.test(t)).length;
    if (r.rc === 0) {
      console.log(`ok: script ${name} in the browser (${oks} expectations held, ${r.seconds.toFixed(1)} s)`);
    } else {
      failures++;
      console.log(`FAIL: script ${name} in the browser (${r.rc === 'timeout' ? 'no end within 120 s' : `rc ${r.rc}`})`);
      for (const t of r.lines.slice(-30)) console.log(`  ${t}`);
    }
  }
  await browser.close();
  console.log(failures ? `${failures} FAILED` : 'all ok');
  process.exit(failures ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
