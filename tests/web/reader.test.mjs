// What a screen reader hears: the screen's text mirrored in the live region
// #screen-text, hidden from sight, told when the program waits for the user;
// a list menu's buttons as a listbox named by the menu's title, the bar's
// item selected; the graphics screens by their header's lines.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, newPage, openSite, settle, settlePointer, state } from './lib/harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The live region as the page holds it: its rows' texts, joined by line ends.
async function regionText(page) {
  return page.$eval('#screen-text', (region) => [...region.children].map((row) => row.textContent).join('\n'));
}

// The list menu's buttons as a screen reader is given them.
async function listbox(page) {
  return page.$eval('#menu-items', (box) => ({
    role: box.getAttribute('role'),
    label: box.getAttribute('aria-label'),
    options: [...box.children].map((b) => ({ text: b.textContent, role: b.getAttribute('role'),
                                            selected: b.getAttribute('aria-selected') })),
  }));
}

const selectedOf = (box) => box.options.filter((o) => o.selected === 'true').map((o) => o.text);

// Presses a key and waits for the program to wait again after `reads` codes.
async function press(page, key, reads) {
  await page.keyboard.press(key);
  await settle(page, reads);
}

// Waits until the run has looked for a key `polls` times more, then pauses
// it with a space: the pause waits for a key after `reads` codes.
async function pauseAfter(page, polls, reads) {
  const from = (await state(page)).polls;
  await page.waitForFunction((n) => window.popTest.state().polls >= n, from + polls, { timeout: 60000 });
  await press(page, ' ', reads);
}

