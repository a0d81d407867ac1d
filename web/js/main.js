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
//                       anyKey: bool          the program waits for any key,
//                       arguments: string[]   the options the program was started with (the
//                                             page's choices; the table's --csv is added apart),
//                       tableKept: number     bytes of the table last confirmed in storage,
//                       screenText: string    the screen's text last given to #screen-text }
//   frame()        -> { width, height, rgba: Uint8ClampedArray }  the picture the program shows,
//                     at its own size (640 x 400 text, 640 x 480 or 320 x 200 graphics),
//                     without the blinking cursor, colours as on the desktop
//   report()       -> Uint8Array  the current fichout.dat (the stored one until a program
//                     writes; empty when there is none)
//   storedReport() -> Promise<Uint8Array | null>  fichout.dat as kept in IndexedDB
//   table()        -> Uint8Array  the current table of periods (tableau.csv, as report())
//   storedTable()  -> Promise<Uint8Array | null>  the table as kept in IndexedDB
//   start(program, prepare?) -> Promise  starts a program as its button does; prepare(FS, folder),
//                     if given, runs with the module's file system once the data files and the
//                     stored report are in the work folder, before the program starts (to take a
//                     data file away and see the file error, for example)
// performance.mark('pop-first-frame') is set when a start's first picture is drawn.
// The counters start again at every program start; the report stays.

import { textFromCp437 } from './cp437.js';
import { baseFolder, compileModule, createEntryFiles, dataSetFiles, dataSets, unFileBytes,
         unFiles } from './data_files.js';
import { isSingleFile } from './inline_data.js';
import { createInput } from './input.js';
import { fitKeys, setUpKeyBar, showLanguageKeys } from './key_bar.js';
import { createMenuButtons } from './menu_buttons.js';
import { applyPageLanguage } from './page_language.js';
import { createNetworkLog, networkEndMessage, noNetworkText, registerWorker } from './offline.js';
import { createPrinter } from './printing.js';
import { createProgress, progressView } from './progress.js';
import { createScreenReader } from './reader.js';
import { createRunLock, RUN_LOCK } from './run_lock.js';
import { inputCounts, keyScript, reportHeader, scenarioFragment, scenarioOfFragment,
         scenarioOfKeyScript } from './scenario.js';
import { createScreen, followFullScreen, toggleFullScreen as toggleFullScreenOf } from './screen.js';
import { endMessage, say } from './status.js';
import { closeStorage, createReportKeeper, download, readFile, remember, remembered, REPORT_NAME,
         storedReport, storedTable, TABLE_NAME } from './storage.js';
import { makeWorkbook, WORKBOOK_NAME, workbookModuleSource } from './workbook.js';
import { text } from './texts.js';
import { sleep } from './waits.js';

// Every program writes the table of its periods (--csv) in the work folder.
const WORK_FOLDER = '/pop';
const TABLE_PATH = WORK_FOLDER + '/' + TABLE_NAME;
const TABLE_OPTIONS = ['--csv', TABLE_PATH];
// Where the workbook module is at hand, the programs also write the record of
// their workbook (--xlsx: in the browser the record as text, which the
// workbook module turns into the workbook), written whole when each
// projection ends and when the program ends.
const WORKBOOK_PATH = WORK_FOLDER + '/' + WORKBOOK_NAME;
const WORKBOOK_OPTIONS = workbookModuleSource() ? ['--xlsx', WORKBOOK_PATH] : [];

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const stage = $('stage');
const startButtons = { popgraph: $('start-popgraph'), popprint: $('start-popprint') };
// Read when a program starts: --onu, --base 2020, --langue en. The last two
// are remembered between visits.
const compareBox = $('compare-onu');
const baseSelect = $('base');
const englishBox = $('langue-en');
const statusOut = $('status');
const restartButton = $('restart');
const help = $('help');
const keysBar = $('keys');

const state = {
  program: null, running: false, waiting: false, keyReads: 0, polls: 0, exitStatus: null,
  message: statusOut.textContent, reportKept: 0, keeping: false, prints: 0, printDialogues: 0,
  printedText: '', screenCopies: 0, pointerReads: 0, listening: false, arguments: [],
  storageRefused: false, tableKept: 0,
};

