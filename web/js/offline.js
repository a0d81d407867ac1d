// The site without a network: its service worker (sw.js, made by
// assemble.py) keeps every file after one visit; a file that cannot be
// fetched all the same is told in a plain sentence.

import { technicalLines } from './status.js';
import { text } from './texts.js';

// Whether the page registers the worker: only a site served over http(s)
// (a worker needs it), never the single file, which fetches nothing.
export function worksOffline(location, navigator, singleFile) {
  return !singleFile && /^https?:$/.test(location.protocol) && 'serviceWorker' in navigator;
}

// Registers sw.js once the page has loaded and `after` (the module's
// compilation) has settled, so that filling its cache does not hold up the
// first start's downloads. Returns a promise of the registration, or of
// null when there is none.
export function registerWorker({ win = window, singleFile, after = Promise.resolve() }) {
  if (!worksOffline(win.location, win.navigator, singleFile)) return Promise.resolve(null);
  const loaded = win.document.readyState === 'complete'
    ? Promise.resolve()
    : new Promise((resolve) => win.addEventListener('load', resolve, { once: true }));
  return Promise.all([loaded, Promise.resolve(after).catch(() => {})])
    .then(() => win.navigator.serviceWorker.register('sw.js'))
    .catch((error) => {
      console.warn('no service worker:', error);
      return null;
    });
}

// The files a start could not fetch, to be told instead of the program's
// file error they lead to.
export function createNetworkLog() {
  const missing = [];
  return {
    missed(path) {
      if (!missing.includes(path)) missing.push(path);
    },
    reset() {
      missing.length = 0;
    },
    missing: () => [...missing],
  };
}

// "Pas de réseau : …" for the files of `missing`.
export function noNetworkText(language, missing) {
  return text(language, 'noNetwork', missing.join(', '));
}

// How a program's end is told when files could not be fetched: the plain
// sentence, the program's own lines folded below; null when nothing was
// missed or the program ended well.
export function networkEndMessage(language, missing, status, errorLines) {
  if (missing.length === 0 || status === 0) return null;
  return { text: noNetworkText(language, missing),
           technical: technicalLines(language, errorLines, status) };
}
