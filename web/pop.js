// The page around the programs: starts popgraph or popprint (one WebAssembly
// module, app.js / app.wasm, a fresh instance for every start), shows the
// screen in the canvas, hands the keys typed to the program, keeps the
// report fichout.dat in the browser's storage and offers it for download.
//
// Test hooks, kept stable for the browser tests (window.popTest):
//   state()        -> { program: 'popgraph' | 'popprint' | null,
//                       running: bool,
//                       waitingForKey: bool   the program waits for a key and no key is queued,
//                       keyReads: number      key codes the program has taken,
//                       polls: number         times the program looked whether a key waits,
//                       exitStatus: number | null   null while running and before any run,
//                       message: string       the text of #status,
//                       reportKept: number    bytes of the report last confirmed in storage,
//                       keeping: bool         a copy to the storage is under way,
//                       prints: number        print requests of this page,
//                       printDialogues: number  print dialogues opened on them,
//                       printedText: string   the text the last print dialogue opened on,
//                       screenCopies: number  screen copies downloaded by this page,
//                       pointerReads: number  clicks, taps and wheel turns the program has taken,
//                       listening: bool       the program listens to the pointer (a list menu),
//                       arguments: string[]   the options the program was started with }
//   frame()        -> { width, height, rgba: Uint8ClampedArray }  the picture the program shows,
//                     at its own size (640 x 400 text, 640 x 480 or 320 x 200 graphics),
//                     without the blinking cursor, colours as on the desktop
//   report()       -> Uint8Array  the current fichout.dat (the stored one until a program
//                     writes; empty when there is none)
//   storedReport() -> Promise<Uint8Array | null>  fichout.dat as kept in IndexedDB
//   start(program, prepare?) -> Promise  starts a program as its button does; prepare(FS, folder),
//                     if given, runs with the module's file system once the data files and the
//                     stored report are in the work folder, before the program starts (to take a
//                     data file away and see the file error, for example)
// performance.mark('pop-first-frame') is set when a start's first picture is drawn.
// The counters start again at every program start; the report stays.
'use strict';

