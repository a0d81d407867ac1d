// Characters typed on a French keyboard arrive as code page 437 keys, as in
// the desktop window: an accented letter at the duration question is echoed,
// then refused with the error mark, and the screen is the desktop's at both
// moments.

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
