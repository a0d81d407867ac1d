// The workbook (xlsx) the page offers beside the table: the program writes
// its record, and a module of its own, fetched only when the workbook is
// asked for, makes the workbook, read back by Python's openpyxl (Debian's
// python3-openpyxl) against the desktop's table for the same keys; the
// programs' module stays under its budget of 200 KB gzip-compressed; the
// single file (opened from a disk) makes the same workbook from the module
// it holds.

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
// a crisis typed at the first pause, prolonged by 10 years (five periods,
// then two more; a name with accents).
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

// The table's value of column `name` for each period (its F rows: the
// period's columns are the same on both rows of a period).
function tablePeriods(table, name) {
  const [header, ...rows] = csvRows(table);
  const at = (column) => header.indexOf(column);
  return rows.filter((row) => row[at('sexe')] === 'F').map((row) => Number(row[at(name)]));
}

// The workbook of the session: the projection's sheet (a header in French,
// frozen with the year column, one row per period shown whose years and
// totals are the table's, the curve and the pyramid as native charts drawn
// from the sheet's cells) and the scenario sheet naming the entry.
function expectSessionWorkbook(read, table) {
  assert.deepEqual(read.sheets.map(({ name }) => name).slice(-1), ['Scénario']);
  assert.equal(read.sheets.length, 2, read.sheets.map(({ name }) => name).join(', '));
  const [sheet, scenario] = read.sheets;
  assert.equal(sheet.rows[0][0], 'Année');
  assert.equal(sheet.rows[0][1], 'Population totale (milliers)');
  assert.equal(sheet.frozen, 'B2');
  const periods = sheet.rows.slice(1).filter((row) => typeof row[0] === 'number' && row[0] >= 1990);
  const years = tablePeriods(table, 'annee');
  assert.deepEqual(periods.map((row) => row[0]), years, 'one row per period, in the table\'s years');
  assert.deepEqual(years, [1990, 1995, 2000, 2005, 2010, 2015, 2020]);
  tablePeriods(table, 'total').forEach((total, i) => {
    assert.ok(Math.abs(periods[i][1] - total) <= total * 1e-15, `${years[i]}: ${periods[i][1]} for ${total}`);
  });
  assert.deepEqual([...sheet.charts].sort(), ['BarChart', 'ScatterChart']);
  const quoted = `'${sheet.name.replace(/'/g, "''")}'`;
  for (const refs of read.chartRefs) {
    assert.ok(refs.length >= 2, `a chart without its ranges: ${refs}`);
    for (const ref of refs) {
      assert.ok(ref.startsWith(`${quoted}!`) || ref.startsWith(`${sheet.name}!`), `${ref} is not on ${sheet.name}`);
    }
  }
  assert.ok(read.chartRefs.flat().includes(`${quoted}!$B$2:$B$8`) ||
            read.chartRefs.flat().includes(`${sheet.name}!$B$2:$B$8`), 'the curve takes the totals');
  assert.ok(JSON.stringify(scenario.rows).includes('Régions plus développées'), 'the scenario names the entry');
}

async function downloadedWorkbook(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-workbook')]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

test('the site: the workbook module is fetched only when the workbook is asked for, and the workbook holds the session', async () => {
  const page = await newPage(browser);
  const responses = recordResponses(page);
  await openSite(page);
  assert.equal(await page.isVisible('#download-workbook'), true);
  assert.equal(await page.textContent('#download-workbook'), 'Classeur (xlsx)');

  // Before any projection has ended there is no workbook to make.
  await page.click('#download-workbook');
  assert.equal((await state(page)).message, TEXTS.fr.noWorkbookYet);

  await startProgram(page, 'popgraph');
  await typeScript(page, SCRIPT, { reads: 0 });
  const last = await ended(page);
  assert.equal(last.exitStatus, 0, last.message);
  const fetched = () => responses.filter(({ path }) => /\/workbook\.[0-9a-f]{12}\.(js|wasm)$/.test(path));
  assert.deepEqual(fetched(), [], 'the workbook module was fetched before it was asked for');

  const workbook = await downloadedWorkbook(page);
  assert.equal(workbook.name, 'classeur.xlsx');
  assert.equal(workbook.bytes.subarray(0, 2).toString('latin1'), 'PK');
  expectSessionWorkbook(readWorkbook(workbook.bytes, 'site.xlsx'), desktopTable);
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
  expectSessionWorkbook(readWorkbook(workbook.bytes, 'single.xlsx'), desktopTable);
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