(function () {
  const KEEP_FOLDER = '/keep';          // mounted on IndexedDB in each instance
  const KEEP_DB = KEEP_FOLDER;          // the database IDBFS names after its folder
  const KEEP_FILE = KEEP_FOLDER + '/fichout.dat';
  const REPORT_NAME = 'fichout.dat';
  const BLINK_MS = 267;                 // the text cursor's rhythm on the PC

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const stage = $('stage');
  const context = canvas.getContext('2d', { alpha: false });
  const startButtons = { popgraph: $('start-popgraph'), popprint: $('start-popprint') };
  // Read when a program starts: it then runs with --onu.
  const compareBox = $('compare-onu');
  // Read when a program starts too: --base 2020, --langue en. Both are
  // remembered between visits.
  const baseSelect = $('base');
  const englishBox = $('langue-en');
  const statusOut = $('status');
  const restartButton = $('restart');
  const help = $('help');
  const keysBar = $('keys');
  const keysToggle = $('toggle-keys');

  const state = {
    program: null, running: false, waiting: false, keyReads: 0, polls: 0, exitStatus: null,
    message: statusOut.textContent, reportKept: 0, keeping: false, prints: 0, printDialogues: 0,
    printedText: '', screenCopies: 0, pointerReads: 0, listening: false, arguments: [],
  };

  let instance = null;       // the module of the program running, or that ran last
  let keyQueue = [];         // key codes typed and pointer events, not yet taken
  let wakeProgram = null;    // ends the program's wait for a key
  let frame = { width: 0, height: 0, rgba: new Uint8ClampedArray(0) };
  let cursor = null;         // { x, y, width, height, colour } over the text console
  let cursorOn = true;
  let errorLines = [];       // what the program wrote on its error output
  let storedCopy = null;     // the stored report read at page load
  let keepStamp = 0;         // modification times given to the kept copy, always rising
  let keepQueued = false;
  let scratch = 0;           // 64 bytes in the instance: a key's name, then its codes
  let namer = null;          // { module, at }: the last started module and its scratch bytes

  // ---- The wasm, compiled once for every start ------------------------------

  // The single-file page (populokinetoscope.html, opened from a disk with no
  // server) holds the module and the UN's pyramids itself, gzip-compressed
  // in base64 in elements of its own; the site fetches them. The site's
  // module has a name of its own content, given by the page.
  function inlineBytes(id) {
    const element = document.getElementById(id);
    if (!element) return null;
    const text = atob(element.textContent.replace(/\s+/g, ''));
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
  }
  const wasmName = document.querySelector('meta[name="pop-wasm"]')?.content || 'app.wasm';

  const compiled = (async () => {
    const inline = inlineBytes('pop-wasm-gz');
    if (inline) return WebAssembly.compile(await inline);
    const response = fetch(wasmName, { credentials: 'same-origin' });
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (e) {
      // A host that does not serve .wasm as application/wasm.
      return WebAssembly.compile(await (await fetch(wasmName)).arrayBuffer());
    }
  })();

  // A data file's bytes: from the single-file page's element `id`, or
  // fetched from the site at `path`; null when they cannot be had.
  function dataFileBytes(id, path) {
    return (inlineBytes(id) ||
            fetch(path, { credentials: 'same-origin' })
              .then((response) => (response.ok ? response.arrayBuffer() : null))
              .then((buffer) => (buffer ? new Uint8Array(buffer) : null)))
      .catch(() => null);
  }

  // The UN's pyramids (popref.csv, 1.4 MB) and assumptions (hyponu.csv,
  // 2.8 MB) are fetched only for a start with the comparison, once per page
  // load. A file that cannot be had is left out: the program then names the
  // missing file and ends with its file error.
  const UN_FILES = [['pop-popref-gz', 'popref.csv'], ['pop-hyponu-gz', 'hyponu.csv']];
  let unFiles = null;
  function unFileBytes() {
    if (unFiles === null) {
      unFiles = Promise.all(UN_FILES.map(([id, name]) => dataFileBytes(id, name)));
      unFiles.then((files) => { if (files.includes(null)) unFiles = null; });
    }
    return unFiles;
  }

  // The 2020 data set (--base 2020) is fetched the same way, only for a start
  // from 2020, once per page load: the module holds the 1990 set alone. A
  // file that cannot be had is left out: the program then names it and ends
  // with its file error.
  const DATA_2020 = ['codonufr.dat', 'codonuen.dat', 'poponu90.dat', 'mlt100.f', 'mlt100.m'];
  let data2020 = null;
  function data2020Files() {
    if (data2020 === null) {
      data2020 = Promise.all(DATA_2020.map((name) =>
        dataFileBytes('pop-2020-' + name + '-gz', '2020/' + name)));
      data2020.then((files) => { if (files.includes(null)) data2020 = null; });
    }
    return data2020;
  }

  // ---- Status ---------------------------------------------------------------

  // A message; `errorText` in front of it in bold; `technical`, lines folded
  // below it ("Détails techniques").
  function say(text, errorText, technical) {
    statusOut.textContent = '';
    if (errorText) {
      const strong = document.createElement('strong');
      strong.className = 'error';
      strong.textContent = errorText;
      statusOut.append(strong, ' ');
    }
    statusOut.append(text);
    if (technical) {
      const details = document.createElement('details');
      const summary = document.createElement('summary');
      summary.textContent = 'Détails techniques';
      const lines = document.createElement('span');
      lines.className = 'technical';
      lines.textContent = technical;
      details.append(summary, lines);
      statusOut.append(' ', details);
    }
    state.message = statusOut.textContent;
  }

  function setRunning(running) {
    state.running = running;
    for (const button of Object.values(startButtons)) button.disabled = running;
    compareBox.disabled = running;
    baseSelect.disabled = running;
    englishBox.disabled = running;
    restartButton.hidden = running || state.program === null;
  }

  // ---- Choices remembered between visits --------------------------------------

  function remembered(name) {
    try {
      return localStorage.getItem(name);
    } catch (e) {
      return null;
    }
  }

  function remember(name, value) {
    try {
      localStorage.setItem(name, value);
    } catch (e) {
      // a browser that keeps nothing: the choice holds for this visit
    }
  }

  if (remembered('pop.base') === '2020') baseSelect.value = '2020';
  englishBox.checked = remembered('pop.langue') === 'en';
  baseSelect.addEventListener('change', () => remember('pop.base', baseSelect.value));
  // The key bar holds the answer letters of the programs' language: O/N, T
  // (growth rate) and A (faster) in French, where O also answers the UN's
  // assumptions; Y/N, G, S and U (the UN's assumptions) in English.
  function showLanguageKeys() {
    const language = englishBox.checked ? 'en' : 'fr';
    for (const button of document.querySelectorAll('#keys button[data-langue]')) {
      button.hidden = button.dataset.langue !== language;
    }
  }
  showLanguageKeys();
  englishBox.addEventListener('change', () => {
    remember('pop.langue', englishBox.checked ? 'en' : 'fr');
    showLanguageKeys();
  });

  // The program's options from the page's choices.
  function programOptions() {
    const options = [];
    if (compareBox.checked) options.push('--onu');
    if (baseSelect.value === '2020') options.push('--base', '2020');
    if (englishBox.checked) options.push('--langue', 'en');
    return options;
  }

  // ---- The picture ----------------------------------------------------------

  function layout() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const ratio = window.devicePixelRatio || 1;
    // The largest 4:3 area of the stage, in whole device pixels.
    let areaWidth = Math.min(width, height * 4 / 3);
    areaWidth = Math.floor(areaWidth * ratio / 4) * 4 / ratio;
    const areaHeight = areaWidth * 3 / 4;
    canvas.style.width = areaWidth + 'px';
    canvas.style.height = areaHeight + 'px';
    canvas.style.left = Math.floor((width - areaWidth) / 2) + 'px';
    canvas.style.top = Math.floor((height - areaHeight) / 2) + 'px';
  }

  function draw() {
    if (frame.width === 0) return;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(frame.rgba), frame.width,
                                       frame.height), 0, 0);
    if (cursor && cursorOn) {
      context.fillStyle = cursor.colour;
      context.fillRect(cursor.x, cursor.y, cursor.width, cursor.height);
    }
  }

  setInterval(() => {
    cursorOn = !cursorOn;
    if (cursor) draw();
  }, BLINK_MS);

  // ---- Files ----------------------------------------------------------------

  function readFile(fs, path) {
    try {
      return fs.readFile(path);
    } catch (e) {
      return null;
    }
  }

  function currentReport() {
    if (instance && instance.reportPath) {
      const bytes = readFile(instance.FS, instance.reportPath);
      if (bytes) return new Uint8Array(bytes);
      return new Uint8Array(0);
    }
    return storedCopy ? new Uint8Array(storedCopy) : new Uint8Array(0);
  }

  function syncKeep(fs, populate) {
    return new Promise((resolve, reject) => {
      fs.syncfs(populate, (error) => (error ? reject(error) : resolve()));
    });
  }

  // Copies the report to the folder kept in IndexedDB and saves that folder;
  // one save at a time, the last one asked for always runs.
  let keepDone = Promise.resolve();  // the saves under way, finished
  function keepReport(module, path) {
    const bytes = readFile(module.FS, path);
    if (!bytes) return;
    module.FS.writeFile(KEEP_FILE, bytes);
    // IDBFS saves the files whose time changed: two blocks in the same
    // millisecond must still look different.
    keepStamp = Math.max(Date.now(), keepStamp + 1);
    module.FS.utime(KEEP_FILE, keepStamp, keepStamp);
    if (state.keeping) {
      keepQueued = true;
      return;
    }
    state.keeping = true;
    keepDone = (async () => {
      try {
        do {
          keepQueued = false;
          const size = module.FS.stat(KEEP_FILE).size;
          await syncKeep(module.FS, false);
          state.reportKept = size;
        } while (keepQueued);
      } catch (e) {
        console.error('fichout.dat could not be kept in the browser storage', e);
      } finally {
        state.keeping = false;
      }
    })();
  }

  // Once its last save is done, an instance that ended lets go of the storage.
  function closeStorage(module) {
    const idbfs = module && module.FS && module.FS.filesystems && module.FS.filesystems.IDBFS;
    if (!idbfs || !idbfs.dbs) return;
    for (const name of Object.keys(idbfs.dbs)) {
      idbfs.dbs[name].close();
      delete idbfs.dbs[name];
    }
  }

  async function restoreReport(module, path, prepare) {
    const fs = module.FS;
    module.reportPath = path;
    try {
      fs.mkdir(KEEP_FOLDER);
      fs.mount(fs.filesystems.IDBFS, {}, KEEP_FOLDER);
      await syncKeep(fs, true);
    } catch (e) {
      console.error('the browser storage cannot be read', e);
      return;
    }
    const bytes = readFile(fs, KEEP_FILE);
    if (bytes) {
      fs.writeFile(path, bytes);
      state.reportKept = bytes.length;
    }
    if (prepare) prepare(fs, path.slice(0, path.lastIndexOf('/')));
  }

  function storedReport() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(KEEP_DB);
      } catch (e) {
        resolve(null);
        return;
      }
      // No database yet: nothing was kept (and none is made here).
      request.onupgradeneeded = (event) => event.target.transaction.abort();
      request.onerror = (event) => {
        event.preventDefault();
        resolve(null);
      };
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          resolve(null);
          return;
        }
        const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(KEEP_FILE);
        get.onsuccess = () => {
          db.close();
          const entry = get.result;
          resolve(entry && entry.contents ? new Uint8Array(entry.contents) : null);
        };
        get.onerror = () => {
          db.close();
          resolve(null);
        };
      };
    });
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // ---- Screen copies and printing ---------------------------------------------

  function nextScreenCopyNumber() {
    let number = 1;
    try {
      number = Number(localStorage.getItem('pop.screenCopy') || '0') + 1;
      localStorage.setItem('pop.screenCopy', String(number));
    } catch (e) {
      number = state.screenCopies + 1;
    }
    return number;
  }

  // The name of screen copy NN (ecranNN.png), as the program names its copies:
  // asked of the last module that started (also while the next one loads).
  function screenCopyName(number) {
    const { module, at } = namer;
    const length = module._pop_web_screen_copy_name(number, at, 48);
    return new TextDecoder().decode(module.HEAPU8.subarray(at, at + length));
  }

  // Downloads a picture (RGBA, at its own size) as ecranNN.png; returns NN.
  function downloadPicture(rgba, width, height) {
    const copy = document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    copy.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height),
                                       0, 0);
    const number = nextScreenCopyNumber();
    const name = screenCopyName(number);
    state.screenCopies += 1;
    copy.toBlob((blob) => {
      if (blob) download(blob, name);
    }, 'image/png');
    return number;
  }

  // The picture shown, without the cursor.
  function screenCopy() {
    if (frame.width === 0) {
      say('Pas de copie d\'écran : aucun programme n\'a encore rien affiché.');
      return 0;
    }
    return downloadPicture(frame.rgba, frame.width, frame.height);
  }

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
  let printWindows = [];     // the windows of the print frames made, the last ones

  // Opens the print dialogue on a text (the report).
  function printText(text) {
    state.prints += 1;
    const old = $('print-frame');
    if (old) old.remove();
    const frameElement = document.createElement('iframe');
    frameElement.id = 'print-frame';
    frameElement.setAttribute('aria-hidden', 'true');
    frameElement.setAttribute('tabindex', '-1');
    frameElement.setAttribute('sandbox', 'allow-scripts allow-modals');
    const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    // The line break after <pre> is dropped by the browser, not the text's own.
    frameElement.srcdoc = '<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">' +
        '<title>fichout.dat</title><style>pre{font:10pt monospace}</style></head>' +
        '<body><pre>\n' + escaped + '</pre><script>' + PRINT_FRAME_SCRIPT + '</scr' +
        'ipt></body></html>';
    document.body.append(frameElement);
    printWindows = [...printWindows.slice(-3), frameElement.contentWindow];
  }

  window.addEventListener('message', (event) => {
    if (!printWindows.includes(event.source) || typeof event.data !== 'object' || !event.data) return;
    const { popPrinting, popKey, popPrinted, popFocus, popSynced } = event.data;
    if (typeof popPrinting === 'string') {
      state.printDialogues += 1;
      state.printedText = popPrinting;
    }
    if (popFocus) frameKeysMayCome = true;
    if (popKey) {
      onKeyDown({ ...popKey, fromPage: true, fromFrame: true,
                  preventDefault() {}, stopPropagation() {} });
      frameKeysMayCome = true;
      canvas.focus();
    }
    // The page takes the keys again once the dialogue is closed.
    if (popPrinted && printFrameFocused()) {
      frameKeysMayCome = true;
      canvas.focus();
    }
    if (typeof popSynced === 'number') releaseHeldKeys(popSynced);
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  // ---- Keys -----------------------------------------------------------------

  const encoder = new TextEncoder();

  // The key codes of one key-down, through the program's own key table:
  // an array of codes, or 'fullscreen' / 'copy'.
  function translateKey(event) {
    const module = instance;
    if (!module || !scratch) return [];
    const name = encoder.encode(event.key).subarray(0, 40);
    module.HEAPU8.set(name, scratch);
    module.HEAPU8[scratch + name.length] = 0;
    const count = module._pop_web_translate_key(scratch, event.ctrlKey ? 1 : 0,
                                                event.altKey ? 1 : 0, scratch + 48);
    if (count === -1) return 'fullscreen';
    if (count === -2) return 'copy';
    return Array.from(module.HEAPU8.subarray(scratch + 48, scratch + 48 + count));
  }

  // The program has the keys while the screen has the focus (or nothing has:
  // the page's body). The page's buttons and fields keep theirs, and Shift+Tab
  // leaves the screen for them, so that the keyboard is never caught.
  function keysForProgram(event) {
    if (event.fromPage) return true;
    // The print frame hands on the keys typed in it; one that reaches the
    // page while the frame still has the focus is the program's too.
    const active = document.activeElement;
    if (active && active !== canvas && active !== document.body &&
        active !== document.documentElement && active.id !== 'print-frame') {
      return false;
    }
    return !(event.key === 'Tab' && event.shiftKey);
  }

  // Keys typed on the page while a key handed on by the print frame may still
  // be on its way wait for the frame's answer (or a second, should the frame
  // be held by an open dialogue), then go to the program with the frame's
  // keys that came meanwhile in the order they were typed.
  let frameKeysMayCome = false;  // the print frame has had the focus since its last answer
  let heldKeys = null;           // [{ codes, at }] while waiting for its answer
  let syncNumber = 0;
  let syncTimer = null;

  function printFrameWindow() {
    const frameElement = $('print-frame');
    return frameElement ? frameElement.contentWindow : null;
  }

  // Whether the print frame has the focus (the keys typed go to it).
  function printFrameFocused() {
    return document.activeElement !== null && document.activeElement.id === 'print-frame';
  }

  function holdKeys(codes, at) {
    if (!heldKeys) {
      heldKeys = [];
      const number = ++syncNumber;
      frameKeysMayCome = printFrameFocused();
      printFrameWindow().postMessage({ popSync: number }, '*');
      syncTimer = setTimeout(() => releaseHeldKeys(number), 1000);
    }
    heldKeys.push({ codes, at });
  }

  function releaseHeldKeys(number) {
    if (number !== syncNumber || !heldKeys) return;
    clearTimeout(syncTimer);
    const keys = heldKeys;
    heldKeys = null;
    keys.sort((a, b) => a.at - b.at);  // stable: keys of the same time stay as they came
    enqueue(keys.flatMap(({ codes }) => codes));
  }

  // Puts key codes and pointer events at the end of the queue, for the
  // program, and ends its wait for them.
  function enqueue(items) {
    keyQueue.push(...items);
    if (wakeProgram) wakeProgram();
  }

  // Queues the codes of a key typed at `at` (ms since the epoch).
  function queueKey(codes, at, fromFrame) {
    if (heldKeys || (!fromFrame && frameKeysMayCome && printFrameWindow())) {
      holdKeys(codes, at);
      return;
    }
    enqueue(codes);
  }

  function onKeyDown(event) {
    if (!state.running || !instance) return;
    if (!keysForProgram(event)) return;
    if (!event.fromFrame && printFrameFocused()) {
      frameKeysMayCome = true;
    }
    // Composition (dead keys, input methods) ends in a key-down that carries
    // the character made; the browser's own shortcuts (Cmd) stay the browser's.
    if (event.isComposing || event.metaKey) return;
    if (event.key === 'Dead' || event.key === 'Process' || event.key === 'Unidentified') return;
    const meaning = translateKey(event);
    if (meaning === 'fullscreen') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (meaning === 'copy') {
      event.preventDefault();
      screenCopy();
      return;
    }
    if (meaning.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const at = typeof event.at === 'number' ? event.at
        : performance.timeOrigin + (typeof event.timeStamp === 'number' ? event.timeStamp : performance.now());
    queueKey(meaning, at, event.fromFrame === true);
  }

  window.addEventListener('keydown', onKeyDown, true);

  // The page's own keys (a touch screen): each sends its KeyboardEvent.key
  // value through the same path as the keyboard. Pressing one leaves the
  // focus on the screen.
  function pressPageKey(key) {
    onKeyDown({ key, ctrlKey: false, altKey: false, metaKey: false, shiftKey: false,
                isComposing: false, fromPage: true, preventDefault() {}, stopPropagation() {} });
  }

  for (const button of keysBar.querySelectorAll('button[data-key]')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      pressPageKey(button.dataset.key);
      if (state.running) canvas.focus();
    });
  }

  function showKeys(shown) {
    keysBar.hidden = !shown;
    keysToggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
  }
  // Shown at first on a touch screen; the choice is remembered.
  const keysChoice = remembered('pop.keys');
  const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
  showKeys(keysChoice === null ? touchScreen : keysChoice === 'shown');
  keysToggle.addEventListener('click', () => {
    showKeys(keysBar.hidden);
    remember('pop.keys', keysBar.hidden ? 'hidden' : 'shown');
    if (state.running) canvas.focus();
  });

  // ---- The pointer in the list menus --------------------------------------------

  // A click or tap on the screen and the wheel, as the program's pointer
  // events: the pixel of the picture under the pointer, through the canvas's
  // layout, and the wheel's notches (positive towards the user). Queued only
  // while the program listens (a list menu is open), in order with the keys.
  function picturePixel(event) {
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return null;
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return null;
    return { x, y };
  }

  function queuePointer(item) {
    if (heldKeys) {
      holdKeys([item], performance.timeOrigin + performance.now());
      return;
    }
    enqueue([item]);
  }

  // Pointer events that reach a key read or a poll of the keyboard were made
  // while nobody listened: they are dropped, as in the window.
  function dropPointerEvents() {
    while (keyQueue.length > 0 && typeof keyQueue[0] !== 'number') keyQueue.shift();
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (state.running) canvas.focus();
    if (!state.running || !state.listening || !event.isPrimary || event.button !== 0) return;
    const at = picturePixel(event);
    if (!at) return;
    event.preventDefault();
    queuePointer({ pointer: true, x: at.x, y: at.y });
  });

  let wheelRest = 0;  // the part of a notch turned and not yet sent
  canvas.addEventListener('wheel', (event) => {
    if (!state.running || !state.listening) return;
    event.preventDefault();
    // A notch: 100 pixels in Chromium and Firefox, 3 lines, or a page.
    const perNotch = event.deltaMode === 1 ? 3 : event.deltaMode === 2 ? 1 : 100;
    wheelRest += event.deltaY / perNotch;
    const steps = wheelRest > 0 ? Math.floor(wheelRest) : Math.ceil(wheelRest);
    if (steps === 0) return;
    wheelRest -= steps;
    queuePointer({ pointer: true, wheel: true, steps });
  }, { passive: false });

  // ---- Waits ----------------------------------------------------------------

  // A message to itself comes back as soon as the browser has run what is
  // pending, without the 4 ms a chain of timers is held to.
  const soonChannel = new MessageChannel();
  const soonCallbacks = [];
  soonChannel.port1.onmessage = () => soonCallbacks.shift()();
  function soon(callback) {
    soonCallbacks.push(callback);
    soonChannel.port2.postMessage(0);
  }

  // Resolves after `milliseconds`, to the millisecond: a timer for the most of
  // a long wait, then messages until the time has come.
  function sleep(milliseconds) {
    const deadline = performance.now() + milliseconds;
    return new Promise((resolve) => {
      const check = () => {
        const left = deadline - performance.now();
        if (left <= 0) {
          resolve();
        } else if (left > 8) {
          setTimeout(check, left - 4);
        } else {
          soon(check);
        }
      };
      if (milliseconds > 8) {
        setTimeout(check, milliseconds - 4);
      } else {
        soon(check);
      }
    });
  }

  // ---- What the program calls (Module.page) ------------------------------------

  function pageFor(program, prepare) {
    let firstFrame = true;
    return {
      present(view, width, height, cursorShown, x, y, cursorWidth, cursorHeight, rgb) {
        if (firstFrame) {
          // For timing the start: from the page's load to the first picture.
          performance.mark('pop-first-frame');
          firstFrame = false;
        }
        frame = { width, height, rgba: new Uint8ClampedArray(view) };
        cursor = cursorShown
            ? { x, y, width: cursorWidth, height: cursorHeight,
                colour: '#' + (rgb >>> 0).toString(16).padStart(6, '0') }
            : null;
        cursorOn = true;
        draw();
      },
      takeKey() {
        dropPointerEvents();
        if (keyQueue.length === 0) return -1;
        state.keyReads += 1;
        return keyQueue.shift();
      },
      keyWaiting() {
        state.polls += 1;
        dropPointerEvents();
        return keyQueue.length > 0;
      },
      keyQueued() {
        return keyQueue.length > 0 && typeof keyQueue[0] === 'number';
      },
      takePointer() {
        if (keyQueue.length === 0 || typeof keyQueue[0] === 'number') return null;
        state.pointerReads += 1;
        return keyQueue.shift();
      },
      listen(listening) {
        state.listening = listening;
        if (!listening) wheelRest = 0;
      },
      sleep,
      waitForKey(milliseconds) {
        return new Promise((resolve) => {
          if (keyQueue.length > 0) {
            resolve();
            return;
          }
          const done = () => {
            clearTimeout(timer);
            wakeProgram = null;
            state.waiting = false;
            resolve();
          };
          const timer = setTimeout(done, milliseconds);
          wakeProgram = done;
          state.waiting = true;
        });
      },
      restoreReport(path) {
        return restoreReport(instance, path, prepare);
      },
      keepReport(path) {
        keepReport(instance, path);
      },
      print(text) {
        printText(text);
      },
      screenCopy(view, width, height) {
        return downloadPicture(view, width, height);
      },
      ended(status) {
        finish(program, status, null);
      },
    };
  }

  // What a program's exit status means, in plain words.
  const FILE_ERRORS = {
    2: 'un fichier de données est introuvable',
    3: 'un dossier de données est introuvable',
    5: 'un fichier ne peut pas être lu ou écrit (accès refusé)',
    100: 'un fichier de données s\'arrête avant la fin de ce qu\'il doit contenir',
    101: 'le rapport fichout.dat n\'a pas pu être écrit (le stockage du navigateur est peut-être plein)',
    103: 'un fichier n\'était pas ouvert',
    106: 'un fichier de données contient autre chose qu\'un nombre là où il en faut un',
  };

  // The file behind each place a file error is reported from.
  const FILE_OF = {
    ReadCatalogue: 'codonufr.dat',
    LoadCountryData: 'poponu90.dat',
    ClosePopulationFile: 'poponu90.dat',
    ComputeMortalitySchedule: 'mlt100.f ou mlt100.m',
    ReadReferencePyramids: 'popref.csv',
    ReadUnAssumptions: 'hyponu.csv',
    WriteReportBlock: 'fichout.dat',
    CloseReport: 'fichout.dat',
  };

  // The technical lines of an end: what the program wrote on its error
  // output, the file when no line names one, the exit status.
  function technicalLines(status) {
    const lines = [...errorLines];
    const place = /^Runtime error \d+ at (\w+)\./.exec(errorLines.at(-1) || '');
    const file = place && FILE_OF[place[1]];
    if (file && !file.split(' ou ').some((name) => lines.some((line) => line.includes(name)))) {
      lines.unshift('Fichier : ' + file);
    }
    lines.push('Code de sortie : ' + status + '.');
    return lines.join('\n');
  }

  function finish(program, status, failure) {
    if (!state.running) return;
    state.waiting = false;
    state.listening = false;
    wakeProgram = null;
    cursor = null;
    draw();
    setRunning(false);
    releaseRun();
    state.exitStatus = status;
    if (failure) {
      say(program + ' s\'est arrêté sur une erreur interne.', null, failure);
      return;
    }
    const technical = technicalLines(status);
    if (status === 0) {
      say(program + ' est terminé normalement ; sa dernière image reste affichée.');
    } else if (status === 1 && errorLines.length === 0) {
      say(program + ' s\'est arrêté : l\'écran graphique n\'a pas pu être ouvert.', null, technical);
    } else if (status === 2 && errorLines.length > 0 && !/^Runtime error/.test(errorLines.at(-1))) {
      // A refused option: the program's own line says it.
      say(program + ' n\'a pas pu démarrer : ' + errorLines.join(' '), null, technical);
    } else {
      const plain = FILE_ERRORS[status] || 'une erreur de fichier (n° ' + status + ')';
      say(program + ' s\'est arrêté : ' + plain + '.', 'Erreur de fichier.', technical);
    }
  }

  // ---- One program at a time in this browser ------------------------------------

  // Two tabs would write the same kept report: a start takes the browser's
  // lock (Web Locks), or, where there is none (some file:// pages), asks the
  // other tabs over a BroadcastChannel whether one runs.
  const RUN_LOCK = 'populokinetoscope-run';
  let releaseRun = () => {};
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(RUN_LOCK) : null;
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data === 'who-runs' && state.running) channel.postMessage('running');
    };
  }

  function takeRun() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve) => {
        navigator.locks.request(RUN_LOCK, { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          return new Promise((release) => {
            releaseRun = () => {
              releaseRun = () => {};
              release();
            };
            resolve(true);
          });
        }).catch(() => resolve(askOtherTabs()));
      });
    }
    return askOtherTabs();
  }

  function askOtherTabs() {
    if (!channel) return Promise.resolve(true);
    return new Promise((resolve) => {
      const listener = (event) => {
        if (event.data !== 'running') return;
        channel.removeEventListener('message', listener);
        clearTimeout(timer);
        resolve(false);
      };
      const timer = setTimeout(() => {
        channel.removeEventListener('message', listener);
        resolve(true);
      }, 200);
      channel.addEventListener('message', listener);
      channel.postMessage('who-runs');
    });
  }

  // Leaving or reloading the page while a program runs asks first; the
  // report written so far is kept either way.
  window.addEventListener('beforeunload', (event) => {
    if (!state.running) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // `prepare(FS, folder)`, for tests: called with the module's file system
  // and the work folder once the data files and the stored report are in
  // place, before the program starts.
  async function start(program, prepare) {
    if (state.running) return;
    setRunning(true);
    const free = await takeRun();
    if (!free) {
      setRunning(false);
      say('Un programme tourne déjà dans un autre onglet de ce navigateur : terminez-le ' +
          '(ou fermez cet onglet-là) avant d\'en lancer un ici ; son rapport fichout.dat est gardé.');
      return;
    }
    state.program = program;
    $('intro').hidden = true;
    state.waiting = false;
    state.keyReads = 0;
    state.polls = 0;
    state.exitStatus = null;
    state.prints = 0;
    state.printDialogues = 0;
    state.printedText = '';
    state.screenCopies = 0;
    state.pointerReads = 0;
    state.listening = false;
    keyQueue = [];
    heldKeys = null;
    errorLines = [];
    cursor = null;
    say(program + ' démarre…');
    // On a narrow screen the explanations fold away from the run.
    if (help.open && getComputedStyle($('middle')).flexDirection === 'column') help.open = false;
    canvas.focus();
    const options = programOptions();
    state.arguments = options;
    const compare = options.includes('--onu');
    const unData = compare ? await unFileBytes() : null;
    const files2020 = options.includes('2020') ? await data2020Files() : null;
    // The previous run's last block is saved before this run reads the storage.
    await keepDone;
    closeStorage(instance);
    let wasm;
    try {
      wasm = await compiled;
    } catch (e) {
      setRunning(false);
      releaseRun();
      // A browser that lets a page opened from a disk read no file beside it.
      const fromDisk = location.protocol === 'file:'
          ? ' Ce navigateur ne laisse pas une page ouverte depuis le disque lire le programme posé ' +
            'à côté d\'elle : ouvrez plutôt populokinetoscope.html, la page en un seul fichier.'
          : '';
      say('Le programme n\'a pas pu être chargé.' + fromDisk, null, String(e));
      return;
    }
    const config = {
      arguments: [program, ...options],
      page: pageFor(program, (fs, folder) => {
        if (unData) {
          UN_FILES.forEach(([, name], i) => {
            if (unData[i]) fs.writeFile(folder + '/' + name, unData[i]);
          });
        }
        if (files2020) {
          fs.mkdirTree(folder + '/2020');
          DATA_2020.forEach((name, i) => {
            if (files2020[i]) fs.writeFile(folder + '/2020/' + name, files2020[i]);
          });
        }
        if (prepare) prepare(fs, folder);
      }),
      print: (line) => console.log(line),
      printErr: (line) => {
        errorLines.push(line);
        console.warn(line);
      },
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((made) => receive(made));
        return {};
      },
      onAbort(what) {
        finish(program, 1, String(what));
      },
      onRuntimeInitialized() {
        scratch = instance._malloc(64);
        namer = { module: instance, at: scratch };
        say(program + ' en cours.');
      },
    };
    instance = config;  // the module's own object once it starts
    scratch = 0;
    try {
      await createPopModule(config);
    } catch (e) {
      finish(program, 1, String(e));
    }
  }

  // ---- Buttons --------------------------------------------------------------

  startButtons.popgraph.addEventListener('click', () => start('popgraph'));
  startButtons.popprint.addEventListener('click', () => start('popprint'));
  $('intro-popgraph').addEventListener('click', () => start('popgraph'));
  $('intro-popprint').addEventListener('click', () => start('popprint'));
  restartButton.addEventListener('click', () => start(state.program));
  $('download-report').addEventListener('click', () => {
    const bytes = currentReport();
    if (bytes.length === 0) {
      say('Pas encore de fichout.dat : il est écrit à la première période d\'une projection.');
    } else {
      download(new Blob([bytes], { type: 'application/octet-stream' }), REPORT_NAME);
    }
    if (state.running) canvas.focus();
  });
  $('screen-copy').addEventListener('click', () => {
    screenCopy();
    if (state.running) canvas.focus();
  });
  $('fullscreen').addEventListener('click', () => {
    toggleFullScreen();
    if (state.running) canvas.focus();
  });
  // A click on a button must not leave the focus there, where Space or Enter
  // would press it again.
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  storedReport().then((bytes) => {
    if (!instance) storedCopy = bytes;
  });

  window.popTest = {
    state() {
      return {
        program: state.program,
        running: state.running,
        waitingForKey: state.running && state.waiting && keyQueue.length === 0 && !heldKeys,
        keyReads: state.keyReads,
        polls: state.polls,
        exitStatus: state.exitStatus,
        message: state.message,
        reportKept: state.reportKept,
        keeping: state.keeping,
        prints: state.prints,
        printDialogues: state.printDialogues,
        printedText: state.printedText,
        screenCopies: state.screenCopies,
        pointerReads: state.pointerReads,
        listening: state.running && state.listening,
        arguments: [...state.arguments],
      };
    },
    frame() {
      return { width: frame.width, height: frame.height, rgba: new Uint8ClampedArray(frame.rgba) };
    },
    report: currentReport,
    storedReport,
    start,
  };

  // index.html?program=popgraph starts a program at once.
  const asked = new URLSearchParams(location.search).get('program');
  if (asked === 'popgraph' || asked === 'popprint') start(asked);
})();
