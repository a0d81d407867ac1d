// The single-file page, populokinetoscope.html, copied alone into an empty
// folder and opened from the disk (file://, no server): whole runs give the
// desktop's report, the comparison with the UN and a start from 2020 read
// the files it holds itself, and the report is kept over a reload as on the
// site.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, cpSync, mkdtempSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { expectEndWithReport, launchBrowser, newPage, outDir, runDesktop, startProgram, storedReport, typeScript } from './lib/harness.mjs';

// The United States, 30 years: the first period and the last with the UN.
const US = '<Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(16) + '<Enter>';
const RUNS = [
  { program: 'popgraph', options: [],
    script: ' <Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter><Polls 1000000>nnnn' },
  { program: 'popprint', options: ['--onu'],
    script: ` ${US}30<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Enter><Polls 1000000>nnnn` },
  // The World from 2020: the 2020 data set that the file holds.
  { program: 'popprint', options: ['--base', '2020'],
    script: ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nnnn' },
];

let browser;
let url;
before(async () => {
  browser = await launchBrowser();
  const site = process.env.POP_WEB_SITE;
  if (!site) throw new Error('POP_WEB_SITE is not set (run the tests through scripts/web_test.sh)');
  const folder = mkdtempSync(join(outDir(), 'single-file-'));
  copyFileSync(join(site, 'populokinetoscope.html'), join(folder, 'populokinetoscope.html'));
  assert.deepEqual(readdirSync(folder), ['populokinetoscope.html']);
  url = pathToFileURL(join(folder, 'populokinetoscope.html')).href;
});
after(async () => { await browser?.close(); });

test('the site\'s own folder opened from a disk, where Chromium refuses it its module, points to the single file', async () => {
  const folder = mkdtempSync(join(outDir(), 'site-from-disk-'));
  cpSync(process.env.POP_WEB_SITE, folder, { recursive: true });
  const page = await newPage(browser);
  await page.goto(pathToFileURL(join(folder, 'index.html')).href);
  await page.waitForFunction(() => window.popTest !== undefined);
  await page.click('#start-popgraph');
  await page.waitForFunction(() => /pas pu être chargé/.test(window.popTest.state().message));
  const last = await page.evaluate(() => window.popTest.state());
  assert.match(last.message, /ouvrez plutôt populokinetoscope\.html/);
  assert.equal(last.running, false);
  assert.equal(await page.isDisabled('#start-popgraph'), false);
  await page.context().close();
});

for (const { program, options, script } of RUNS) {
  test(`${program}${options.length ? ' ' + options.join(' ') : ''}: the single file opened from a disk runs it with the desktop's report`, async () => {
    const desktop = runDesktop(program, script, `single-${program}`, options);
    assert.equal(desktop.status, 0, desktop.stderr);

    const page = await newPage(browser);
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.goto(url);
    await page.waitForFunction(() => window.popTest !== undefined);
    if (options.includes('--onu')) {
      // The UN's pyramids and assumptions are packed in the file.
      for (const id of ['pop-popref-gz', 'pop-hyponu-gz']) {
        assert.ok(await page.$(`#${id}`), `no #${id} in the single file`);
      }
      await page.check('#compare-onu');
    }
    if (options.includes('--base')) await page.selectOption('#base', '2020');
    await startProgram(page, program);
    await typeScript(page, script, { reads: 0 });
    await expectEndWithReport(page, desktop.report, `${program} from the single file`);
    // Nothing was fetched beside the file itself.
    assert.deepEqual(requests.filter((r) => r !== url && !r.startsWith('data:') && !r.startsWith('blob:')), []);

    // Kept by the browser over a reload of the file.
    await page.waitForFunction(() => !window.popTest.state().keeping);
    await page.reload();
    await page.waitForFunction(() => window.popTest !== undefined);
    const kept = (await storedReport(page)) ?? Buffer.alloc(0);
    assert.ok(kept.equals(desktop.report), 'the report is not kept over a reload');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
