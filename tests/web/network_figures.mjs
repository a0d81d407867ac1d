// The page's network figures (not a test: it only prints them), against the
// site of POP_WEB_URL (any build, so that two builds can be compared):
//   - the bytes of a start with the comparison with the UN (popprint, the
//     United States): every response from the click on the start button to
//     the first projection screen, and the UN's share of them;
//   - the time from the navigation to the title screen drawn
//     (performance.mark('pop-first-frame')) on a slow network, 400 kbit/s
//     and 200 ms of latency, a fresh browser context each time.
//   bash /work/briefs/webtest_site.sh TREE SITE ./network_figures.mjs

import { launchBrowser, newPage, recordResponses, settle, siteUrl, typeScript } from './lib/harness.mjs';

const SLOW = { offline: false, latency: 200, downloadThroughput: 400 * 1000 / 8, uploadThroughput: 400 * 1000 / 8 };
const US = '<Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(16) + '<Enter>';
const US_TO_FIRST_PERIOD = ` ${US}30<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Enter>x`;
const RUNS = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function onuStartBytes(browser) {
  const page = await newPage(browser);
  await page.goto(siteUrl());
  await page.waitForFunction(() => window.popTest !== undefined);
  await page.check('#compare-onu');
  await page.waitForFunction(() => !document.getElementById('start-popprint').disabled);
  // The module is fetched at the page's load, before the click.
  await page.waitForLoadState('networkidle');
  const responses = recordResponses(page);
  await page.click('#start-popprint');
  await settle(page, 0);
  const session = { reads: 0 };
  await typeScript(page, US_TO_FIRST_PERIOD, session);
  await settle(page, session.reads);
  await page.context().close();
  const un = responses.filter(({ path }) => /\/(onu\/)?(popref|hyponu)[-\d]*\.csv$/.test(path));
  const sum = (list) => list.reduce((total, { bytes }) => total + bytes, 0);
  console.log(`== a --onu start, click to first projection screen: ${responses.length} responses, ${sum(responses)} bytes; ` +
    `UN data ${sum(un)} bytes (${un.map(({ path, bytes }) => `${path} ${bytes}`).join(', ')})`);
}

async function titleTime(browser) {
  const page = await newPage(browser);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  await page.goto(`${siteUrl()}?program=popgraph`, { waitUntil: 'commit' });
  await page.waitForFunction(() => performance.getEntriesByName('pop-first-frame').length > 0, null,
    { timeout: 180000, polling: 50 });
  const at = await page.evaluate(() => performance.getEntriesByName('pop-first-frame')[0].startTime);
  await page.context().close();
  return at;
}

const browser = await launchBrowser();
try {
  await onuStartBytes(browser);
  const times = [];
  for (let run = 0; run < RUNS; ++run) times.push(await titleTime(browser));
  console.log(`== navigation to the title screen at 400 kbit/s, 200 ms: ${times.map((t) => t.toFixed(0)).join(' ')} ms; ` +
    `median ${median(times).toFixed(0)} ms`);
} finally {
  await browser.close();
}
