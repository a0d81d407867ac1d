// The page's network parts: the download bar, the UN's slices written for
// the entry chosen, when the worker is registered and how a missing network
// is told.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { baseFolder, createEntryFiles, slicePath } from '../../../web/js/data_files.js';
import { networkEndMessage, worksOffline } from '../../../web/js/offline.js';
import { announcedSize, bytesText, createProgress } from '../../../web/js/progress.js';

test('bytes are told in kilobytes of 1000, in the page\'s language', () => {
  const cases = [
    ['fr', 123456, 456789, '123 Ko sur 457 Ko'],
    ['en', 123456, 456789, '123 kB of 457 kB'],
    ['fr', 0, 2000, '0 Ko sur 2 Ko'],
    ['fr', 12, 471760, '1 Ko sur 472 Ko'],  // a download started shows at least 1
    ['en', 1234567, 2345678, '1,235 kB of 2,346 kB'],
    ['fr', 5000, null, '5 Ko'],
  ];
  for (const [language, done, total, words] of cases) {
    assert.equal(bytesText(language, done, total).replace(/\s/g, ' '), words);
  }
});

test('the size counted is the announced one unless the body comes compressed', () => {
  const sized = (headers) => announcedSize(new Response('x', { headers }));
  assert.equal(sized({ 'content-length': '4096' }), 4096);
  assert.equal(sized({ 'content-length': '4096', 'content-encoding': 'br' }), null);
  assert.equal(sized({ 'content-length': '4096', 'content-encoding': 'identity' }), 4096);
  assert.equal(sized({}), null);
});

// A body that gives its chunks when told.
function slowBody(chunks) {
  let controller;
  const stream = new ReadableStream({ start(c) { controller = c; } });
  return {
    response: new Response(stream, { headers: { 'content-length': String(chunks.reduce((a, b) => a + b, 0)) } }),
    give: (n) => controller.enqueue(new Uint8Array(chunks[n])),
    end: () => controller.close(),
  };
}

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

test('the bar: "chargement…" until ready, the bytes of downloads that last, nothing once done', async () => {
  const view = { shown: null, words: null, show(s) { this.shown = s; }, set(done, total, words) { this.words = words; } };
  let fire = null;
  const progress = createProgress(view, () => 'fr', { schedule: (f) => { fire = f; return 1; }, cancel: () => { fire = null; } });
  progress.update();
  assert.equal(view.words, 'chargement…');
  progress.ready();
  assert.equal(view.shown, false);

  // Two downloads at once, added up; shown only once the moment has passed.
  const a = slowBody([1000, 3000]);
  const b = slowBody([2000]);
  const readA = progress.track(a.response).arrayBuffer();
  const readB = progress.track(b.response).arrayBuffer();
  a.give(0);
  await tick();
  assert.equal(view.shown, false, 'a moment: no bar yet');
  fire();
  assert.equal(view.shown, true);
  assert.equal(view.words.replace(/\s/g, ' '), '1 Ko sur 6 Ko');
  b.give(0);
  b.end();
  await tick();
  assert.equal(view.words.replace(/\s/g, ' '), '1 Ko sur 4 Ko', 'a finished download leaves the sum');
  a.give(1);
  a.end();
  assert.equal((await readA).byteLength, 4000, 'the body goes through whole');
  assert.equal((await readB).byteLength, 2000);
  await tick();
  assert.equal(progress.busy(), false);
  assert.equal(view.shown, false);

  // A body nobody reads still ends its download.
  const c = slowBody([10]);
  progress.track(c.response);
  c.give(0);
  c.end();
  await tick();
  await tick();
  assert.equal(progress.busy(), false);
  // A failed answer is not counted.
  progress.track(new Response('', { status: 404 }));
  assert.equal(progress.busy(), false);
});

// A work folder of a program: its files by path.
function folder() {
  const files = new Map();
  return {
    files,
    writeFile: (path, bytes) => files.set(path, new TextDecoder().decode(bytes)),
    unlink: (path) => {
      if (!files.delete(path)) throw new Error('ENOENT');
    },
  };
}

// The UN's two files of the build's table (the page's element pop-data-sets).
const UN_TABLE = { reference: 'popref.csv', unAssumptions: 'hyponu.csv' };

