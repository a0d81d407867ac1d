// The page shows, pixel for pixel, the pictures the desktop build makes for
// the same keys: the title screen, the first period of a run when the pause
// opens on it, the pause dialogue with the initial pyramid drawn over the
// chart and its option menu, and the end of the run with its graphs.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { ended, expectFrame, launchBrowser, newPage, openSite, runDesktop, startProgram, typeScript } from './lib/harness.mjs';

// The interrupt key x is typed while the start screen waits, so the pause
// opens at the first period in both builds.
const SESSIONS = {
  popgraph:
    '<Snap title> <Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>' +
    'x<Snap period1>no<Snap overlay>o<Snap menu>p<Enter><Polls 1000000><Snap end>nnnn',
  popprint:
    '<Snap title> <Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter>' +
    'x<Snap period1>no<Snap overlay>no<Snap menu>p<Enter><Polls 1000000><Snap end>nnnn',
};

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

for (const [program, script] of Object.entries(SESSIONS)) {
  test(`${program}: title, first period, pause dialogue and end of run as on the desktop`, async () => {
    const desktop = runDesktop(program, script, `pictures-${program}`);
    assert.equal(desktop.status, 0, desktop.stderr);

    const page = await newPage(browser);
    await openSite(page);
    await startProgram(page, program);
    const session = { reads: 0 };
    const compared = [];
    await typeScript(page, script, session, async (name) => {
      await expectFrame(page, desktop.snap(name), `${program} ${name}`);
      compared.push(name);
    });
    assert.deepEqual(compared, ['title', 'period1', 'overlay', 'menu', 'end']);
    const last = await ended(page);
    assert.equal(last.exitStatus, 0);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
