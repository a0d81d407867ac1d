// The downloads of the page (the module, the 2020 data, the UN's slices) and
// the bar that shows them with their bytes ("123 Ko sur 456 Ko") when they
// last more than a moment; until the module is ready, "chargement…".

import { text } from './texts.js';

// A download shorter than this shows no bar.
export const MOMENT_MS = 300;

// "123 Ko sur 456 Ko" (or "123 Ko" when the size is not known), in whole
// kilobytes of 1000 bytes, at least 1 for a started download.
export function bytesText(language, done, total) {
  const number = new Intl.NumberFormat(language === 'en' ? 'en' : 'fr');
  const kilo = (bytes) => number.format(bytes > 0 ? Math.max(1, Math.round(bytes / 1000)) : 0);
  return total ? text(language, 'bytesOf', kilo(done), kilo(total)) : text(language, 'bytesSoFar', kilo(done));
}

// The size a response announces for its body as it reaches the page; null
// when the body comes compressed (the announced size is then not the one
// counted) or no size is given.
export function announcedSize(response) {
  const encoding = response.headers.get('content-encoding');
  if (encoding && encoding !== 'identity') return null;
  const length = Number(response.headers.get('content-length'));
  return Number.isFinite(length) && length > 0 ? length : null;
}

// The downloads under way, added up. `view` is { show(shown), set(done,
// total, label) } (the page's bar, or a test's); `language()` the page's.
export function createProgress(view, language, { moment = MOMENT_MS, schedule = setTimeout,
                                                  cancel = clearTimeout } = {}) {
  const downloads = new Set();
  let loading = true;  // the module is not ready yet
  let shownSince = null;
  let timer = null;

  function update() {
    let done = 0;
    let total = 0;
    let known = true;
    for (const download of downloads) {
      done += download.done;
      if (download.total === null) known = false;
      else total += Math.max(download.total, download.done);
    }
    const busy = downloads.size > 0;
    const visible = busy && shownSince !== null;
    if (visible) {
      view.show(true);
      view.set(done, known ? total : null, bytesText(language(), done, known ? total : null));
    } else if (loading) {
      view.show(true);
      view.set(0, null, text(language(), 'loading'));
    } else {
      view.show(false);
    }
  }

  return {
    // Counts the body of `response` as it comes: returns a response that
    // gives the same body (for the module's streaming compilation too).
    track(response) {
      if (!response.ok || !response.body) return response;
      const download = { done: 0, total: announcedSize(response) };
      downloads.add(download);
      if (shownSince === null && timer === null) {
        timer = schedule(() => {
          timer = null;
          if (downloads.size > 0) shownSince = Date.now();
          update();
        }, moment);
      }
      const finished = () => {
        if (!downloads.delete(download)) return;
        if (downloads.size === 0) {
          shownSince = null;
          if (timer !== null) cancel(timer);
          timer = null;
        }
        update();
      };
      const counter = new TransformStream({
        transform(chunk, controller) {
          download.done += chunk.byteLength;
          if (shownSince !== null) update();
          controller.enqueue(chunk);
        },
        flush: finished,
      });
      const body = response.body.pipeThrough(counter);
      // A body left unread or broken off ends its download too.
      const [counted, watched] = body.tee();
      watched.pipeTo(new WritableStream()).catch(finished).finally(finished);
      return new Response(counted, { status: response.status, statusText: response.statusText,
                                     headers: response.headers });
    },
    // The module is ready (or could not be had): "chargement…" goes.
    ready() {
      loading = false;
      update();
    },
    // The language changed.
    update,
    busy: () => downloads.size > 0,
  };
}

// The bar of the page: `element` holds a <progress> and a text.
export function progressView(element) {
  const bar = element.querySelector('progress');
  const label = element.querySelector('.progress-text');
  return {
    show(shown) {
      element.hidden = !shown;
    },
    set(done, total, words) {
      bar.hidden = total === null && done === 0;
      if (total) {
        bar.max = total;
        bar.value = done;
      } else {
        bar.removeAttribute('value');  // a size not known: the bar moves on its own
      }
      label.textContent = words;
    },
  };
}