test('popgraph in French: the title, the region menu as a listbox, and the run screen\'s header at a pause', async () => {
  const page = await newPage(browser);
  await openSite(page);
  // Out of sight, not out of the page: a screen reader reads it.
  const look = await page.$eval('#screen-text', (region) => {
    const style = getComputedStyle(region);
    const box = region.getBoundingClientRect();
    return { display: style.display, visibility: style.visibility, live: region.getAttribute('aria-live'),
             width: box.width, height: box.height, inPlay: region.closest('#play') !== null,
             details: document.getElementById('screen').getAttribute('aria-details') };
  });
  assert.notEqual(look.display, 'none');
  assert.equal(look.visibility, 'visible');
  assert.equal(look.live, 'polite');
  assert.ok(look.width <= 1 && look.height <= 1, `the region is seen: ${look.width} x ${look.height}`);
  assert.equal(look.inPlay, true, 'the region leaves #play in full screen');
  assert.equal(look.details, 'screen-text');

  await page.click('#start-popgraph');
  await settle(page, 0);
  let told = (await state(page)).screenText;
  assert.match(told, /^POPULOKINETOSCOPE$/m);
  assert.match(told, /Appuyez sur une touche pour continuer/);
  assert.doesNotMatch(told, /\*\*\*|\n\n\n|[ ]$/m, 'rules, runs of empty rows or trailing blanks read');
  assert.equal(await regionText(page), told);

  await press(page, 'x', 1);
  told = (await state(page)).screenText;
  for (const words of [/PAYS PROPOSES/, /^MONDE$/m, /^AFRIQUE$/m, /^Amérique$/m, /^EUROPE$/m, /^FIN$/m]) {
    assert.match(told, words);
  }
  assert.doesNotMatch(told, /■/, 'the menu\'s rules are read');
  assert.equal(await regionText(page), told);
  let menu = await listbox(page);
  assert.equal(menu.role, 'listbox');
  assert.equal(menu.label, 'PAYS PROPOSES');
  assert.ok(menu.options.length >= 10, `options: ${JSON.stringify(menu.options)}`);
  assert.deepEqual(menu.options.filter((o) => o.role !== 'option'), []);
  assert.deepEqual(selectedOf(menu), ['MONDE']);

  // The bar moves: the selection follows, on the same buttons; the screen's
  // text is the same and is not told again.
  await page.$$eval('#menu-items button', (buttons) => buttons.forEach((b) => { b.dataset.kept = 'yes'; }));
  await press(page, 'ArrowDown', 3);
  await press(page, 'ArrowDown', 5);
  menu = await listbox(page);
  assert.deepEqual(selectedOf(menu), ['Régions moins développées']);
  assert.equal(await page.$$eval('#menu-items button:not([data-kept])', (b) => b.length), 0,
               'the buttons were made again');
  assert.equal((await state(page)).screenText, told);

  // The buttons are still pressed as before: the world's row chooses it.
  await page.click('#menu-items button:first-child');
  await settlePointer(page, 1, 5);
  assert.match((await state(page)).screenText, /Autres choix \(O\/N\) \?/);
  assert.equal(await page.isHidden('#menu-items'), true);
  assert.equal(await page.$eval('#menu-items', (box) => box.getAttribute('aria-label')), 'Choix du menu',
               'the menu\'s title stays on the page\'s group');

  // No other graphs, the scenario's defaults, confirmed: the run.
  let reads = 5;
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press('Enter');
    reads += 1;
    if (i < 7) await settle(page, reads);
  }
  // Watching the rows the page writes from now on.
  await page.$eval('#screen-text', (region) => {
    window.rowsWritten = new Set();
    new MutationObserver((changes) => {
      for (const change of changes) {
        let row = change.target.nodeType === 1 ? change.target : change.target.parentElement;
        if (row === region) row = change.addedNodes[0] || change.removedNodes[0];
        window.rowsWritten.add([...region.children].indexOf(row));
      }
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });
  await pauseAfter(page, 2, reads += 1);
  assert.equal((await page.evaluate(() => window.popTest.frame().width)), 640);
  told = (await state(page)).screenText;
  const period = /^ANNEE : (\d{4}) POPULATION \(millions\): ([\d.]+)$/m.exec(told);
  assert.ok(period, `no period line in:\n${told}`);
  assert.ok(Number(period[1]) > 1990 && Number(period[2]) > 5000, period[0]);
  for (const words of [/^PAYS : MONDE \(1990\)/m, /^TX\.ACCR\.\(%\)=[\d.]+ Esp\.Vie=[\d.]+ SNR=[\d.]+$/m,
    /TGF=[\d.]+$/m, /On continue \? \(O\/N\)/]) {
    assert.match(told, words);
  }
  assert.equal(await regionText(page), told);

  // Another pause, later: only the rows that changed are written again.
  const before = told.split('\n');
  await page.evaluate(() => window.rowsWritten.clear());
  await page.keyboard.press('o');
  reads += 1;
  await pauseAfter(page, 2, reads += 1);
  told = (await state(page)).screenText;
  const afterRows = told.split('\n');
  assert.equal(afterRows.length, before.length);
  const changed = afterRows.map((row, i) => (row !== before[i] ? i : -1)).filter((i) => i >= 0);
  assert.ok(changed.length >= 1 && changed.length <= 3, `rows changed: ${changed}`);
  assert.notEqual(/^ANNEE : (\d{4})/m.exec(told)[1], period[1]);
  assert.deepEqual([...await page.evaluate(() => [...window.rowsWritten])].sort(), changed.sort());
  assert.equal(await regionText(page), told);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('popprint in English: the region menu\'s names, and the 320 x 200 screen\'s header at a pause', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.check('#langue-en');
  await page.click('#start-popprint');
  await settle(page, 0);
  assert.match((await state(page)).screenText, /^POPULOKINETOSCOPE$/m);
  await press(page, 'x', 1);
  const told = (await state(page)).screenText;
  for (const words of [/COUNTRY LIST/, /^WORLD$/m, /^AFRICA$/m, /^America$/m, /^EUROPE$/m, /^END$/m]) {
    assert.match(told, words);
  }
  const menu = await listbox(page);
  assert.equal(menu.role, 'listbox');
  assert.equal(menu.label, 'COUNTRY LIST');
  assert.deepEqual(selectedOf(menu), ['WORLD']);

  // The world, the scenario's defaults (the fertility typed), and a space
  // typed at once: popprint's run, without a delay, pauses at its first
  // look at the keyboard.
  let reads = 1;
  for (const key of ['Enter', 'Enter', 'Enter', 'Enter', '2', '.', '1', 'Enter', 'Enter', 'Enter']) {
    await page.keyboard.press(key);
    reads += 1;
    if (reads < 11) await settle(page, reads);
  }
  await press(page, ' ', reads += 1);
  assert.equal((await page.evaluate(() => window.popTest.frame().width)), 320);
  const header = (await state(page)).screenText;
  assert.match(header, /^Year : 1990 Pop\.\(000s\): 5327803$/m);
  assert.match(header, /^Gr\.rate\(%\)=[\d.]+ LE=[\d.]+ TFR=[\d.]+$/m);
  assert.match(header, /continue\? \(Y\/N\)/);
  assert.equal(await regionText(page), header);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
