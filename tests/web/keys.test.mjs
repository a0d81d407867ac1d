// Keys reach the program as in the desktop window. Characters typed on a
// French keyboard arrive as code page 437 keys: an accented letter at the
// duration question is echoed, then refused with the error mark. The cursor
// and editing keys and F1..F12 give the PC's codes (the menu moves, the line
// editor takes Backspace and Esc, the others are read and ignored), and Tab
// does not move the focus.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { expectFrame, launchBrowser, newPage, openSite, runDesktop, startProgram, typeScript } from './lib/harness.mjs';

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
