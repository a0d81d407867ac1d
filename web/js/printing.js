// The print dialogue is opened by a frame of its own that holds the report's
// text. The frame is sandboxed, with no origin in common with the page, so
// that the browser runs it apart from the page: a print call in a frame that
// shares the page's process holds the page up, and a key typed at that
// moment never reaches it. The frame calls print itself, tells the page what
// it prints and when the dialogue is closed, and hands on the keys typed
// while it has the focus, with the time each was typed. Its messages come
// in the order it sent them, but not in order with the keys that reach the
// page itself: the page asks the frame to answer once it has sent what it
// had (popSync, popSynced) and holds its own keys until then.

const PRINT_FRAME_SCRIPT = `
  addEventListener('beforeprint', () => {
    parent.postMessage({ popPrinting: document.querySelector('pre').textContent }, '*');
  });
  addEventListener('keydown', (event) => {
    if (!event.metaKey) event.preventDefault();
    const { key, ctrlKey, altKey, metaKey, isComposing } = event;
    const at = performance.timeOrigin + event.timeStamp;
    parent.postMessage({ popKey: { key, ctrlKey, altKey, metaKey, isComposing, at } }, '*');
  }, true);
  addEventListener('focus', () => parent.postMessage({ popFocus: true }, '*'));
  addEventListener('message', (event) => {
    if (event.source === parent && event.data && typeof event.data.popSync === 'number') {
      parent.postMessage({ popSynced: event.data.popSync }, '*');
    }
  });
  addEventListener('load', () => setTimeout(() => {
    print();
    parent.postMessage({ popPrinted: true }, '*');
  }, 0));`;

// The frame's document for a text: the text escaped in a <pre>, and the
// script above.
export function printDocument(text, language = 'fr') {
  const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  // The line break after <pre> is dropped by the browser, not the text's own.
  return `<!DOCTYPE html><html lang="${language}"><head><meta charset="utf-8">` +
      '<title>fichout.dat</title><style>pre{font:10pt monospace}</style></head>' +
      '<body><pre>\n' + escaped + '</pre><script>' + PRINT_FRAME_SCRIPT + '</scr' +
      'ipt></body></html>';
}

export function createPrinter(doc = document) {
  let windows = [];  // the windows of the print frames made, the last ones

  function frameElement() {
    return doc.getElementById('print-frame');
  }

  return {
    // Opens the print dialogue on a text (the report).
    print(text, language) {
      const old = frameElement();
      if (old) old.remove();
      const made = doc.createElement('iframe');
      made.id = 'print-frame';
      made.setAttribute('aria-hidden', 'true');
      made.setAttribute('tabindex', '-1');
      made.setAttribute('sandbox', 'allow-scripts allow-modals');
      made.srcdoc = printDocument(text, language);
      doc.body.append(made);
      windows = [...windows.slice(-3), made.contentWindow];
    },
    // Whether a message comes from one of the print frames.
    isPrintWindow: (source) => windows.includes(source),
    // The current frame's window, or null.
    frameWindow() {
      const made = frameElement();
      return made ? made.contentWindow : null;
    },
    // Whether the print frame has the focus (the keys typed go to it).
    frameFocused: () => doc.activeElement !== null && doc.activeElement.id === 'print-frame',
  };
}
