// The report the page downloads is the desktop's, byte for byte, for a run
// with a mortality and natality crisis and a prolongation. The keys up to
// the end of the run are typed without waiting for the program, as a fast
// typist would: none may be lost or reordered.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { downloadReport, ended, launchBrowser, newPage, openSite, reportBlocks, runDesktop, startProgram, state, typeScript } from './lib/harness.mjs';
import { decodePng, pictureDifference } from './lib/png.mjs';

// x interrupts the first period; the crisis takes 10 % of the men aged 20
// to 39, 20 % of the others and 30 % of the births; the run of 20 years is
// then prolonged by 10.
const CASES = [
  {
    program: 'popgraph',
    script:
      ' <Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>' +
      'xnnoc10<Enter>20<Enter>30<Enter><Polls 1000000>no10<Enter><Polls 1000000>nnnn',
    periods: 7,
  },
  // popprint is also asked for a screen copy in the pause: it is downloaded.
  {
    program: 'popprint',
    script:
      ' <Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter>' +
      'xnnooc10<Enter>20<Enter>30<Enter><Polls 1000000>no10<Enter><Polls 1000000>nnnn',
    periods: 1,
    copy: true,
  },
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

for (const { program, script, periods, copy } of CASES) {
  test(`${program}: the downloaded fichout.dat of a run with a crisis and a prolongation is the desktop's`, async () => {
    const desktop = runDesktop(program, script, `report-${program}`);
    assert.equal(desktop.status, 0, desktop.stderr);
    assert.equal(reportBlocks(desktop.report).periods.length, periods);

    const page = await newPage(browser);
    await openSite(page);
    await startProgram(page, program);
    const downloads = [];
    page.on('download', (download) => downloads.push(download));
    await typeScript(page, script, { reads: 0 });
    const last = await ended(page);
    assert.equal(last.exitStatus, 0);

    if (copy) {
      // The picture is encoded apart from the run: its download may come
      // after the program's end.
      for (let waited = 0; downloads.length === 0 && waited < 5000; waited += 50) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.equal(downloads.length, 1, 'one screen copy downloaded');
      assert.match(downloads[0].suggestedFilename(), /^ecran\d\d\.png$/);
      const picture = decodePng(readFileSync(await downloads[0].path()));
      assert.equal(pictureDifference(picture, decodePng(desktop.file('ecran01.png'))), null, 'the screen copy');
    }

    const download = await downloadReport(page);
    assert.equal(download.name, 'fichout.dat');
    assert.ok(download.bytes.equals(desktop.report),
      `the downloaded report (${download.bytes.length} bytes, ${JSON.stringify(reportBlocks(download.bytes).periods)}) ` +
      `differs from the desktop's (${desktop.report.length} bytes)`);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

// popprint's printout at the end of a run: the print dialogue opens on the
// report's text, and the page has the keys again.
const PRINTED =
  ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nno<Polls 1000000>';

test('popprint: the printout opens the print dialogue on the report', async () => {
  const desktop = runDesktop('popprint', `${PRINTED}n`, 'print');
  assert.equal(desktop.status, 0, desktop.stderr);
  const page = await newPage(browser);
  await openSite(page);
  await startProgram(page, 'popprint');
  await typeScript(page, PRINTED, { reads: 0 });
  assert.equal((await state(page)).prints, 1, 'one print request');
  await page.waitForFunction(() => window.popTest.state().printDialogues === 1);
  const now = await state(page);
  assert.equal(now.prints, 1, 'one print request');
  assert.equal(now.printedText, desktop.report.toString('latin1').replace(/\r\n/g, '\n'));
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'screen');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
