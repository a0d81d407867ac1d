// The workbook (xlsx) of a session, made by a module of its own (workbook.js
// and workbook.wasm, with the spreadsheet library) that the page loads only
// when a workbook is asked for, so that the programs' module stays small:
// from the site under the names the page's metas give, or from the
// single-file page's own elements.

import { inlineBytes } from './inline_data.js';

export const WORKBOOK_NAME = 'classeur.xlsx';

// Where the workbook module is: { js, wasm } names on the site, { inline }
// in the single file, null when this build of the page has none.
export function workbookModuleSource(doc = document) {
  if (doc.getElementById('pop-workbook-js-gz') && doc.getElementById('pop-workbook-wasm-gz')) {
    return { inline: true };
  }
  const js = doc.querySelector('meta[name="pop-workbook-js"]')?.content;
  const wasm = doc.querySelector('meta[name="pop-workbook-wasm"]')?.content;
  return js && wasm ? { js, wasm } : null;
}

async function fetchBytes(name) {
  const response = await fetch(name, { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// The module's factory and its WebAssembly, loaded once for the page.
let loaded = null;
export function loadWorkbookModule(doc = document) {
  if (!loaded) {
    loaded = (async () => {
      const source = workbookModuleSource(doc);
      if (!source) throw new Error('this page has no workbook module');
      const [script, wasm] = source.inline
        ? await Promise.all([inlineBytes('pop-workbook-js-gz', doc), inlineBytes('pop-workbook-wasm-gz', doc)])
        : await Promise.all([fetchBytes(source.js), fetchBytes(source.wasm)]);
      // The module's script defines its factory; run in a function of its
      // own, it leaves no name behind in the page.
      const factory = new Function(new TextDecoder().decode(script) + '\nreturn createWorkbookModule;')();
      return { factory, wasm: await WebAssembly.compile(wasm) };
    })();
    loaded.catch(() => { loaded = null; });  // a failed load is tried again next time
  }
  return loaded;
}

// The workbook made from `input` (the bytes the session left, as the module
// reads them): its bytes, or an error that carries the module's own lines.
export async function makeWorkbook(input, doc = document) {
  const { factory, wasm } = await loadWorkbookModule(doc);
  const lines = [];
  const module = await factory({
    noInitialRun: true,
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(line),
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((made) => receive(made));
      return {};
    },
  });
  module.FS.writeFile('/session', input);
  const status = module.callMain(['/session', '/' + WORKBOOK_NAME]);
  if (status !== 0) throw new Error(lines.join('\n') || `the workbook module ended with status ${status}`);
  return module.FS.readFile('/' + WORKBOOK_NAME);
}
