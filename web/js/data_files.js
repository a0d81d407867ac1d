// The module and the data files the page hands to a program: from the
// single-file page's own elements, or fetched from the site.

import { inlineBytes } from './inline_data.js';

// The site's module has a name of its own content, given by the page.
export function wasmName(doc = document) {
  return doc.querySelector('meta[name="pop-wasm"]')?.content || 'app.wasm';
}

// The WebAssembly module, compiled once for every start.
export async function compileModule(doc = document) {
  const inline = inlineBytes('pop-wasm-gz', doc);
  if (inline) return WebAssembly.compile(await inline);
  const name = wasmName(doc);
  const response = fetch(name, { credentials: 'same-origin' });
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (e) {
    // A host that does not serve .wasm as application/wasm.
    return WebAssembly.compile(await (await fetch(name)).arrayBuffer());
  }
}

// A data file's bytes: from the single-file page's element `id`, or
// fetched from the site at `path`; null when they cannot be had.
export function dataFileBytes(id, path) {
  return (inlineBytes(id) ||
          fetch(path, { credentials: 'same-origin' })
            .then((response) => (response.ok ? response.arrayBuffer() : null))
            .then((buffer) => (buffer ? new Uint8Array(buffer) : null)))
    .catch(() => null);
}

// Files fetched at most once per page load, all or none: a set that could
// not be had whole is asked for again at the next start.
export function onceWhole(fetchAll) {
  let files = null;
  return () => {
    if (files === null) {
      files = fetchAll();
      files.then((got) => { if (got.includes(null)) files = null; });
    }
    return files;
  };
}

// The UN's pyramids (popref.csv) and assumptions (hyponu.csv) are fetched
// only for a start with the comparison. A file that cannot be had is left
// out: the program then names the missing file and ends with its file error.
export const UN_FILES = [['pop-popref-gz', 'popref.csv'], ['pop-hyponu-gz', 'hyponu.csv']];
export const unFileBytes = onceWhole(() =>
  Promise.all(UN_FILES.map(([id, name]) => dataFileBytes(id, name))));

// The 2020 data set (--base 2020) is fetched the same way, only for a start
// from 2020: the module holds the 1990 set alone.
export const DATA_2020 = ['codonufr.dat', 'codonuen.dat', 'poponu90.dat', 'mlt100.f', 'mlt100.m'];
export const data2020Files = onceWhole(() =>
  Promise.all(DATA_2020.map((name) => dataFileBytes('pop-2020-' + name + '-gz', '2020/' + name))));
