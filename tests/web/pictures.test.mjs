// The page shows, pixel for pixel, the pictures the desktop build makes for
// the same keys: the title screen, the first period of a run when the pause
// opens on it, the pause dialogue with the initial pyramid drawn over the
// chart and its option menu, and the end of the run with its graphs, which
// the screen copy button downloads as the same picture.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { ended, expectFrame, launchBrowser, newPage, openSite, runDesktop, startProgram, typeScript } from './lib/harness.mjs';
import { decodePng, pictureDifference } from './lib/png.mjs';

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
      if (name === 'end') {
        // The screen copy button gives the same picture as a PNG file.
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screen-copy')]);
        assert.match(download.suggestedFilename(), /^ecran\d\d\.png$/);
        const copy = decodePng(readFileSync(await download.path()));
        assert.equal(pictureDifference(copy, desktop.snap(name)), null, 'the screen copy');
      }
    });
    assert.deepEqual(compared, ['title', 'period1', 'overlay', 'menu', 'end']);
    const last = await ended(page);
    assert.equal(last.exitStatus, 0);
    // The page says the program has ended and offers to start again.
    assert.ok(await page.isVisible('#restart'), 'no way to start again');
    assert.notEqual(last.message, '');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
