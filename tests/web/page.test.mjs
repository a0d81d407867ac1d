// The page around the programs: its explanations before any start, the last
// picture kept when a program ends (and copied by "Copie d'écran"), buttons
// that say when they have nothing to give, file errors in plain French with
// the technical lines folded, a keyboard that can leave the screen and that
// leaves the browser its keys when no program runs, a question before
// leaving a run, choices remembered between visits, and one program at a time
// in two tabs.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { ended, expectEndWithReport, expectFrame, launchBrowser, pageReport, newPage, openSite, runDesktop, settle, startProgram, state, storedReport, typeScript } from './lib/harness.mjs';
import { decodePng, pictureDifference } from './lib/png.mjs';

// A short popprint run; the picture of the last question is snapped.
const SHORT = ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nnn<Snap last>n';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('before any start the page explains the programs, the keys, the colours, the UN and its words', async () => {
  const page = await newPage(browser);
  await openSite(page);
  assert.equal(await page.isVisible('#help'), true);
  assert.equal(await page.$eval('#help', (d) => d.open), true, 'the explanations are folded before a start');
  const text = await page.$eval('#help', (d) => d.innerText);
  for (const expected of [/popgraph/, /popprint/, /sans migrations/, /Une séance en cinq étapes/, /Maj\+Tab/,
    /bleu clair/, /jaune/, /cyan/, /magenta/, /pyramide initiale en surimpression/i, /rouge clair/,
    /comprennent les migrations ; la projection de ces programmes n'en a aucune/, /SNR/, /TGF/,
    /Taux d'accroissement/, /Pyramide réelle \/ proportionnelle/, /Espérance de vie/]) {
    assert.match(text, expected);
  }
  // Beside the screen on a wide window: the screen's area is not under it.
  const [stage, help] = await Promise.all(['#stage', '#help'].map((s) => page.$eval(s, (e) => e.getBoundingClientRect().toJSON())));
  assert.ok(help.left >= stage.right - 0.5, `the explanations ${JSON.stringify(help)} cover the stage ${JSON.stringify(stage)}`);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('popprint: the last picture stays when the program ends and "Copie d\'écran" copies it', async () => {
  const desktop = runDesktop('popprint', SHORT, 'last-picture');
  assert.equal(desktop.status, 0, desktop.stderr);
  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popprint');
  await typeScript(page, SHORT, { reads: 0 });
  const last = await ended(page);
  assert.equal(last.exitStatus, 0);
  assert.match(last.message, /popprint est terminé normalement/);
  await expectFrame(page, desktop.snap('last'), 'popprint after the end');
  // What the canvas shows, not only what the page holds.
  const lit = await page.$eval('canvas#screen', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) count += 1;
    return count;
  });
  assert.ok(lit > 1000, `the canvas is black after the end (${lit} pixels lit)`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screen-copy')]);
  const copy = decodePng(readFileSync(await download.path()));
  assert.equal(pictureDifference(copy, desktop.snap('last')), null, 'the screen copy after the end');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('with nothing to give, "Télécharger fichout.dat" and "Copie d\'écran" say so and download nothing', async () => {
  const page = await newPage(browser);
  await openSite(page);
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  await page.click('#download-report');
  assert.match((await state(page)).message, /Pas encore de fichout\.dat/);
  await page.click('#screen-copy');
  assert.match((await state(page)).message, /Pas de copie d'écran/);
  await page.waitForTimeout(300);
  assert.equal(downloads.length, 0);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a missing data file: a plain French sentence, the file and "Runtime error" folded below it', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.evaluate(() => window.popTest.start('popprint', (FS, folder) => FS.unlink(folder + '/poponu90.dat')));
  await settle(page, 0);
  await page.keyboard.press(' ');
  await settle(page, 1);
  await page.keyboard.press('Enter');
  // The program tells the error on its screen until a key.
  await settle(page, 2);
  await page.keyboard.press('Enter');
  const last = await ended(page);
  assert.equal(last.exitStatus, 2);
  const shown = await page.$eval('#status', (s) => s.innerText);
  assert.match(shown, /popprint s'est arrêté : un fichier de données est introuvable\./);
  assert.doesNotMatch(shown, /Runtime error/, 'the technical line is not folded');
  assert.equal(await page.isVisible('#status details summary'), true);
  await page.click('#status details summary');
  const unfolded = await page.$eval('#status .technical', (s) => s.innerText);
  assert.match(unfolded, /poponu90\.dat/);
  assert.match(unfolded, /Runtime error 2 at \w+\./);
  assert.match(unfolded, /Code de sortie : 2\./);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// Whether the page left a key to the browser (its default action not
// prevented), seen after the page's own listeners.
async function keyLeftToBrowser(page, key) {
  await page.evaluate(() => {
    window.lastKeyPrevented = null;
    if (!window.watchingKeys) {
      window.watchingKeys = true;
      document.addEventListener('keydown', (event) => { window.lastKeyPrevented = event.defaultPrevented; });
    }
  });
  await page.keyboard.press(key);
  return page.evaluate(() => window.lastKeyPrevented === false);
}

test('the keyboard: Shift+Tab leaves the screen, Tab comes back; F5, Ctrl+R and F11 are the browser\'s once the program has ended', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popprint');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await keyLeftToBrowser(page, 'F5'), false, 'F5 reaches the browser during a run');
  await settle(page, 2);
  await page.keyboard.press('Shift+Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'Shift+Tab left the focus on the screen');
  await page.keyboard.press('x');
  await page.waitForTimeout(200);
  assert.equal((await state(page)).keyReads, 2, 'a key typed off the screen reached the program');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'Tab does not come back to the screen');
  // The title screen takes the key; the region menu's FIN ends the program.
  await page.keyboard.press(' ');
  await settle(page, 3);
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  assert.equal((await ended(page)).exitStatus, 0);
  for (const key of ['F5', 'Control+r', 'F11']) {
    assert.equal(await keyLeftToBrowser(page, key), true, `${key} is not left to the browser after the end`);
  }
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('leaving the page during a run asks first and keeps the report; after the end it does not ask', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popgraph');
  await typeScript(page, ' <Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>', { reads: 0 });
  await page.waitForFunction(() => window.popTest.state().reportKept > 0, null, { timeout: 30000 });
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.dismiss();
  });
  await page.close({ runBeforeUnload: true });
  await page.waitForTimeout(500);
  assert.deepEqual(asked, ['beforeunload']);
  assert.equal(page.isClosed(), false, 'the page went without asking');
  assert.equal((await state(page)).running, true);
  await page.waitForFunction(() => !window.popTest.state().keeping);
  const kept = await storedReport(page);
  assert.ok(kept && kept.length > 0 && (await pageReport(page)).subarray(0, kept.length).equals(kept), 'the report is not kept');
  await page.context().close();
});

// From 2020, in English, with the UN: the World (with the UN, the migration
// question too).
const FROM_2020 = ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Enter><Polls 1000000><Snap end>nnnn';

test('the start year, the language and the key bar are remembered between visits and given to the program', async () => {
  const options = ['--onu', '--base', '2020', '--langue', 'en'];
  const desktop = runDesktop('popprint', FROM_2020, 'from-2020', options);
  assert.equal(desktop.status, 0, desktop.stderr);
  assert.match(desktop.snapText('end'), /Place: WORLD \(2020\)/);
  const page = await newPage(browser);
  await openSite(page);
  await page.selectOption('#base', '2020');
  await page.check('#langue-en');
  await page.click('#toggle-keys');
  assert.equal(await page.isVisible('#keys'), true);
  await page.reload();
  await page.waitForFunction(() => window.popTest !== undefined);
  assert.equal(await page.inputValue('#base'), '2020');
  assert.equal(await page.isChecked('#langue-en'), true);
  assert.equal(await page.isVisible('#keys'), true, 'the key bar shown is not remembered');
  await page.check('#compare-onu');
  await startProgram(page, 'popprint');
  assert.deepEqual((await state(page)).arguments, options);
  assert.equal(await page.isDisabled('#base'), true, 'the start year can change during a run');
  assert.equal(await page.isDisabled('#langue-en'), true, 'the language can change during a run');
  await typeScript(page, FROM_2020, { reads: 0 }, async (name) => {
    await expectFrame(page, desktop.snap(name), `popprint ${options.join(' ')} ${name}`);
  });
  await expectEndWithReport(page, desktop.report, 'from 2020 in English');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('from 2020 with no 2020/poponu90.dat to fetch, the program names the file until a key and ends with 2', async () => {
  const page = await newPage(browser);
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.route('**/2020/poponu90.dat', (route) => route.fulfill({ status: 404, body: '' }));
  await openSite(page);
  assert.deepEqual(fetched.filter((path) => path.includes('/2020/')), [], 'the 2020 set is fetched before a start from 2020');
  await page.selectOption('#base', '2020');
  await startProgram(page, 'popprint');
  await typeScript(page, ' <Enter>', { reads: 0 });
  await settle(page, 2);
  assert.equal((await state(page)).running, true);
  await page.keyboard.press('Enter');
  const last = await ended(page);
  assert.equal(last.exitStatus, 2);
  assert.match(last.message, /poponu90\.dat : fichier introuvable \(dossier \/pop\/2020\)/);
  assert.match(last.message, /Runtime error 2 at LoadCountryData\./);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('two tabs: the second says that a program runs in the first and leaves its kept report alone', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 } });
  const first = await context.newPage();
  await openSite(first);
  await startProgram(first, 'popgraph');
  await typeScript(first, ' <Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>', { reads: 0 });
  await first.waitForFunction(() => window.popTest.state().reportKept > 0, null, { timeout: 30000 });

  const second = await context.newPage();
  await openSite(second);
  await second.click('#start-popprint');
  await second.waitForFunction(() => /autre onglet/.test(window.popTest.state().message));
  const other = await state(second);
  assert.equal(other.running, false);
  assert.equal(other.program, null);
  assert.equal(await second.isDisabled('#start-popprint'), false, 'the second tab cannot try again');

  // The first run goes on writing its report; the stored one is its own.
  await first.waitForFunction(() => window.popTest.state().reportKept > 2000, null, { timeout: 30000 });
  await first.waitForFunction(() => !window.popTest.state().keeping);
  const kept = await storedReport(second);
  assert.ok(kept && (await pageReport(first)).subarray(0, kept.length).equals(kept), 'the kept report is not the first tab\'s');
  assert.match(kept.toString('latin1'), /PAYS : MONDE/);
  await context.close();
});
