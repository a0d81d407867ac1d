// The module and the data files the page hands to a program: from the
// single-file page's own elements, or fetched from the site. The files' names
// are the build's (the table put in the page by assemble.py).

import { inlineBytes, isSingleFile } from './inline_data.js';

// The build's table of the data files, in the page's element pop-data-sets:
// { baseYears: [{ year, folder }] (the first held by the module, the others
// fetched), dataFiles: the files of every data set, reference, unAssumptions:
// the UN's two files }.
export function dataSets(doc = document) {
  return JSON.parse(doc.getElementById('pop-data-sets').textContent);
}

// The site's module has a name of its own content, given by the page.
export function wasmName(doc = document) {
  return doc.querySelector('meta[name="pop-wasm"]')?.content || 'app.wasm';
}

// What counts a download's bytes as they come (progress.js); none by default.
const untracked = { track: (response) => response };

// The WebAssembly module, compiled once for every start. A fetch that fails
// (no network) rejects with an error whose `network` names the file.
export async function compileModule(doc = document, progress = untracked) {
  const inline = inlineBytes('pop-wasm-gz', doc);
  if (inline) return WebAssembly.compile(await inline);
  const name = wasmName(doc);
  let response;
  try {
    response = progress.track(await fetch(name, { credentials: 'same-origin' }));
  } catch (e) {
    throw networkError(name, e);
  }
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (e) {
    // A host that does not serve .wasm as application/wasm.
    let again;
    try {
      again = progress.track(await fetch(name, { credentials: 'same-origin' }));
    } catch (failure) {
      throw networkError(name, failure);
    }
    return WebAssembly.compile(await again.arrayBuffer());
  }
}

function networkError(name, cause) {
  const error = new Error(`${name}: ${cause && cause.message ? cause.message : cause}`);
  error.network = name;
  return error;
}

// A data file fetched from the site: { bytes } when it came; { bytes: null,
// network: true } when it could not be fetched at all (no network, no kept
// copy), { bytes: null, status } when the site answered without it.
export async function fetchFile(path, progress = untracked, fetcher = fetch) {
  let response;
  try {
    response = await fetcher(path, { credentials: 'same-origin' });
  } catch (e) {
    return { bytes: null, network: true };
  }
  if (!response.ok) return { bytes: null, status: response.status };
  try {
    return { bytes: new Uint8Array(await progress.track(response).arrayBuffer()) };
  } catch (e) {
    return { bytes: null, network: true };  // broken off on the way
  }
}

// A data file's bytes: from the single-file page's element `id`, or
// fetched from the site at `path`; null when they cannot be had. A file the
// network did not give is told to `noNetwork(path)`.
export function dataFileBytes(id, path, { progress = untracked, noNetwork = () => {} } = {}) {
  const inline = inlineBytes(id);
  if (inline) return inline.catch(() => null);
  return fetchFile(path, progress).then((got) => {
    if (got.network) noNetwork(path);
    return got.bytes;
  });
}

// Files fetched at most once per page load, all or none: a set that could
// not be had whole is asked for again at the next start.
export function onceWhole(fetchAll) {
  let files = null;
  return (...how) => {
    if (files === null) {
      files = fetchAll(...how);
      files.then((got) => { if (got.includes(null)) files = null; });
    }
    return files;
  };
}

// The UN's pyramids (popref.csv) and assumptions (hyponu.csv): the single
// file holds them whole and writes them in the work folder at a start with
// the comparison; the site has them cut by entry and fetches the slices of
// the entry chosen, when the program asks for them (entryFiles). A file
// that cannot be had is left out: the program then names the missing file
// and ends with its file error.
// unFiles: [element of the single file, name] of each: 'pop-popref-gz'.
export function unFiles(table) {
  return [table.reference, table.unAssumptions].map((name) => [`pop-${name.replace(/\.csv$/, '')}-gz`, name]);
}
export const unFileBytes = onceWhole((table) =>
  Promise.all(unFiles(table).map(([id]) => (inlineBytes(id) || Promise.resolve(null)).catch(() => null))));

// The site's slice of a UN file for catalogue entry `entry` (1..184).
export function slicePath(name, entry) {
  return `onu/${name.replace(/\.csv$/, '')}-${String(entry).padStart(3, '0')}.csv`;
}

// The program's question for the UN's files of `entry`: on the site, writes
// that entry's slices as `folder`/popref.csv and hyponu.csv and says true;
// a slice that cannot be had is not written (a file of an earlier entry
// goes), so that the program names the missing file. The single file has
// written the whole files at the start: false, nothing changes. Slices come
// once per page load; asked again for the entry it holds, false.
export function createEntryFiles({ table = dataSets(), singleFile = isSingleFile(), fetcher = fetch,
                                   progress = untracked, noNetwork = () => {} } = {}) {
  const names = unFiles(table).map(([, name]) => name);
  const kept = new Map();  // path -> bytes, the slices fetched
  async function slice(path) {
    if (kept.has(path)) return kept.get(path);
    const got = await fetchFile(path, progress, fetcher);
    if (got.network) noNetwork(path);
    if (got.bytes) kept.set(path, got.bytes);
    return got.bytes;
  }
  // The entry whose slices each FS (a program's instance) holds.
  const holds = new WeakMap();
  return async function entryFiles(fs, folder, entry) {
    if (singleFile) return false;
    if (holds.get(fs) === entry) return false;
    const slices = await Promise.all(names.map((name) => slice(slicePath(name, entry))));
    names.forEach((name, i) => {
      const path = folder + '/' + name;
      if (slices[i]) {
        fs.writeFile(path, slices[i]);
      } else {
        try { fs.unlink(path); } catch (e) { /* none there */ }
      }
    });
    if (slices.every((bytes) => bytes)) holds.set(fs, entry);
    else holds.delete(fs);
    return true;
  };
}

// The folder of the data set a program's options start from (--base YEAR):
// null for the first base year's, which the module holds.
export function baseFolder(table, options) {
  const at = options.indexOf('--base');
  const year = at >= 0 ? options[at + 1] : table.baseYears[0].year;
  return table.baseYears.find((set) => set.year === year)?.folder || null;
}

// The data set of another base year (--base) is fetched the same way, only
// for a start from that year, once per page load: [name, bytes] of each file
// in `folder`.
const fetchedSets = new Map();
export function dataSetFiles(table, folder, how) {
  if (!fetchedSets.has(folder)) {
    fetchedSets.set(folder, onceWhole((asked) => Promise.all(table.dataFiles.map((name) =>
      dataFileBytes(`pop-${folder}-${name}-gz`, `${folder}/${name}`, asked)))));
  }
  return fetchedSets.get(folder)(how).then((got) => table.dataFiles.map((name, i) => [name, got[i]]));
}
