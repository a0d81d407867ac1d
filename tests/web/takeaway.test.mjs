// What a lesson takes away from the page: the table of periods (the
// program's --csv table, which the page has every program write), the report
// as UTF-8 text, both as the desktop writes them for the same keys, the table
// kept over a reload, and the print view: one A4 page with the last picture,
// the scenario's summary and the colours' legend.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { ended, frame, launchBrowser, newPage, openSite, outDir, runDesktop, sharedKeys, startProgram, state, typeScript } from './lib/harness.mjs';
import { pdfImageBoxes, pdfImages, pdfObjects, pdfPages, pdfPageSize, pdfText } from './lib/pdf.mjs';
import { textFromCp437 } from '../../web/js/cp437.js';
import { TEXTS } from '../../web/js/texts.js';

const TABLE = 'tableau.csv';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Clicks a download button; returns { name, bytes } of the file it gave.
async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

// Clicks a download button that must give nothing; returns the status then.
async function refused(page, button) {
  let downloads = 0;
  const count = () => { downloads += 1; };
  page.on('download', count);
  await page.click(button);
  await new Promise((resolve) => setTimeout(resolve, 500));
  page.off('download', count);
  assert.equal(downloads, 0, `${button} downloaded a file`);
  return (await state(page)).message;
}

// Ticks the page's options as a user does before a start.
async function choose(page, options) {
  if (options.includes('--onu')) await page.check('#compare-onu');
  if (options.includes('en')) await page.check('#langue-en');
}

// The keys of a run. popgraph: "Régions plus développées" (the region
// menu's second row, a name with accents in the report and the table), a run
// of 20 years with a variable mortality, a crisis typed at the first pause
// (10 % of the men aged 20 to 39, 20 % of the others, 30 % of the births),
// prolonged by 10 years. popprint in English with the UN's comparison: the
// world, the scenario's defaults.
const CASES = [
  {
    program: 'popgraph',
    options: [],
    script:
      ' <Down><Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>' +
      'xnnoc10<Enter>20<Enter>30<Enter><Polls 1000000>no10<Enter><Polls 1000000>nnnn',
    rows: 14,
    accented: 'Régions plus développées',
  },
  {
    program: 'popprint',
    options: ['--onu', '--langue', 'en'],
    script: sharedKeys('popprint', 'to_country1', 'onu_scenario', 'end_of_run'),
    rows: 22,
  },
];