const page = {
  instance: null,     // the module of the program running, or that ran last
  errorLines: [],     // what the program wrote on its error output
  storedCopy: null,   // the stored report read at page load
  storedTable: null,  // the stored table read at page load
  namer: null,        // { module, at }: the last started module and its scratch bytes
  loaded: null,       // the scenario of a link or a key script opened, until a start
  reportWritten: false,  // the run has written a report block
};

const language = () => (englishBox.checked ? 'en' : 'fr');

// `told(language)` gives the message (a string, or { text, errorText, technical }); it is
// told again in the other language when the language changes.
let lastTold = null;
function tell(told) {
  lastTold = told;
  const message = told(language());
  state.message = say(statusOut, language(), typeof message === 'string' ? { text: message } : message);
}

// The page in the remembered language from the start, in the other at once
// when the box changes.
englishBox.checked = remembered('pop.langue') === 'en';
applyPageLanguage(document, language());
tell((l) => text(l, 'choose'));


// ---- Downloads: the module, the data files, the worker (network) ------------

const singleFile = isSingleFile();
const progress = createProgress(progressView($('progress')), language);
const network = createNetworkLog();
function missed(path) {
  network.missed(path);
  tell((l) => noNetworkText(l, network.missing()));
}
// The build's data files: the base years' folders, the UN's files.
const dataTable = dataSets();
const entryFiles = createEntryFiles({ table: dataTable, singleFile, progress, noNetwork: missed });
// The start buttons wait, disabled, until the module is compiled (or could
// not be had: a start then says why).
const startControls = [...Object.values(startButtons), $('intro-popgraph'), $('intro-popprint')];
let moduleReady = false;
let compiled = compileModule(document, progress);
compiled.catch(() => {}).finally(() => {
  moduleReady = true;
  for (const button of startControls) button.removeAttribute('aria-busy');
  setRunning(state.running);
  progress.ready();
});
registerWorker({ singleFile, after: compiled });
const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
const screen = createScreen(canvas, stage, { reducedMotion: () => reducedMotion.matches });
const printer = createPrinter();
const keeper = createReportKeeper(state);
const runLock = createRunLock({
  locks: navigator.locks || null,
  channel: typeof BroadcastChannel === 'function' ? new BroadcastChannel(RUN_LOCK) : null,
});
const input = createInput({
  state, canvas, printer, module: () => page.instance,
  actions: {
    fullscreen: toggleFullScreen, screenCopy,
    replayEnded: () => replayEnded(), keysIgnored: () => keysIgnored(),
  },
});
const screenReader = createScreenReader($('screen-text'));
const menuButtons = createMenuButtons($('menu-items'), (x, y) => {
  if (state.running && state.listening) input.queueClick(x, y);
  canvas.focus();
});

function setRunning(running) {
  state.running = running;
  for (const button of startControls) button.disabled = running || !moduleReady;
  compareBox.disabled = running;
  baseSelect.disabled = running;
  englishBox.disabled = running;
  restartButton.hidden = running || state.program === null;
  showScenario();
}

// ---- Choices remembered between visits --------------------------------------

// The base years offered are the build's, the first the default.
baseSelect.replaceChildren(...dataTable.baseYears.map(({ year }) => new Option(year, year)));
if (dataTable.baseYears.some(({ year }) => year === remembered('pop.base'))) {
  baseSelect.value = remembered('pop.base');
}
baseSelect.addEventListener('change', () => remember('pop.base', baseSelect.value));
showLanguageKeys(keysBar, language());
englishBox.addEventListener('change', () => {
  remember('pop.langue', language());
  showLanguageKeys(keysBar, language());
  applyPageLanguage(document, language());
  tell(lastTold);
  progress.update();
});

// The program's options from the page's choices.
function programOptions() {
  const options = [];
  if (compareBox.checked) options.push('--onu');
  if (baseSelect.value !== dataTable.baseYears[0].year) options.push('--base', baseSelect.value);
  if (englishBox.checked) options.push('--langue', 'en');
  return options;
}

