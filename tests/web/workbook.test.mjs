// The workbook (xlsx) the page offers beside the table: made by a module of
// its own that the page fetches only when the workbook is asked for, read
// back by Python's openpyxl (Debian's python3-openpyxl) against the desktop's
// table for the same keys; the programs' module stays under its budget of
// 200 KB gzip-compressed; the single file (opened from a disk) makes the same
// workbook from the module it holds.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { ended, launchBrowser, newPage, openSite, outDir, recordResponses, runDesktop, siteUrl,
         startProgram, state, typeScript } from './lib/harness.mjs';
import { TEXTS } from '../../web/js/texts.js';

const TABLE = 'tableau.csv';
const MODULE_BUDGET = 200 * 1024;

// popgraph: "Régions plus développées", 20 years with a variable mortality,
// a crisis typed at the first pause, prolonged by 10 years (four periods and
// then two more, a name with accents).
const SCRIPT =
  ' <Down><Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>' +
  'xnnoc10<Enter>20<Enter>30<Enter><Polls 1000000>no10<Enter><Polls 1000000>nnnn';

let browser;
let desktopTable;
before(async () => {
  browser = await launchBrowser();
  const desktop = runDesktop('popgraph', SCRIPT, 'workbook-popgraph', ['--csv', TABLE]);
  assert.equal(desktop.status, 0, desktop.stderr);
  desktopTable = desktop.file(TABLE);
});
after(async () => { await browser?.close(); });

// Debian's Python, which python3-openpyxl serves (a python3 of its own on
// PATH may lack it).
const PYTHON = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

// The workbook's sheets, their cells (numbers as numbers) and charts, as
// openpyxl reads them; its chart series' references come from the chart XML.
const READER = `
import json, sys, zipfile, re
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    sheets.append({
        'name': sheet.title,
        'frozen': sheet.freeze_panes,
        'rows': [[cell.value for cell in row] for row in sheet.iter_rows()],
        'charts': [type(chart).__name__ for chart in sheet._charts],
    })
with zipfile.ZipFile(sys.argv[1]) as z:
    refs = [re.findall(r'<c:f>([^<]*)</c:f>', z.read(name).decode('utf-8'))
            for name in sorted(z.namelist()) if name.startswith('xl/charts/chart')]
print(json.dumps({'sheets': sheets, 'chartRefs': refs}))
`;

function readWorkbook(bytes, name) {
  const path = join(mkdtempSync(join(outDir(), 'workbook-')), name);
  writeFileSync(path, bytes);
  const read = spawnSync(PYTHON, ['-c', READER, path], { encoding: 'utf8' });
  assert.equal(read.status, 0, `openpyxl could not read ${path}: ${read.stderr}`);
  return JSON.parse(read.stdout);
}

function csvRows(bytes) {
  return bytes.toString('utf8').trimEnd().split('\n').map((line) => {
    const fields = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (quoted && c === '"' && line[i + 1] === '"') { field += '"'; ++i; }
      else if (c === '"') quoted = !quoted;
      else if (c === ',' && !quoted) { fields.push(field); field = ''; }
      else field += c;
    }
    fields.push(field);
    return fields;
  });
}

// The workbook holds the table: its header (frozen), then each row with
// numbers as numbers (libxlsxwriter writes 16 significant digits, so a value
// is equal to the table's to within its last digit), text as text and empty
// cells empty; one line chart of the totals over the years.
function expectTableWorkbook(read, table) {
  assert.equal(read.sheets.length, 1);
  const [sheet] = read.sheets;
  assert.equal(sheet.name, 'Tableau');
  assert.equal(sheet.frozen, 'A2');
  const rows = csvRows(table);
  assert.equal(sheet.rows.length, rows.length, 'one row of the sheet per line of the table');
  assert.deepEqual(sheet.rows[0].slice(0, rows[0].length), rows[0], 'the header');
  let numbers = 0;
  rows.slice(1).forEach((fields, r) => {
    const cells = sheet.rows[r + 1];
    fields.forEach((field, c) => {
      const cell = cells[c];
      const where = `row ${r + 2}, ${rows[0][c]}`;
      if (field === '') {
        assert.equal(cell, null, `${where}: an empty cell`);
      } else if (/^-?[0-9.]+$/.test(field)) {
        assert.equal(typeof cell, 'number', `${where}: ${field} is not a number in the sheet`);
        const value = Number(field);
        assert.ok(Math.abs(cell - value) <= Math.abs(value) * 1e-15, `${where}: ${cell} for ${field}`);
        numbers += 1;
      } else {
        assert.equal(cell, field, where);
      }
    });
  });
  assert.ok(numbers > rows.length * 20, `only ${numbers} numbers`);
  const years = sheet.rows.slice(1).map((row) => row[rows[0].indexOf('annee')]);
  assert.deepEqual([...new Set(years)], [1990, 1995, 2000, 2005, 2010, 2015, 2020]);
  assert.deepEqual(sheet.charts, ['LineChart']);
  const last = rows.length;
  const column = (name) => {
    let index = rows[0].indexOf(name) + 1;
    let letters = '';
    for (; index > 0; index = Math.floor((index - 1) / 26)) {
      letters = String.fromCharCode(65 + ((index - 1) % 26)) + letters;
    }
    return letters;
  };
  assert.deepEqual(read.chartRefs, [[`Tableau!$${column('annee')}$2:$${column('annee')}$${last}`,
                                     `Tableau!$${column('total')}$2:$${column('total')}$${last}`]]);
}

