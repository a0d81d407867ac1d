// The site as web/assemble.py makes it from small files: the UN's files cut
// by entry, the worker's list and version, the manifest and its icons; and
// the worker itself (web/js/sw.js), run against a cache and a network of
// its own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const web = fileURLToPath(new URL('../../../web/', import.meta.url));

// Entries 1, 2 and 10 (whose rows begin like entry 1's), not in order, with
// CR LF line ends and no line end at the very end.
const POPREF = 'entry,year,sex\r\n1,1990,F\r\n10,1990,F\r\n1,1990,M\r\n2,1990,F\r\n10,1995,M';
const HYPONU = 'entry,year,tfr\n2,1990,3.1\n1,1990,2.5\n10,1990,1.9\n';

// The build's table of the data files (data_sets.json), small: one data file.
const TABLE = {
  catalogues: [], dataFiles: ['mlt100.f'], reference: 'popref.csv', unAssumptions: 'hyponu.csv',
  baseYears: [{ year: '1990', folder: '' }, { year: '2020', folder: '2020' }],
};

// Assembles `site` from a module, the UN's files and the data sets of
// `table`, every file of a folder's set holding "FOLDER NAME"; with
// `workbook`, a workbook module too.
function assemble(site, { popref = POPREF, hyponu = HYPONU, table = TABLE, workbook = false } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'pop-assemble-'));
  mkdirSync(join(dir, 'module'));
  writeFileSync(join(dir, 'module', 'app.js'), 'var createPopModule;');
  writeFileSync(join(dir, 'module', 'app.wasm'), 'wasm');
  const assets = join(dir, 'assets');
  mkdirSync(assets);
  writeFileSync(join(assets, table.reference), popref);
  writeFileSync(join(assets, table.unAssumptions), hyponu);
  for (const { folder } of table.baseYears) {
    mkdirSync(join(assets, folder), { recursive: true });
    for (const name of table.dataFiles) writeFileSync(join(assets, folder, name), `${folder} ${name}`);
  }
  writeFileSync(join(dir, 'data_sets.json'), JSON.stringify(table));
  const workbookOptions = [];
  if (workbook) {
    mkdirSync(join(dir, 'workbook'));
    writeFileSync(join(dir, 'workbook', 'workbook.js'), 'var createWorkbookModule;');
    writeFileSync(join(dir, 'workbook', 'workbook.wasm'), 'workbook wasm');
    workbookOptions.push('--workbook', join(dir, 'workbook'));
  }
  const run = spawnSync('python3', [join(web, 'assemble.py'), '--module', join(dir, 'module'), '--page', web,
    '--data-sets', join(dir, 'data_sets.json'), '--assets', assets, ...workbookOptions, '--site', site],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
}

const workerList = (source) => JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(source)[1]);
const workerVersion = (source) => /const VERSION = '([0-9a-f]+)';/.exec(source)[1];