// ---- Files ----------------------------------------------------------------

function currentReport() {
  const running = page.instance;
  if (running && running.reportPath) {
    const bytes = readFile(running.FS, running.reportPath);
    return bytes ? new Uint8Array(bytes) : new Uint8Array(0);
  }
  return page.storedCopy ? new Uint8Array(page.storedCopy) : new Uint8Array(0);
}

// The table as written so far: the program's, or the stored one until a
// program starts.
function currentTable() {
  const running = page.instance;
  if (running && running.reportPath) {
    const bytes = readFile(running.FS, TABLE_PATH);
    return bytes ? new Uint8Array(bytes) : new Uint8Array(0);
  }
  return page.storedTable ? new Uint8Array(page.storedTable) : new Uint8Array(0);
}

// The workbook's record as the program last wrote it; null before a
// projection of this page's last start has ended.
function currentWorkbookRecord() {
  const running = page.instance;
  if (!running || !running.reportPath) return null;
  const bytes = readFile(running.FS, WORKBOOK_PATH);
  return bytes && bytes.length > 0 ? new Uint8Array(bytes) : null;
}

// A table holds a period once a line follows its header.
function tableHasRows(bytes) {
  const end = bytes.indexOf(0x0A);
  return end >= 0 && end + 1 < bytes.length;
}

// ---- Screen copies --------------------------------------------------------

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
  const { module, at } = page.namer;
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
  const frame = screen.frame();
  if (frame.width === 0) {
    tell((l) => text(l, 'noPictureYet'));
    return 0;
  }
  return downloadPicture(frame.rgba, frame.width, frame.height);
}

// Full screen holds the stage and the keys (#play).
function toggleFullScreen() {
  toggleFullScreenOf($('play'));
}

window.addEventListener('message', (event) => {
  if (!printer.isPrintWindow(event.source) || typeof event.data !== 'object' || !event.data) return;
  input.onFrameMessage(event.data);
});
window.addEventListener('keydown', input.onKeyDown, true);
setUpKeyBar(keysBar, $('toggle-keys'), {
  press: input.pressPageKey,
  afterPress: () => { if (state.running) canvas.focus(); },
});

// ---- What the program calls (Module.page) ------------------------------------

function pageFor(program, prepare) {
  let firstFrame = true;
  return {
    present(...picture) {
      if (firstFrame) {
        // For timing the start: from the page's load to the first picture.
        performance.mark('pop-first-frame');
        firstFrame = false;
      }
      screen.present(...picture);
    },
    takeKey: input.takeKey,
    keyWaiting: input.keyWaiting,
    takePointer: input.takePointer,
    listen(listening, anyKey) {
      input.listen(listening, anyKey);
      if (!listening) menuButtons.clear();
    },
    menu(items, title) {
      menuButtons.show(items, title);
    },
    // The screen's text at a wait for the user, for a screen reader.
    screenText(text) {
      screenReader.show(text);
    },
    // The UN's files of the entry chosen: its slices, fetched now (the single
    // file wrote the whole files at the start: nothing changes).
    entryFiles(entry) {
      return entryFiles(page.instance.FS, '/pop', entry);
    },
    sleep,
    waitForKey: input.waitForKey,
    async restoreReport(path) {
      const module = page.instance;
      module.reportPath = path;
      // A browser that refuses its storage still runs the program, with its
      // data files; the report then lasts as long as the page.
      state.storageRefused = !(await keeper.restore(module, path.slice(0, path.lastIndexOf('/'))));
      if (state.storageRefused) tell((l) => runningText(l, program) + text(l, 'reportNotKept'));
      if (prepare) prepare(module.FS, path.slice(0, path.lastIndexOf('/')));
    },
    keepReport(path) {
      page.reportWritten = true;
      keeper.keep(page.instance, path.slice(0, path.lastIndexOf('/')));
    },
    print(report) {
      state.prints += 1;
      printer.print(report, language());
    },
    screenCopy(view, width, height) {
      return downloadPicture(view, width, height);
    },
    ended(status) {
      finish(program, status, null);
    },
  };
}