async function downloadedWorkbook(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-workbook')]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

test('the site: the workbook module is fetched only when the workbook is asked for, and the workbook holds the table', async () => {
  const page = await newPage(browser);
  const responses = recordResponses(page);
  await openSite(page);
  assert.equal(await page.isVisible('#download-workbook'), true);
  assert.equal(await page.textContent('#download-workbook'), 'Classeur (xlsx)');

  // Before any run there is no table to make a workbook of.
  await page.click('#download-workbook');
  assert.equal((await state(page)).message, TEXTS.fr.noTableYet);

  await startProgram(page, 'popgraph');
  await typeScript(page, SCRIPT, { reads: 0 });
  const last = await ended(page);
  assert.equal(last.exitStatus, 0, last.message);
  const fetched = () => responses.filter(({ path }) => /\/workbook\.[0-9a-f]{12}\.(js|wasm)$/.test(path));
  assert.deepEqual(fetched(), [], 'the workbook module was fetched before it was asked for');

  const workbook = await downloadedWorkbook(page);
  assert.equal(workbook.name, 'classeur.xlsx');
  assert.equal(workbook.bytes.subarray(0, 2).toString('latin1'), 'PK');
  expectTableWorkbook(readWorkbook(workbook.bytes, 'site.xlsx'), desktopTable);
  assert.equal(fetched().length, 2, 'the workbook module\'s script and WebAssembly');

  // A second workbook reuses the module loaded.
  const again = await downloadedWorkbook(page);
  assert.ok(again.bytes.length > 0);
  assert.equal(fetched().length, 2, 'the workbook module was fetched again');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('the programs\' module stays under 200 KB gzip-compressed; the workbook module is apart', async () => {
  const index = await (await fetch(siteUrl())).text();
  const meta = (name) => index.match(new RegExp(`<meta name="${name}" content="([^"]+)">`))?.[1];
  const sizes = {};
  for (const name of ['pop-wasm', 'pop-workbook-js', 'pop-workbook-wasm']) {
    const file = meta(name);
    assert.ok(file, `index.html has no ${name}`);
    const bytes = Buffer.from(await (await fetch(new URL(file, siteUrl()))).arrayBuffer());
    sizes[name] = gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`gzip -9 sizes: ${JSON.stringify(sizes)}`);
  assert.ok(sizes['pop-wasm'] < MODULE_BUDGET, `the programs' module is ${sizes['pop-wasm']} bytes gzipped`);
  assert.ok(!index.includes('xlsxwriter'), 'the page names the library');
});

test('the single file makes the same workbook from the module it holds', async () => {
  const site = process.env.POP_WEB_SITE;
  assert.ok(site, 'POP_WEB_SITE is not set (run the tests through scripts/web_test.sh)');
  const folder = mkdtempSync(join(outDir(), 'workbook-single-'));
  copyFileSync(join(site, 'populokinetoscope.html'), join(folder, 'populokinetoscope.html'));
  const page = await newPage(browser);
  await page.goto(pathToFileURL(join(folder, 'populokinetoscope.html')).href);
  await page.waitForFunction(() => window.popTest !== undefined);
  await startProgram(page, 'popgraph');
  await typeScript(page, SCRIPT, { reads: 0 });
  const last = await ended(page);
  assert.equal(last.exitStatus, 0, last.message);
  const workbook = await downloadedWorkbook(page);
  assert.equal(workbook.name, 'classeur.xlsx');
  expectTableWorkbook(readWorkbook(workbook.bytes, 'single.xlsx'), desktopTable);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('in English the button says so', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.check('#langue-en');
  assert.equal(await page.textContent('#download-workbook'), 'Workbook (xlsx)');
  await page.context().close();
});
