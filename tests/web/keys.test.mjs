// Keys reach the program as in the desktop window. Characters typed on a
// French keyboard arrive as code page 437 keys: an accented letter at the
// duration question is echoed, then refused with the error mark. The cursor
// and editing keys and F1..F12 give the PC's codes (the menu moves, the line
// editor takes Backspace and Esc, the others are read and ignored), and Tab
// does not move the focus.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { ended, expectFrame, launchBrowser, newPage, openSite, runDesktop, startProgram, state, typeScript } from './lib/harness.mjs';

// Up to the duration question: popgraph also asks about the graphs.
const TO_DURATION = { popgraph: ' <Enter><Enter>', popprint: ' <Enter>' };
// é has a key of its own; ê is typed with the dead circumflex, then e.
const LETTERS = ['é', 'ê'];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

for (const [program, prefix] of Object.entries(TO_DURATION)) {
  for (const letter of LETTERS) {
    test(`${program}: ${letter} typed at the duration question is echoed and refused as on the desktop`, async () => {
      const script = `${prefix}${letter}<Snap echo><Enter><Snap refused>`;
      const desktop = runDesktop(program, script, `keys-${program}`);
      assert.equal(desktop.status, 125, desktop.stderr);  // the script ends at the question asked again
      const refused = desktop.snapText('refused').split('\n')[10];
      assert.match(refused, /ERREUR/);
      assert.match(desktop.snapText('echo').split('\n')[10], new RegExp(`: ${letter}`));

      const page = await newPage(browser);
      await openSite(page);
      await startProgram(page, program);
      const seen = [];
      await typeScript(page, script, { reads: 0 }, async (name) => {
        await expectFrame(page, desktop.snap(name), `${program} ${letter} ${name}`);
        seen.push(name);
      });
      assert.deepEqual(seen, ['echo', 'refused']);
      assert.deepEqual(page.problems, []);
      await page.context().close();
    });
  }
}

// The region menu moved with the cursor keys, then keys it reads and ignores;
// at the duration question 12, Backspace, 3, ignored keys and 4 give 134,
// which Esc clears before 5.
const EDITING_KEYS =
  ' <Down><Down><Right><Snap right><Left><Up><Snap up><End><Snap end><Home><Snap home>' +
  '<PgDn><PgUp><Ins><Del><Tab><Esc><Backspace><F1><F2><F3><F4><F5><F6><F7><F8><F9><F10><F11><F12>' +
  '<Snap ignored><Enter><Enter>12<Backspace>3<Tab><F5><Del>4<Snap edited><Esc>5<Snap cleared>';

test('popgraph: cursor, editing and function keys act as on the desktop and leave the focus in place', async () => {
  const desktop = runDesktop('popgraph', EDITING_KEYS, 'keys-editing');
  assert.equal(desktop.status, 125, desktop.stderr);
  assert.match(desktop.snapText('edited').split('\n')[10], /: 134 *$/);
  assert.match(desktop.snapText('cleared').split('\n')[10], /: 5 *$/);

  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popgraph');
  const url = page.url();
  const focused = await page.evaluate(() => document.activeElement?.id ?? '');
  const seen = [];
  await typeScript(page, EDITING_KEYS, { reads: 0 }, async (name) => {
    await expectFrame(page, desktop.snap(name), `popgraph keys ${name}`);
    seen.push(name);
  });
  assert.deepEqual(seen, ['right', 'up', 'end', 'home', 'ignored', 'edited', 'cleared']);
  // Tab left to the browser would move the focus to the page's buttons.
  assert.equal(await page.evaluate(() => document.activeElement?.id ?? ''), focused);
  assert.equal(page.url(), url);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// popprint opens the print dialogue as soon as its print question is answered,
// while a fast typist is already typing the next projection. Every key typed
// through the dialogue's opening, or once the focus is left in its frame, is
// read, in order: each run ends on the desktop's picture. The first run is of
// 100 years, so that the dialogue opens on a long report.
const FIRST_RUN = ' <Enter>100<Enter><Enter><Enter>2.1<Enter><Enter><Enter>';
const NEXT_RUN = (years) => `o<Enter>${years}<Enter><Enter><Enter>2.1<Enter><Enter><Enter>`;
const PRINTS = [{ years: 95 }, { years: 90, focusInFrame: true }, { years: 85 }, { years: 80 }];
// No prolongation, no overlay, print; then "une autre projection ?".
const PRINT_ANSWERS = 'nno';

test('popprint: keys typed as the print dialogue opens, or in its frame, are all read in order', async () => {
  const runs = [FIRST_RUN, ...PRINTS.map(({ years }) => NEXT_RUN(years))]
    .map((keys, i) => `${keys}<Polls 1000000><Snap run${i + 1}>`);
  const desktop = runDesktop('popprint', runs.join(PRINT_ANSWERS) + `${PRINT_ANSWERS}n`, 'keys-print');
  assert.equal(desktop.status, 0, desktop.stderr);

  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popprint');
  const session = { reads: 0 };
  const seen = [];
  const compare = async (name) => {
    await expectFrame(page, desktop.snap(name), `popprint print ${name}`);
    seen.push(name);
  };
  const active = () => page.evaluate(() => document.activeElement?.id ?? '');
  await typeScript(page, runs[0], session, compare);
  for (const [i, { focusInFrame }] of PRINTS.entries()) {
    await typeScript(page, PRINT_ANSWERS, session);
    if (focusInFrame) {
      await page.waitForFunction((n) => window.popTest.state().printDialogues === n, i + 1);
      await page.focus('#print-frame');
      assert.equal(await active(), 'print-frame', 'the focus could not be put in the print frame');
    }
    await typeScript(page, runs[i + 1], session, compare);
    if (focusInFrame) assert.equal(await active(), 'screen', 'the focus stayed in the print frame');
  }
  await typeScript(page, `${PRINT_ANSWERS}n`, session);
  const last = await ended(page);
  assert.equal(last.exitStatus, 0);
  assert.deepEqual(seen, runs.map((_, i) => `run${i + 1}`));
  assert.equal(last.prints, PRINTS.length + 1);
  await page.waitForFunction((n) => window.popTest.state().printDialogues === n, PRINTS.length + 1);
  assert.equal((await state(page)).printedText, desktop.report.toString('latin1').replace(/\r\n/g, '\n'));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