function finish(program, status, failure) {
  if (!state.running) return;
  state.waiting = false;
  state.listening = false;
  input.stop();
  menuButtons.clear();
  screen.hideCursor();
  setRunning(false);
  runLock.release();
  state.exitStatus = status;
  const { errorLines } = page;
  const refused = state.storageRefused;
  const missing = network.missing();
  tell((l) => {
    const told = (!failure && networkEndMessage(l, missing, status, errorLines)) ||
        endMessage(l, program, status, errorLines, failure);
    return refused ? { ...told, text: told.text + text(l, 'reportNotKept') } : told;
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
// place, before the program starts. `replay`, a scenario (scenario.js), is
// answered to the program instead of the user's keys.
async function start(program, prepare, replay) {
  if (state.running) return;
  setRunning(true);
  const free = await runLock.take();
  if (!free) {
    setRunning(false);
    tell((l) => text(l, 'otherTabRuns'));
    return;
  }
  state.program = program;
  $('intro').hidden = true;
  Object.assign(state, {
    waiting: false, keyReads: 0, polls: 0, exitStatus: null, prints: 0, printDialogues: 0,
    printedText: '', screenCopies: 0, pointerReads: 0, listening: false, storageRefused: false,
  });
  input.reset(0, replay ? replay.inputs : null);
  screenReader.show('');
  page.loaded = null;
  page.reportWritten = false;
  showScenario();
  page.errorLines = [];
  network.reset();
  screen.hideCursor();
  tell((l) => text(l, 'starting', program));
  // On a narrow screen the explanations fold away from the run.
  if (help.open && getComputedStyle($('middle')).flexDirection === 'column') help.open = false;
  canvas.focus();
  const options = programOptions();
  state.arguments = options;
  // The single file's UN files, whole (the site's come by entry, later).
  const unData = options.includes('--onu') && singleFile ? await unFileBytes(dataTable) : null;
  // The data set of another base year than the first, in its folder.
  const setFolder = baseFolder(dataTable, options);
  const setFiles = setFolder ? await dataSetFiles(dataTable, setFolder, { progress, noNetwork: missed }) : null;
  // The previous run's last block is saved before this run reads the storage.
  await keeper.saved();
  closeStorage(page.instance);
  let wasm;
  try {
    wasm = await compiled;
  } catch (e) {
    setRunning(false);
    runLock.release();
    // Asked again at the next start.
    compiled = compileModule(document, progress);
    compiled.catch(() => {});
    // A browser that lets a page opened from a disk read no file beside it.
    const fromDisk = location.protocol === 'file:';
    tell((l) => ({
      text: e.network && !fromDisk ? noNetworkText(l, [e.network])
                                   : text(l, 'notLoaded') + (fromDisk ? text(l, 'notLoadedFromDisk') : ''),
      technical: String(e),
    }));
    return;
  }
  const config = {
    arguments: [program, ...options, ...TABLE_OPTIONS, ...WORKBOOK_OPTIONS],
    page: pageFor(program, (fs, folder) => {
      if (unData) {
        unFiles(dataTable).forEach(([, name], i) => {
          if (unData[i]) fs.writeFile(folder + '/' + name, unData[i]);
        });
      }
      if (setFiles) {
        fs.mkdirTree(folder + '/' + setFolder);
        setFiles.forEach(([name, bytes]) => {
          if (bytes) fs.writeFile(folder + '/' + setFolder + '/' + name, bytes);
        });
      }
      if (prepare) prepare(fs, folder);
    }),
    print: (line) => console.log(line),
    printErr: (line) => {
      page.errorLines.push(line);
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
      const scratch = page.instance._malloc(64);
      input.setScratch(scratch);
      page.namer = { module: page.instance, at: scratch };
      if (network.missing().length === 0) tell((l) => runningText(l, program));
    },
  };
  page.instance = config;  // the module's own object once it starts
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
    tell((l) => text(l, 'noReportYet'));
  } else {
    download(new Blob([bytes], { type: 'application/octet-stream' }), REPORT_NAME);
  }
  if (state.running) canvas.focus();
});
// The report as UTF-8 text with LF line ends (fichout.txt).
$('download-report-text').addEventListener('click', () => {
  const bytes = currentReport();
  if (bytes.length === 0) {
    tell((l) => text(l, 'noReportYet'));
  } else {
    download(new Blob([textFromCp437(bytes)], { type: 'text/plain;charset=utf-8' }), 'fichout.txt');
  }
  if (state.running) canvas.focus();
});
$('download-table').addEventListener('click', () => {
  const bytes = currentTable();
  if (!tableHasRows(bytes)) {
    tell((l) => text(l, 'noTableYet'));
  } else {
    download(new Blob([bytes], { type: 'text/csv;charset=utf-8' }), TABLE_NAME);
  }
  if (state.running) canvas.focus();
});
// The workbook, made from the program's record by the workbook module, loaded
// at the first press (a build of the page without that module hides the
// button).
$('download-workbook').hidden = workbookModuleSource() === null;
$('download-workbook').addEventListener('click', async () => {
  const bytes = currentWorkbookRecord();
  if (!bytes) {
    tell((l) => text(l, 'noWorkbookYet'));
  } else {
    tell((l) => text(l, 'makingWorkbook'));
    try {
      const workbook = await makeWorkbook(bytes);
      download(new Blob([workbook], {
        type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }), WORKBOOK_NAME);
    } catch (e) {
      console.error(e);
      tell((l) => text(l, 'workbookFailed', String(e.message || e)));
    }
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

// ---- Scenarios: "Rejouer", the link, the key script (scenario.js) -----------

const replayButton = $('replay');
const shareButton = $('share');
const shareField = $('share-link');
const scriptButton = $('download-script');
const openScript = $('open-script');
const summaryOut = $('scenario-summary');

// The scenario shown: a link's or a key script's opened since the last
// start, else the last run's (what the program has taken so far).
function currentScenario() {
  if (page.loaded) return page.loaded;
  if (state.program === null) return null;
  const header = page.reportWritten ? reportHeader(currentReport()) : '';
  return { program: state.program, options: [...state.arguments], header,
           inputs: input.recording() };
}

function optionWords(l, options) {
  if (!options) return [text(l, 'optionsOfPage')];
  return [options.includes('--onu') ? text(l, 'withUn') : null,
          text(l, 'baseYear', options.includes('2020') ? '2020' : '1990'),
          options.includes('en') ? text(l, 'inEnglish') : null].filter(Boolean);
}

// The scenario in plain words: the program, its options, its inputs, the
// report's country and scenario.
function summaryText(l, scenario) {
  const program = scenario.program || text(l, 'programOfPage', state.program || 'popgraph');
  return text(l, 'scenarioSummary', program, optionWords(l, scenario.options).join(', '),
              inputCounts(scenario.inputs), scenario.header);
}

// The scenario's buttons and summary: "Rejouer" and the key script after a
// run and for a scenario opened; the link also during a run.
function showScenario() {
  const scenario = currentScenario();
  replayButton.hidden = state.running || !scenario;
  shareButton.hidden = !scenario;
  scriptButton.hidden = state.running || !scenario;
  // A script is opened between runs (and the bar of a small screen is short).
  $('open-script-label').hidden = state.running;
  summaryOut.hidden = state.running || !scenario;
  if (scenario && !state.running) summaryOut.textContent = summaryText(language(), scenario);
}
englishBox.addEventListener('change', showScenario);

function runningText(l, program) {
  return text(l, 'running', program) + (input.replaying() ? text(l, 'replaying') : '');
}
function keysIgnored() {
  tell((l) => runningText(l, state.program));
}
function replayEnded() {
  tell((l) => text(l, 'replayEnded', state.program));
}

// The options of a scenario on the page's boxes (a scenario that names none
// keeps the page's), then the program with the scenario's inputs.
function replay(scenario) {
  if (state.running || !scenario) return;
  const { options } = scenario;
  if (options) {
    compareBox.checked = options.includes('--onu');
    const at = options.indexOf('--base');
    const base = at >= 0 ? options[at + 1] : dataTable.baseYears[0].year;
    if (baseSelect.value !== base) {
      baseSelect.value = base;
      baseSelect.dispatchEvent(new Event('change'));
    }
    if (englishBox.checked !== options.includes('en')) {
      englishBox.checked = options.includes('en');
      englishBox.dispatchEvent(new Event('change'));
    }
  }
  start(scenario.program || state.program || 'popgraph', undefined, scenario);
}

function offerScenario(scenario, told) {
  page.loaded = scenario;
  showScenario();
  tell((l) => text(l, told));
}

// The link of the same page (from a site or a disk) with the scenario in
// its fragment, never sent to a server.
async function shareScenario() {
  const scenario = currentScenario();
  if (!scenario) return;
  const address = new URL(location.href);
  address.search = '';
  address.hash = await scenarioFragment(scenario);
  const link = address.href;
  shareField.value = link;
  shareField.hidden = false;
  try {
    navigator.clipboard.writeText(link).catch(() => {});
  } catch (e) {
    // no clipboard here: the field holds the link
  }
  tell((l) => text(l, 'linkMade', link.length));
}

// A link opened (at load, or pasted in the same tab): its summary and
// "Rejouer"; one the page cannot read is told, and nothing starts.
async function openLink() {
  let scenario;
  try {
    scenario = await scenarioOfFragment(location.hash);
  } catch (e) {
    page.loaded = null;
    showScenario();
    tell((l) => text(l, 'linkUnreadable', e.reason, e.version));
    return;
  }
  if (scenario) offerScenario(scenario, 'linkOpened');
}

replayButton.addEventListener('click', () => replay(currentScenario()));
shareButton.addEventListener('click', () => {
  shareScenario();
  if (state.running) canvas.focus();
});
shareField.addEventListener('focus', () => shareField.select());
scriptButton.addEventListener('click', () => {
  const scenario = currentScenario();
  if (scenario) {
    const comments = [text(language(), 'scriptComment')];
    download(new Blob([keyScript(scenario, comments)], { type: 'text/plain' }),
             `scenario-${scenario.program || 'popgraph'}.keys`);
  }
  if (state.running) canvas.focus();
});
openScript.addEventListener('change', async () => {
  const file = openScript.files[0];
  if (!file || state.running) return;
  const script = await file.text();
  openScript.value = '';
  try {
    offerScenario(scenarioOfKeyScript(script), 'scriptOpened');
  } catch (e) {
    tell((l) => ({ text: text(l, 'scriptUnreadable', file.name), technical: e.message }));
  }
});
window.addEventListener('hashchange', openLink);
openLink();

const fullScreenMoves = followFullScreen($('play'), $('fullscreen'), keysBar, stage);
const relayout = () => {
  fitKeys(keysBar);
  screen.layout();
};
new ResizeObserver(() => fitKeys(keysBar)).observe($('play'));
new ResizeObserver(screen.layout).observe(stage);
window.addEventListener('resize', screen.layout);
for (const change of ['fullscreenchange', 'webkitfullscreenchange']) {
  document.addEventListener(change, () => {
    fullScreenMoves();
    relayout();
  });
}
relayout();

storedReport().then((bytes) => {
  if (!page.instance) page.storedCopy = bytes;
});
storedTable().then((bytes) => {
  if (!page.instance) page.storedTable = bytes;
});

window.popTest = {
  state() {
    return {
      program: state.program,
      running: state.running,
      waitingForKey: state.running && state.waiting && input.idle(),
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
      anyKey: state.running && input.awaitsAnyKey(),
      arguments: [...state.arguments],
      screenText: screenReader.text(),
      tableKept: state.tableKept,
    };
  },
  frame() {
    const frame = screen.frame();
    return { width: frame.width, height: frame.height, rgba: new Uint8ClampedArray(frame.rgba) };
  },
  report: currentReport,
  storedReport,
  table: currentTable,
  storedTable,
  start,
};

// index.html?program=popgraph starts a program at once.
const asked = new URLSearchParams(location.search).get('program');
if (asked === 'popgraph' || asked === 'popprint') start(asked);