test('the site has each entry\'s slice of the UN\'s files, the worker\'s list, a manifest and its icons', () => {
  const site = mkdtempSync(join(tmpdir(), 'pop-site-'));
  // A site of an earlier build had the whole files.
  writeFileSync(join(site, 'popref.csv'), 'old');
  writeFileSync(join(site, 'popref.csv.gz'), 'old');
  assemble(site);
  const read = (name) => readFileSync(join(site, name), 'latin1');
  assert.equal(read('onu/popref-001.csv'), 'entry,year,sex\r\n1,1990,F\r\n1,1990,M\r\n');
  assert.equal(read('onu/popref-010.csv'), 'entry,year,sex\r\n10,1990,F\r\n10,1995,M');
  assert.equal(read('onu/popref-002.csv'), 'entry,year,sex\r\n2,1990,F\r\n');
  assert.equal(read('onu/hyponu-001.csv'), 'entry,year,tfr\n1,1990,2.5\n');
  assert.equal(read('onu/hyponu-010.csv'), 'entry,year,tfr\n10,1990,1.9\n');
  assert.ok(existsSync(join(site, 'onu/hyponu-002.csv.gz')) && existsSync(join(site, 'onu/hyponu-002.csv.br')));
  for (const gone of ['popref.csv', 'popref.csv.gz', 'hyponu.csv']) assert.equal(existsSync(join(site, gone)), false, gone);

  const worker = read('sw.js');
  const files = workerList(worker);
  assert.ok(files.includes('./') && files.includes('index.html') && files.includes('2020/mlt100.f'));
  assert.ok(files.some((name) => /^app\.[0-9a-f]{12}\.wasm$/.test(name)));
  for (const entry of ['001', '002', '010']) {
    assert.ok(files.includes(`onu/popref-${entry}.csv`) && files.includes(`onu/hyponu-${entry}.csv`), entry);
  }
  for (const name of files.filter((file) => file !== './')) assert.ok(existsSync(join(site, name)), name);
  assert.ok(!files.some((name) => /\.(gz|br)$/.test(name) || name === 'populokinetoscope.html' || name === 'sw.js'));

  const manifest = JSON.parse(read('manifest.webmanifest'));
  assert.equal(manifest.display, 'standalone');
  for (const icon of manifest.icons) {
    const png = readFileSync(join(site, icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    const side = png.readUInt32BE(16);
    assert.equal(`${side}x${png.readUInt32BE(20)}`, icon.sizes);
    assert.ok(files.includes(icon.src));
  }
  const page = read('index.html');
  assert.match(page, /<link rel="manifest" href="manifest\.webmanifest">/);
  assert.doesNotMatch(read('populokinetoscope.html'), /<link rel="(manifest|icon|apple-touch-icon)" href="[^d]/);

  // A new build with one slice changed: a new cache version; the same
  // build again: the same one.
  assemble(site);
  assert.equal(workerVersion(read('sw.js')), workerVersion(worker));
  assemble(site, { hyponu: HYPONU.replace('1.9', '2.0') });
  assert.notEqual(workerVersion(read('sw.js')), workerVersion(worker));
  // An entry gone takes its slices with it.
  assemble(site, { popref: POPREF.replace(/\r\n10,[^\r]*/g, ''), hyponu: HYPONU.replace(/10,.*\n/, '') });
  assert.equal(existsSync(join(site, 'onu/popref-010.csv')), false);
  assert.equal(existsSync(join(site, 'onu/hyponu-010.csv.gz')), false);
  assert.ok(!workerList(read('sw.js')).includes('onu/popref-010.csv'));
});

test('every base year but the first has its data set in its folder, named by the table the page gets', () => {
  const site = mkdtempSync(join(tmpdir(), 'pop-site-'));
  const table = {
    ...TABLE, dataFiles: ['pop.dat', 'life.f'],
    baseYears: [{ year: '1990', folder: '' }, { year: '2020', folder: '2020' }, { year: '2050', folder: 'b2050' }],
  };
  assemble(site, { table });
  const listing = (folder) => readdirSync(join(site, folder)).filter((name) => !/\.(gz|br)$/.test(name)).sort();
  assert.deepEqual(listing('2020'), ['life.f', 'pop.dat']);
  assert.deepEqual(listing('b2050'), ['life.f', 'pop.dat']);
  assert.equal(readFileSync(join(site, 'b2050/pop.dat'), 'latin1'), 'b2050 pop.dat');
  // The first year's set is the module's: none of its files in the site.
  for (const name of table.dataFiles) assert.equal(existsSync(join(site, name)), false, name);
  const files = workerList(readFileSync(join(site, 'sw.js'), 'utf8'));
  for (const path of ['2020/pop.dat', '2020/life.f', 'b2050/pop.dat', 'b2050/life.f']) assert.ok(files.includes(path), path);

  // Both pages hold the table, before their script; the single file also
  // packs each fetched file in the element the page looks for.
  const tableOf = (html) =>
    JSON.parse(/<script type="application\/json" id="pop-data-sets">([^<]*)<\/script>/.exec(html)[1]);
  for (const name of ['index.html', 'populokinetoscope.html']) {
    assert.deepEqual(tableOf(readFileSync(join(site, name), 'utf8')), table, name);
  }
  const single = readFileSync(join(site, 'populokinetoscope.html'), 'utf8');
  const packed = [...single.matchAll(/id="(pop-[^"]*-gz)"/g)].map((m) => m[1]).filter((id) => id !== 'pop-wasm-gz').sort();
  assert.deepEqual(packed, ['pop-2020-life.f-gz', 'pop-2020-pop.dat-gz', 'pop-b2050-life.f-gz', 'pop-b2050-pop.dat-gz',
                            'pop-hyponu-gz', 'pop-popref-gz']);
});

// The worker in a context of its own: a cache store, a network (a Map of
// answers, or none), the events it listens to.
function loadWorker({ files, version, network }) {
  const source = readFileSync(join(web, 'js', 'sw.js'), 'utf8')
    .replace("const VERSION = 'unbuilt';", `const VERSION = '${version}';`)
    .replace('const FILES = [];', `const FILES = ${JSON.stringify(files)};`);
  const store = new Map();  // cache name -> Map(url -> Response)
  const listeners = {};
  const scope = 'https://school.example/pop/';
  const caches = {
    async open(name) {
      if (!store.has(name)) store.set(name, new Map());
      const entries = store.get(name);
      return {
        put: async (url, response) => { entries.set(String(url), response); },
        match: async (request) => entries.get(typeof request === 'string' ? request : request.url)?.clone(),
        keys: async () => [...entries.keys()],
      };
    },
    keys: async () => [...store.keys()],
    delete: async (name) => store.delete(name),
  };
  const fetched = [];
  const fetch = async (request) => {
    const url = (typeof request === 'string' ? request : request.url).split('?')[0];  // a server's way
    fetched.push(url);
    if (!network.on) throw new TypeError('Failed to fetch');
    return network.files.has(url) ? new Response(network.files.get(url)) : new Response('', { status: 404 });
  };
  const self = {
    registration: { scope },
    location: new URL('sw.js', scope),
    addEventListener: (type, listener) => { listeners[type] = listener; },
    skipWaiting: async () => {},
    clients: { claim: async () => {} },
  };
  vm.runInNewContext(source, { self, caches, fetch, Request, Response, URL, Promise, Array, Error, console });
  // Runs an event; resolves with what it waited for or answered.
  const fire = (type, fields = {}) => {
    let waited = Promise.resolve();
    let answered = null;
    listeners[type]({ ...fields, waitUntil: (p) => { waited = p; }, respondWith: (p) => { answered = p; } });
    return type === 'fetch' ? answered : waited;
  };
  return { store, fire, fetched, scope };
}

test('the worker keeps every file, answers from its cache first and with index.html offline', async () => {
  const files = ['./', 'index.html', 'app.abc.wasm', 'onu/popref-001.csv'];
  const network = { on: true, files: new Map() };
  const at = (name) => new URL(name, 'https://school.example/pop/').href;
  for (const name of files) network.files.set(at(name), `${name} v1`);
  const worker = loadWorker({ files, version: 'v1', network });
  // An earlier build's cache and a cache of another site of the origin.
  worker.store.set('populokinetoscope-v0', new Map());
  worker.store.set('other-site', new Map());

  await worker.fire('install');
  assert.deepEqual([...worker.store.get('populokinetoscope-v1').keys()].sort(), files.map(at).sort());
  await worker.fire('activate');
  assert.deepEqual([...worker.store.keys()].sort(), ['other-site', 'populokinetoscope-v1']);

  const get = (url, mode = 'cors') => worker.fire('fetch', { request: { url, method: 'GET', mode } });
  network.files.set(at('onu/popref-001.csv'), 'changed on the server');
  const before = worker.fetched.length;
  assert.equal(await (await get(at('onu/popref-001.csv'))).text(), 'onu/popref-001.csv v1', 'the cache first');
  assert.equal(worker.fetched.length, before);
  network.files.set(at('index.html'), 'index.html v2');
  assert.equal(await (await get(at('index.html?program=popgraph'), 'navigate')).text(), 'index.html v2', 'a page: the network first');
  network.on = false;
  assert.equal(await (await get(at('index.html?program=popgraph'), 'navigate')).text(), 'index.html v1', 'offline: the kept page');
  assert.equal(await (await get(at('app.abc.wasm'))).text(), 'app.abc.wasm v1');
  await assert.rejects(get(at('onu/hyponu-001.csv')), /Failed to fetch/, 'a file it lacks fails as the network does');
  // Other origins and other methods are left to the browser.
  assert.equal(worker.fire('fetch', { request: { url: 'https://elsewhere.example/x', method: 'GET', mode: 'cors' } }), null);
  assert.equal(worker.fire('fetch', { request: { url: at('index.html'), method: 'POST', mode: 'cors' } }), null);
});

test('a worker whose files cannot all be had is not installed', async () => {
  const network = { on: true, files: new Map([['https://school.example/pop/index.html', 'page']]) };
  const worker = loadWorker({ files: ['index.html', 'onu/popref-001.csv'], version: 'v1', network });
  await assert.rejects(worker.fire('install'), /onu\/popref-001\.csv: 404/);
});

test('the workbook module: named by the site\'s metas and listed by the worker, held by the single file, gone from a build without it', async () => {
  const site = mkdtempSync(join(tmpdir(), 'pop-site-'));
  assemble(site, { workbook: true });
  const read = (name) => readFileSync(join(site, name), 'utf8');
  const index = read('index.html');
  const meta = (name) => new RegExp(`<meta name="${name}" content="([^"]+)">`).exec(index)?.[1];
  const js = meta('pop-workbook-js');
  const wasm = meta('pop-workbook-wasm');
  assert.match(js ?? '', /^workbook\.[0-9a-f]{12}\.js$/);
  assert.match(wasm ?? '', /^workbook\.[0-9a-f]{12}\.wasm$/);
  assert.equal(read(js), 'var createWorkbookModule;');
  assert.equal(read(wasm), 'workbook wasm');
  const files = workerList(read('sw.js'));
  assert.ok(files.includes(js) && files.includes(wasm), 'the worker keeps the workbook module for offline use');

  const single = read('populokinetoscope.html');
  const { unpackBase64Gzip } = await import(new URL('../../../web/js/inline_data.js', import.meta.url));
  const packed = (id) => new RegExp(`<script id="${id}" type="application/octet-stream">\\n([^<]*)</script>`).exec(single)?.[1];
  assert.equal(new TextDecoder().decode(await unpackBase64Gzip(packed('pop-workbook-js-gz'))), 'var createWorkbookModule;');
  assert.equal(new TextDecoder().decode(await unpackBase64Gzip(packed('pop-workbook-wasm-gz'))), 'workbook wasm');
  assert.ok(!single.includes('<meta name="pop-workbook'), 'the single file names no file of the site');

  assemble(site);
  assert.ok(!read('index.html').includes('<meta name="pop-workbook'), 'a build without the module still names it');
  assert.ok(!read('populokinetoscope.html').includes('id="pop-workbook'));
  for (const name of [js, wasm, js + '.gz', wasm + '.gz']) assert.equal(existsSync(join(site, name)), false, name);
});