for (const { program, options, script, rows, accented } of CASES) {
  test(`${[program, ...options].join(' ')}: the table and the report as UTF-8 text are the desktop's`, async () => {
    const desktop = runDesktop(program, script, `takeaway-${program}`, [...options, '--csv', TABLE]);
    assert.equal(desktop.status, 0, desktop.stderr);
    const table = desktop.file(TABLE);
    assert.equal(table.toString('utf8').trimEnd().split('\n').length, 1 + rows, 'the desktop table');
    // The other browser tests compare the page's report with a desktop run
    // without the table: the table changes no byte of it.
    const plain = runDesktop(program, script, `takeaway-${program}-plain`, options);
    assert.ok(plain.report.equals(desktop.report), 'the report with --csv differs from the one without');

    const page = await newPage(browser);
    await openSite(page);
    await choose(page, options);
    await startProgram(page, program);
    await typeScript(page, script, { reads: 0 });
    const last = await ended(page);
    assert.equal(last.exitStatus, 0, last.message);
    assert.deepEqual(last.arguments, options, 'the options told are the user\'s');

    const csv = await downloaded(page, '#download-table');
    assert.equal(csv.name, TABLE);
    assert.ok(csv.bytes.equals(table),
      `the downloaded table (${csv.bytes.length} bytes) differs from the desktop's (${table.length} bytes)`);

    const report = await downloaded(page, '#download-report-text');
    assert.equal(report.name, 'fichout.txt');
    const text = report.bytes.toString('utf8');
    assert.ok(Buffer.from(text, 'utf8').equals(report.bytes), 'the text is not UTF-8');
    assert.equal(text, textFromCp437(desktop.report));
    assert.ok(!report.bytes.includes(0x0D), 'a CR is left in the text');
    assert.equal(text.split('\n').length - 1, desktop.report.toString('latin1').split('\r\n').length - 1,
      'one LF per CR LF');
    if (accented) {
      assert.ok(desktop.report.includes(Buffer.from([0x82])), 'the desktop report has its é in code page 437');
      assert.ok(text.includes(`PAYS : ${accented}\n`), 'the country\'s name with its accents');
      assert.ok(report.bytes.includes(Buffer.from('é', 'utf8')), 'é as UTF-8');
      assert.ok(csv.bytes.includes(Buffer.from(`,${accented},`, 'utf8')), 'the table names the country');
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

test('popgraph: the table grows during a run, is kept over a reload, and a fresh browser has none', async () => {
  const script = sharedKeys('popgraph', 'to_country1', 'scenario');
  const desktop = runDesktop('popgraph', script + sharedKeys('popgraph', 'end_of_run'), 'takeaway-kept',
                             ['--csv', TABLE]);
  assert.equal(desktop.status, 0, desktop.stderr);
  const table = desktop.file(TABLE);

  const page = await newPage(browser);
  await openSite(page);
  assert.equal(await page.evaluate(() => window.popTest.storedTable()), null, 'a fresh browser keeps no table');
  assert.equal(await refused(page, '#download-table'), TEXTS.fr.noTableYet);
  assert.equal(await refused(page, '#download-report-text'), TEXTS.fr.noReportYet);

  await startProgram(page, 'popgraph');
  // Before the first period the table is its header alone: nothing to give yet.
  assert.equal(await refused(page, '#download-table'), TEXTS.fr.noTableYet);
  const typed = { reads: 0 };
  await typeScript(page, script, typed);
  await page.waitForFunction(() => window.popTest.state().polls >= 3, null, { timeout: 30000 });
  const midRun = await downloaded(page, '#download-table');
  const midLines = midRun.bytes.toString('utf8').split('\n').length - 1;
  assert.ok(midLines >= 1 + 3 * 2, `mid-run table of ${midLines} lines`);
  assert.ok(table.subarray(0, midRun.bytes.length).equals(midRun.bytes), 'the mid-run table is not the start of the desktop one');
  assert.ok(midRun.bytes.length < table.length, 'the mid-run table is already whole');

  await typeScript(page, sharedKeys('popgraph', 'end_of_run'), typed);
  const last = await ended(page);
  assert.equal(last.exitStatus, 0, last.message);
  await page.waitForFunction((size) => {
    const s = window.popTest.state();
    return !s.keeping && s.tableKept === size;
  }, table.length, { timeout: 10000 });

  await page.reload();
  await page.waitForFunction(() => window.popTest !== undefined);
  const kept = await page.evaluate(async () => Array.from(await window.popTest.storedTable() ?? []));
  assert.ok(Buffer.from(kept).equals(table), `kept over the reload: ${kept.length} bytes of ${table.length}`);
  await page.waitForFunction((size) => window.popTest.table().length === size, table.length);
  const afterReload = await downloaded(page, '#download-table');
  assert.ok(afterReload.bytes.equals(table), 'the download after the reload is not the kept table');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// The print view, in each language: a wide window, the help open beside the
// screen; a narrow one, where the start folded the help away.
const PRINTS = [
  { program: 'popgraph', language: 'fr', viewport: { width: 1280, height: 960 }, helpOpen: true,
    script: sharedKeys('popgraph', 'to_country1', 'scenario', 'end_of_run') },
  { program: 'popprint', language: 'en', viewport: { width: 700, height: 900 }, helpOpen: false,
    script: sharedKeys('popprint', 'to_country1', 'scenario', 'end_of_run') },
];

const squeezed = (words) => words.replace(/\s+/g, '');

for (const { program, language, viewport, helpOpen, script } of PRINTS) {
  test(`${program} (${language}): printing gives one A4 page with the last picture, the summary and the legend`, async () => {
    const page = await newPage(browser, viewport);
    await openSite(page);
    if (language === 'en') await page.check('#langue-en');
    await startProgram(page, program);
    await typeScript(page, script, { reads: 0 });
    const last = await ended(page);
    assert.equal(last.exitStatus, 0, last.message);
    assert.equal(await page.evaluate(() => document.getElementById('help').open), helpOpen);
    const summary = language === 'en' ? `${program}, the world, 50 years` : `${program}, Monde, 50 ans`;
    await page.evaluate((words) => { document.getElementById('scenario-summary').textContent = words; }, summary);

    const picture = await frame(page);
    const pdf = await page.pdf({ format: 'A4' });
    const objects = pdfObjects(pdf);
    const pages = pdfPages(objects);
    assert.equal(pages.length, 1, 'pages printed');
    const size = pdfPageSize(pages[0]);
    assert.ok(Math.abs(size.width - 595.28) < 2 && Math.abs(size.height - 841.89) < 2, `an A4 page: ${JSON.stringify(size)}`);

    // The picture is the frame the program showed last, pixel for pixel,
    // across the page in its 4:3 shape.
    const images = pdfImages(objects);
    assert.equal(images.length, 1, 'images in the print');
    const [image] = images;
    assert.deepEqual([image.width, image.height, image.components, image.bitsPerComponent],
      [picture.width, picture.height, 3, 8]);
    let differ = 0;
    for (let i = 0; i < picture.width * picture.height; ++i) {
      for (let c = 0; c < 3; ++c) if (image.pixels[3 * i + c] !== picture.rgba[4 * i + c]) differ += 1;
    }
    assert.equal(differ, 0, 'colour components of the printed picture unlike the frame');
    const [box] = pdfImageBoxes(objects);
    assert.ok(box.width > size.width * 0.85, `the picture's width: ${box.width} of ${size.width} points`);
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `the picture's shape: ${box.width} x ${box.height}`);

    // The summary and the legend of the page's language, nothing else of the
    // page: not the bar, the start panel, the keys or the rest of the help.
    const printed = squeezed(pdfText(objects));
    const legend = await page.evaluate((lang) => [
      document.querySelector(`#help-text > [lang="${lang}"] section:has(.legend) h2`).textContent,
      ...[...document.querySelectorAll(`#help-text > [lang="${lang}"] .legend li`)].map((item) => item.textContent),
    ], language);
    assert.equal(legend.length, 5);
    for (const words of [summary, ...legend]) assert.ok(printed.includes(squeezed(words)), `not printed: ${words}`);
    const left = await page.evaluate((lang) => [
      document.querySelector('#download-report').textContent,
      document.querySelector('#keys [data-key="Enter"]').textContent,
      document.querySelector('#help > summary').textContent,
      document.querySelector(`#help-text > [lang="${lang}"] dt`).textContent,
      document.querySelector(`#help-text > [lang="${lang}"] section:has(.legend) p`).textContent,
      document.querySelector(`#help-text > [lang="${lang === 'en' ? 'fr' : 'en'}"] .legend li`).textContent,
    ], language);
    for (const words of left) assert.ok(!printed.includes(squeezed(words)), `printed: ${words}`);

    // Without a summary the print leaves its line out, and still holds one page.
    await page.evaluate(() => { document.getElementById('scenario-summary').textContent = ''; });
    const bare = pdfObjects(await page.pdf({ format: 'A4' }));
    assert.equal(pdfPages(bare).length, 1);
    assert.ok(!squeezed(pdfText(bare)).includes(squeezed(summary)));
    await page.screenshot({ path: join(outDir(), `takeaway-print-${program}.png`) });
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
