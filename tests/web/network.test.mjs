// The page on a poor network, and with none: a click on a start button made
// while the page still loads is not lost; a start with the comparison with
// the UN fetches only the chosen entry's slices of the UN's files; after one
// visit the service worker runs every option offline; without it, a file
// that cannot be fetched is told as a missing network, not as a file error.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { ended, expectEndWithReport, launchBrowser, newPage, openSite, recordResponses, runDesktop, settle, siteUrl, state,
         typeScript } from './lib/harness.mjs';

// A slow school network: 400 kbit/s, 200 ms of latency.
const SLOW = { offline: false, latency: 200, downloadThroughput: 400 * 1000 / 8, uploadThroughput: 400 * 1000 / 8 };

async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  return cdp;
}

// The World from 2020 with the comparison (its migrations question too), 20
// years, to the end; and the same start to its first projection screen.
const WORLD_2020 = ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Enter><Polls 1000000>nnnn';
// The United States, 30 years: x stops the projection at its first period.
const US = '<Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(16) + '<Enter>';
const US_TO_FIRST_PERIOD = ` ${US}30<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Enter>x`;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('on a slow network the start buttons wait, disabled, while the module loads, with its bytes shown; then a click starts', async () => {
  const page = await newPage(browser);
  await throttle(page);
  await page.goto(siteUrl(), { waitUntil: 'commit' });
  await page.waitForSelector('#intro-popprint', { state: 'attached' });
  const early = await page.evaluate(() => ['start-popgraph', 'start-popprint', 'intro-popgraph', 'intro-popprint']
    .map((id) => {
      const button = document.getElementById(id);
      return { id, disabled: button.disabled, busy: button.getAttribute('aria-busy') };
    }));
  for (const button of early) assert.deepEqual(button, { id: button.id, disabled: true, busy: 'true' });
  // A click now is refused by the button itself, so none is half taken.
  await page.click('#intro-popprint', { force: true });
  // The module's download shows its bar and its bytes.
  await page.waitForFunction(() => /\d+ Ko sur \d+ Ko/.test(document.getElementById('progress').textContent),
    null, { timeout: 60000, polling: 50 });
  assert.equal(await page.isVisible('#progress progress'), true);
  assert.equal(await page.isDisabled('#start-popprint'), true);
  // Once compiled, the buttons are active (Playwright's click waits for it).
  await page.click('#intro-popprint', { timeout: 120000 });
  await settle(page, 0, 60000);
  const s = await state(page);
  assert.equal(s.program, 'popprint');
  assert.equal(await page.getAttribute('#start-popprint', 'aria-busy'), null);
  assert.equal(await page.isHidden('#progress'), true, 'the bar goes once nothing downloads');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('index.html?program=popgraph on a slow network starts the program once the module is there', async () => {
  const page = await newPage(browser);
  await throttle(page);
  await page.goto(`${siteUrl()}?program=popgraph`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.popTest !== undefined, null, { timeout: 120000 });
  await settle(page, 0, 120000);
  // The time from the navigation to the title, for the report of this change.
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('pop-first-frame')[0]?.startTime);
  assert.ok(firstFrame > 0);
  console.log(`# title screen drawn ${firstFrame.toFixed(0)} ms after the navigation (400 kbit/s, 200 ms)`);
  await page.context().close();
});

test('a start with the comparison fetches the chosen entry\'s slices alone: at most 100 KB of UN data', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.check('#compare-onu');
  await page.waitForFunction(() => !document.getElementById('start-popprint').disabled);
  const responses = recordResponses(page);
  await page.click('#start-popprint');
  await settle(page, 0);
  const session = { reads: 0 };
  await typeScript(page, US_TO_FIRST_PERIOD, session);
  await settle(page, session.reads);
  const frameShown = await page.evaluate(() => window.popTest.frame().width);
  assert.equal(frameShown, 320, 'the projection\'s screen');
  const un = responses.filter(({ path }) => path.includes('/onu/'));
  // The two slices of the United States' entry, nothing else of the UN.
  const names = un.map(({ path }) => path.split('/').pop()).sort();
  assert.equal(names.length, 2, names.join(' '));
  const entry = /^hyponu-(\d{3})\.csv$/.exec(names[0])?.[1];
  assert.deepEqual(names, [`hyponu-${entry}.csv`, `popref-${entry}.csv`]);
  const unBytes = un.reduce((sum, { bytes }) => sum + bytes, 0);
  const all = responses.reduce((sum, { bytes }) => sum + bytes, 0);
  console.log(`# a --onu start, from the click to the first projection screen: ${responses.length} responses, ` +
    `${all} bytes in all, ${unBytes} bytes of UN data (${un.map(({ path, bytes }) => `${path} ${bytes}`).join(', ')})`);
  assert.ok(unBytes <= 100 * 1000, `${unBytes} bytes of UN data`);
  assert.ok(unBytes > 1000, 'the slices have the entry\'s rows');
  assert.ok(all <= 100 * 1000, `${all} bytes in all`);
  await typeScript(page, 'o<Polls 1000000>nnnn', session);
  assert.equal((await ended(page)).exitStatus, 0);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('after one visit online, a visit offline runs popprint --onu --base 2020 through the service worker', async () => {
  const desktop = runDesktop('popprint', WORLD_2020, 'offline-world-2020', ['--onu', '--base', '2020']);
  assert.equal(desktop.status, 0, desktop.stderr);

  const page = await newPage(browser, undefined, { serviceWorkers: 'allow' });
  await openSite(page);
  await page.check('#compare-onu');
  await page.selectOption('#base', '2020');
  // The worker active, its cache holds every file its list names.
  const kept = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const source = await (await fetch('sw.js')).text();
    const files = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(source)[1]);
    const names = (await caches.keys()).filter((name) => name.startsWith('populokinetoscope-'));
    const cache = await caches.open(names[0]);
    return { state: registration.active.state, caches: names.length, files: files.length,
             cached: (await cache.keys()).length };
  });
  assert.equal(kept.state, 'activated');
  assert.equal(kept.caches, 1);
  assert.ok(kept.files > 2 * 184, `${kept.files} files in the worker's list`);
  assert.equal(kept.cached, kept.files);

  await page.context().setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.popTest !== undefined);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  // The worker's own fetches are offline too: sw.js is not in its cache.
  // The worker's own fetches are offline too: a file its cache lacks fails.
  assert.equal(await page.evaluate(() => fetch('sw.js?probe').then(() => 'fetched', () => 'failed')), 'failed');
  // The base is remembered; the comparison is ticked again.
  assert.equal(await page.inputValue('#base'), '2020');
  await page.check('#compare-onu');
  await page.click('#start-popprint');
  await settle(page, 0);
  await typeScript(page, WORLD_2020, { reads: 0 });
  const last = await expectEndWithReport(page, desktop.report, 'popprint --onu --base 2020 offline');
  assert.doesNotMatch(last.message, /réseau|fichier/i);
  assert.deepEqual(last.arguments, ['--onu', '--base', '2020']);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('offline without a worker: a start with the comparison says there is no network, not a file error', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.check('#compare-onu');
  await page.waitForFunction(() => !document.getElementById('start-popprint').disabled);
  await page.context().setOffline(true);
  await page.click('#start-popprint');
  await settle(page, 0);
  // The first entry chosen: its slices cannot be fetched; the program shows
  // its error on the screen until a key, the status line says why already.
  await typeScript(page, ' <Enter>', { reads: 0 });
  await settle(page, 2);
  assert.match((await state(page)).message, /^Pas de réseau : onu\/popref-001\.csv, onu\/hyponu-001\.csv /);
  await page.keyboard.press('Enter');
  const last = await ended(page);
  assert.equal(last.exitStatus, 2);
  assert.match(last.message, /^Pas de réseau : onu\/popref-001\.csv, onu\/hyponu-001\.csv n'a pas pu/);
  assert.doesNotMatch(last.message, /Erreur de fichier/);
  // The program's own lines stay in the details.
  assert.match(last.message, /Runtime error 2 at ReadReferencePyramids\./);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a module or a 2020 file that cannot be fetched is told as no network too', async (t) => {
  const cases = [
    { name: 'the module', route: '**/*.wasm', options: [], told: /^Pas de réseau : app\.[0-9a-f]{12}\.wasm /, status: null },
    { name: 'a 2020 file', route: '**/2020/poponu90.dat', options: ['2020'], told: /^Pas de réseau : 2020\/poponu90\.dat /, status: 2 },
  ];
  for (const { name, route, options, told, status } of cases) {
    await t.test(name, async () => {
      const page = await newPage(browser);
      await page.route(route, (r) => r.abort('internetdisconnected'));
      await openSite(page);
      if (options.includes('2020')) await page.selectOption('#base', '2020');
      await page.click('#start-popprint');
      await page.waitForFunction(() => /réseau/.test(window.popTest.state().message), null, { timeout: 30000 });
      if (status !== null) {
        // The file is read when the country is chosen (the first entry);
        // the program names it on its screen until a key.
        await settle(page, 0);
        await typeScript(page, ' <Enter>', { reads: 0 });
        await settle(page, 2);
        await page.keyboard.press('Enter');
      }
      const last = await ended(page);
      assert.match(last.message, told);
      assert.doesNotMatch(last.message, /Erreur de fichier|pas pu être chargé/);
      assert.equal(last.exitStatus, status);
      assert.equal(await page.isDisabled('#start-popprint'), false, 'another start may try again');
      await page.context().close();
    });
  }
});
