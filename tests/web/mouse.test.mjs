// The mouse in the list menus, as in the desktop window: the wheel moves the
// bar (a notch as Down, parts of a notch added up), a click on a label
// chooses it, through the canvas's place and size on the page; a click
// elsewhere, or while no menu is open, does nothing. The report is the one
// the keyboard gives.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { cellPoint, expectEndWithReport, launchBrowser, newPage, openSite, runDesktop, settle, settlePointer, state, typeScript } from './lib/harness.mjs';

// Canada: America is the region menu's fifth entry; in its list Canada is
// the sixteenth of the second column, on row 21.
const BY_KEYS = ' <Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(15) + '<Enter>';
const SCENARIO = '20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nnnn';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Odd sizes, so that the canvas is scaled by a fraction and not at the origin.
for (const viewport of [{ width: 1280, height: 960 }, { width: 777, height: 613 }]) {
  test(`popprint at ${viewport.width}x${viewport.height}: the wheel and clicks choose a region and a country, the report is the keyboard's`, async () => {
    const desktop = runDesktop('popprint', BY_KEYS + SCENARIO, 'mouse');
    assert.equal(desktop.status, 0, desktop.stderr);
    assert.match(desktop.report.toString('latin1'), /pays : Canada/);

    const page = await newPage(browser, viewport);
    await openSite(page);
    await page.click('#start-popprint');
    await settle(page, 0);
    // The title screen waits for any key and does not listen: a click there
    // is Enter, not a pointer event.
    const title = await cellPoint(page, 40, 12);
    await page.mouse.click(title.x, title.y);
    await settle(page, 1);
    assert.equal((await state(page)).listening, true, 'the region menu does not listen');
    assert.equal((await state(page)).pointerReads, 0, 'the click on the title screen was taken as a pointer event');

    // Three notches and two halves: four steps down, to America.
    const middle = await cellPoint(page, 40, 13);
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.wheel(0, 300);
    await page.mouse.wheel(0, 50);
    await page.mouse.wheel(0, 50);
    await settlePointer(page, 2, 1);
    // A click on no label: read and ignored.
    const blank = await cellPoint(page, 60, 7);
    await page.mouse.click(blank.x, blank.y);
    await settlePointer(page, 3, 1);
    await page.keyboard.press('Enter');
    await settlePointer(page, 3, 2);
    const canada = await cellPoint(page, 45, 21);
    await page.mouse.click(canada.x, canada.y);
    await settlePointer(page, 4, 2);
    assert.equal((await state(page)).listening, false, 'the scenario questions listen to the pointer');

    await typeScript(page, SCENARIO, { reads: 2 });
    await expectEndWithReport(page, desktop.report, 'the mouse in the menus');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
