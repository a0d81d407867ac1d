// A phone in portrait, with touch and no keyboard: the page shows its own
// keys, large enough for a finger, and a whole projection of each program
// runs by taps alone, with the report the desktop build writes for the same
// keys. The screen keeps the width of the phone above the keys.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { expectEndWithReport, launchBrowser, newPage, openSite, runDesktop, tapScript } from './lib/harness.mjs';

const PHONE = { width: 390, height: 844 };
const TOUCH = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

// Every key the page must offer, by its KeyboardEvent.key value.
const KEYS = ['Enter', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
  'Backspace', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ',', '-',
  'O', 'N', 'C', 'V', 'F', 'T', 'R', 'P', 'D', ' '];

// The interrupt key ' ' is tapped during the start screen, so that the pause
// opens at the first period in both builds. popgraph: the menu moved and
// back, a duration typed with Esc and Backspace, variable mortality, a
// fertility objective with a decimal comma, a real pyramid, the speed raised
// at the end. popprint: a growth-rate objective below zero, a proportional
// pyramid and the duration changed in the pause.
// In English: yes is Y, the growth-rate objective G, faster F.
const RUNS = [
  { program: 'popgraph', options: [], script:
    ' <Down><Up><End><Home><Enter><Enter>5<Esc>3<Backspace>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>' +
    '1,8<Enter><Enter>R<Enter><Enter> O<Polls 1000000>NNOA<Enter>N' },
  { program: 'popprint', options: [],
    script: ' <Enter>20<Enter>C<Enter>T<Enter>-0,5<Enter><Enter>P<Enter> NNNOD25<Enter><Polls 1000000>NNNN' },
  { program: 'popgraph', options: ['--langue', 'en'], script:
    ' <Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>G<Enter>0,5<Enter><Enter>R<Enter><Enter> Y<Polls 1000000>NNYF<Enter>N' },
];
// The letters of each language's answers.
const LETTERS = { fr: ['O', 'N', 'T', 'A'], en: ['Y', 'N', 'G', 'S', 'U'] };

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('a phone shows the program\'s keys, each at least 44 pixels, below a screen as wide as the phone', async () => {
  const page = await newPage(browser, PHONE, TOUCH);
  await openSite(page);
  assert.equal(await page.isVisible('#keys'), true, 'no keys on a touch screen');
  const keys = await page.$$eval('#keys button', (buttons) => buttons.filter((b) => !b.hidden).map((b) => {
    const r = b.getBoundingClientRect();
    return { key: b.dataset.key, width: r.width, height: r.height, bottom: r.bottom, right: r.right };
  }));
  for (const key of KEYS) assert.ok(keys.some((k) => k.key === key), `no key for ${JSON.stringify(key)}`);
  for (const k of keys) {
    assert.ok(k.width >= 44 && k.height >= 44, `key ${JSON.stringify(k.key)} is ${k.width} x ${k.height}`);
    assert.ok(k.bottom <= PHONE.height && k.right <= PHONE.width, `key ${JSON.stringify(k.key)} off the screen`);
  }
  await page.tap('#start-popprint');
  await page.waitForFunction(() => window.popTest.state().waitingForKey);
  const screen = await page.$eval('canvas#screen', (c) => c.getBoundingClientRect().toJSON());
  const top = Math.min(...keys.map((k) => k.bottom - k.height));
  assert.ok(screen.width >= PHONE.width - 8, `the screen is ${screen.width} wide on a ${PHONE.width} phone`);
  assert.ok(screen.bottom <= top + 0.5, 'the keys cover the screen');
  // The explanations folded away from the run.
  assert.equal(await page.$eval('#help', (d) => d.open), false);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

for (const { program, options, script } of RUNS) {
  const english = options.includes('en');
  test(`${program}${english ? ' in English' : ''}: a whole projection by taps on the page's keys gives the desktop's report`, async () => {
    const desktop = runDesktop(program, script, `touch-${program}`, options);
    assert.equal(desktop.status, 0, desktop.stderr);

    const page = await newPage(browser, PHONE, TOUCH);
    await openSite(page);
    if (english) await page.tap('#langue-en');
    const shown = await page.$$eval('#keys button[data-key]', (buttons) =>
      buttons.filter((b) => !b.hidden && b.offsetWidth > 0).map((b) => b.dataset.key));
    const [own, other] = english ? [LETTERS.en, LETTERS.fr] : [LETTERS.fr, LETTERS.en];
    for (const letter of own) assert.ok(shown.includes(letter), `no ${letter} key`);
    for (const letter of other.filter((l) => !own.includes(l))) {
      assert.ok(!shown.includes(letter), `the other language's ${letter} key is shown`);
    }
    await page.tap(`#start-${program}`);
    await page.waitForFunction(() => window.popTest.state().waitingForKey);
    await tapScript(page, script, { reads: 0 });
    await expectEndWithReport(page, desktop.report, `${program} by taps`);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
