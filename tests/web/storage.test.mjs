// The report is kept in the browser's storage after every block: the button
// gives the current report mid-run, and a reload in the middle of a run loses
// no block written before it.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { downloadReport, launchBrowser, newPage, openSite, outDir, pageReport, reportBlocks, runDesktop, sharedKeys, startProgram, storedReport, typeScript } from './lib/harness.mjs';

const TYPICAL = sharedKeys('popgraph', 'to_country1', 'scenario');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('popgraph: the report downloaded mid-run and kept over a reload holds every block written', async () => {
  // The desktop's report of the whole typical run: the blocks the page
  // writes must be its first ones.
  const desktop = runDesktop('popgraph', TYPICAL + sharedKeys('popgraph', 'end_of_run'), 'storage');
  assert.equal(desktop.status, 0, desktop.stderr);
  assert.equal(reportBlocks(desktop.report).periods.length, 11);

  const page = await newPage(browser);
  await openSite(page);
  assert.equal(await storedReport(page), null, 'a fresh browser has no report kept');
  await startProgram(page, 'popgraph');
  await typeScript(page, TYPICAL, { reads: 0 });

  // Three periods shown; the program waits its delay after the third. The
  // page as it looks then is kept for people to look at.
  await page.waitForFunction(() => window.popTest.state().polls >= 3, null, { timeout: 30000 });
  await page.screenshot({ path: join(outDir(), 'page-popgraph-run.png') });
  const midRun = await pageReport(page);
  const midBlocks = reportBlocks(midRun);
  assert.ok(midBlocks.periods.length >= 3 && midBlocks.complete === midBlocks.periods.length,
    `mid-run report: ${JSON.stringify(midBlocks)}`);
  assert.ok(desktop.report.subarray(0, midRun.length).equals(midRun), 'the mid-run report is not the start of the desktop one');

  const download = await downloadReport(page);
  assert.equal(download.name, 'fichout.dat');
  assert.ok(download.bytes.length >= midRun.length && download.bytes.subarray(0, midRun.length).equals(midRun),
    'the mid-run download does not hold the blocks written');

  // Every block written so far is in storage before the page goes away.
  const before = await pageReport(page);
  await page.reload();
  await page.waitForFunction(() => window.popTest !== undefined);
  const kept = (await storedReport(page)) ?? Buffer.alloc(0);
  const keptBlocks = reportBlocks(kept);
  assert.ok(kept.length >= before.length && kept.subarray(0, before.length).equals(before),
    `kept over the reload: ${JSON.stringify(keptBlocks)}; written before it: ${JSON.stringify(reportBlocks(before))}`);
  assert.equal(keptBlocks.complete, keptBlocks.periods.length, 'a block kept in part');
  assert.ok(desktop.report.subarray(0, kept.length).equals(kept), 'the kept report is not the start of the desktop one');

  const afterReload = await downloadReport(page);
  assert.ok(afterReload.bytes.equals(kept), 'the download after the reload is not the kept report');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