test('the slices of an entry are written as the program\'s two files, once per entry', async () => {
  assert.equal(slicePath('popref.csv', 7), 'onu/popref-007.csv');
  assert.equal(slicePath('hyponu.csv', 184), 'onu/hyponu-184.csv');
  const site = new Map([
    ['onu/popref-001.csv', 'entry\n1,a\n'], ['onu/hyponu-001.csv', 'entry\n1,b\n'],
    ['onu/popref-002.csv', 'entry\n2,a\n'], ['onu/hyponu-002.csv', 'entry\n2,b\n'],
    ['onu/popref-003.csv', 'entry\n3,a\n'],
  ]);
  let offline = false;
  const asked = [];
  const fetcher = async (path) => {
    asked.push(path);
    if (offline) throw new TypeError('Failed to fetch');
    return site.has(path) ? new Response(site.get(path)) : new Response('', { status: 404 });
  };
  const missed = [];
  const entryFiles = createEntryFiles({ table: UN_TABLE, singleFile: false, fetcher, noNetwork: (path) => missed.push(path) });
  const fs = folder();

  assert.equal(await entryFiles(fs, '/pop', 1), true);
  assert.deepEqual(Object.fromEntries(fs.files), { '/pop/popref.csv': 'entry\n1,a\n', '/pop/hyponu.csv': 'entry\n1,b\n' });
  assert.equal(await entryFiles(fs, '/pop', 1), false, 'the same entry again: nothing changes');
  assert.equal(asked.length, 2);

  assert.equal(await entryFiles(fs, '/pop', 2), true, 'another country in the same run');
  assert.equal(fs.files.get('/pop/popref.csv'), 'entry\n2,a\n');

  // A slice the site lacks: the earlier entry's file goes, so that the
  // program names it missing rather than read another country's rows.
  assert.equal(await entryFiles(fs, '/pop', 3), true);
  assert.equal(fs.files.get('/pop/popref.csv'), 'entry\n3,a\n');
  assert.equal(fs.files.has('/pop/hyponu.csv'), false);
  assert.deepEqual(missed, [], 'an answer without the file is not a missing network');

  // No network: both told, neither written; slices fetched before still serve
  // (a new program's folder, entry 1 again).
  offline = true;
  assert.equal(await entryFiles(fs, '/pop', 2), true, 'entry 2 came before: kept');
  assert.equal(fs.files.get('/pop/hyponu.csv'), 'entry\n2,b\n');
  const other = folder();
  other.files.set('/pop/popref.csv', 'old');
  site.set('onu/popref-004.csv', 'x');
  assert.equal(await entryFiles(other, '/pop', 4), true);
  assert.deepEqual([...other.files.keys()], []);
  assert.deepEqual(missed, ['onu/popref-004.csv', 'onu/hyponu-004.csv']);

  // The single file wrote the whole files at the start: nothing to do.
  const single = createEntryFiles({ table: UN_TABLE, singleFile: true, fetcher });
  const before = asked.length;
  assert.equal(await single(folder(), '/pop', 1), false);
  assert.equal(asked.length, before);
});

test('a start from another base year than the first fetches the data set of that year\'s folder', () => {
  const table = { baseYears: [{ year: '1990', folder: '' }, { year: '2020', folder: '2020' }, { year: '2050', folder: 'b2050' }] };
  const cases = [
    [[], null],
    [['--base', '1990'], null],
    [['--onu', '--base', '2020', '--langue', 'en'], '2020'],
    [['--base', '2050'], 'b2050'],
    [['--langue', 'en'], null],
  ];
  for (const [options, folder] of cases) assert.equal(baseFolder(table, options), folder, options.join(' '));
});

test('the worker is registered by a site over http(s) only, never by the single file', () => {
  const worker = { serviceWorker: {} };
  const cases = [
    ['http:', worker, false, true],
    ['https:', worker, false, true],
    ['file:', worker, false, false],
    ['http:', worker, true, false],
    ['https:', {}, false, false],  // a browser without workers
  ];
  for (const [protocol, navigator, singleFile, registers] of cases) {
    assert.equal(worksOffline({ protocol }, navigator, singleFile), registers, `${protocol} ${singleFile}`);
  }
});

test('an end after files the network did not give says so, with the program\'s lines below', () => {
  const lines = ['/pop/popref.csv : fichier introuvable', 'Runtime error 2 at ReadReferencePyramids.'];
  const told = networkEndMessage('fr', ['onu/popref-001.csv'], 2, lines);
  assert.match(told.text, /^Pas de réseau : onu\/popref-001\.csv n'a pas pu être téléchargé/);
  assert.match(told.technical, /Runtime error 2 at ReadReferencePyramids\.\nCode de sortie : 2\./);
  assert.match(networkEndMessage('en', ['2020/mlt100.f'], 2, lines).text, /^No network: 2020\/mlt100\.f could not/);
  assert.equal(networkEndMessage('fr', [], 2, lines), null, 'nothing missed: the file error as usual');
  assert.equal(networkEndMessage('fr', ['onu/popref-001.csv'], 0, []), null, 'a good end is told as one');
});
