// What the user gives the program: keys (the keyboard, the page's key bar,
// the keys typed in the print frame), clicks, taps and the wheel. They wait
// in one queue, in order, until the program takes them.

import { cellOfPixel, pixelOfCell } from './scenario.js';

const encoder = new TextEncoder();

// The pixel of a picture of `width` x `height` under the point (x, y) of the
// page, through the canvas's box; null off the picture.
export function picturePixel(box, x, y, width, height) {
  if (box.width <= 0 || box.height <= 0) return null;
  const px = Math.floor((x - box.left) * width / box.width);
  const py = Math.floor((y - box.top) * height / box.height);
  if (px < 0 || py < 0 || px >= width || py >= height) return null;
  return { x: px, y: py };
}

// Whole wheel notches in `rest` notches plus a turn of `deltaY` (100 pixels
// in Chromium and Firefox, 3 lines or a page a notch): { steps, rest }.
export function wheelNotches(rest, deltaY, deltaMode) {
  const perNotch = deltaMode === 1 ? 3 : deltaMode === 2 ? 1 : 100;
  const turned = rest + deltaY / perNotch;
  const steps = turned > 0 ? Math.floor(turned) : Math.ceil(turned);
  return { steps, rest: turned - steps };
}

// Keys held while a key handed on by the print frame may still be on its way
// go to the program in the order they were typed; keys of the same time stay
// as they came.
export function inTypingOrder(held) {
  return [...held].sort((a, b) => a.at - b.at).flatMap(({ codes }) => codes);
}

// The key code Enter, sent for a tap while the program waits for any key.
const ENTER = 13;

// `state`: the page's counters; `module()`: the running module; `printer`:
// the print frame; `actions`: { fullscreen(), screenCopy() } for the keys
// that mean them, and for a replay { replayEnded(), keysIgnored() }.
export function createInput({ state, canvas, printer, module, actions }) {
  let queue = [];            // key codes typed and pointer events, not yet taken
  let wake = null;           // ends the program's wait for a key
  let scratch = 0;           // 64 bytes in the instance: a key's name, then its codes
  let wheelRest = 0;         // the part of a notch turned and not yet sent
  let anyKey = false;        // the program waits for any key

  // Every input the program takes in a run is recorded (a scenario's inputs,
  // scenario.js), with the key-waiting tests that answered "nothing" before
  // it: a key typed during a projection is taken at one of those tests, and
  // a replay must offer it at the same one.
  let recorded = [];
  let emptyPolls = 0;
  // A replay answers the program from a recording instead of the user's
  // keys: { inputs, next, polls } (polls: the tests still to answer "nothing"
  // before inputs[next]); null otherwise.
  let replaying = null;

  // Keys typed on the page while a key handed on by the print frame may still
  // be on its way wait for the frame's answer (or a second, should the frame
  // be held by an open dialogue).
  let frameKeysMayCome = false;  // the print frame has had the focus since its last answer
  let held = null;               // [{ codes, at }] while waiting for its answer
  let syncNumber = 0;
  let syncTimer = null;

  // The key codes of one key-down, through the program's own key table:
  // an array of codes, or 'fullscreen' / 'copy'.
  function translateKey(event) {
    const running = module();
    if (!running || !scratch) return [];
    const name = encoder.encode(event.key).subarray(0, 40);
    running.HEAPU8.set(name, scratch);
    running.HEAPU8[scratch + name.length] = 0;
    const count = running._pop_web_translate_key(scratch, event.ctrlKey ? 1 : 0,
                                                 event.altKey ? 1 : 0, scratch + 48);
    if (count === -1) return 'fullscreen';
    if (count === -2) return 'copy';
    return Array.from(running.HEAPU8.subarray(scratch + 48, scratch + 48 + count));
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

  // Puts key codes and pointer events at the end of the queue, for the
  // program, and ends its wait for them. During a replay the user's own
  // are not the program's.
  function enqueue(items) {
    if (replaying) {
      if (items.length > 0) actions.keysIgnored();
      return;
    }
    queue.push(...items);
    if (wake) wake();
  }

  function record(input) {
    recorded.push({ polls: emptyPolls, ...input });
    emptyPolls = 0;
  }

  // ---- The replay: what the program is answered from the recording --------

  const replayNext = () => replaying.inputs[replaying.next];
  const isPointer = (input) => input.key === undefined;

  // The next recorded input is taken: the replay ends with the last one.
  function replayTake() {
    const input = replayNext();
    replaying.next += 1;
    replaying.polls = replaying.next < replaying.inputs.length ? replayNext().polls : 0;
    if (replaying.next >= replaying.inputs.length) {
      replaying = null;
      actions.replayEnded();
    }
    return input;
  }

  // A key read (it never waits on tests): pointer events in front of the key
  // are dropped, as from the queue.
  function replayKey() {
    while (replaying && isPointer(replayNext())) replayTake();
    if (!replaying) return -1;
    const { key } = replayTake();
    record({ key });
    return key;
  }

  // One key-waiting test: "nothing" until the recorded number of tests has
  // passed, then the key (a pointer event there would have been dropped).
  function replayKeyWaiting() {
    if (replaying.polls > 0) {
      replaying.polls -= 1;
      return false;
    }
    while (replaying && isPointer(replayNext())) replayTake();
    if (!replaying) return queue.length > 0;
    return true;
  }

  function replayPointer() {
    if (isPointer(replayNext()) === false) return null;
    const input = replayTake();
    record(input.click ? { click: input.click } : { wheel: input.wheel });
    if (input.wheel !== undefined) return { pointer: true, wheel: true, steps: input.wheel };
    const { x, y } = pixelOfCell(input.click.column, input.click.row, canvas.height);
    return { pointer: true, x, y };
  }

  function hold(codes, at) {
    if (!held) {
      held = [];
      const number = ++syncNumber;
      frameKeysMayCome = printer.frameFocused();
      printer.frameWindow().postMessage({ popSync: number }, '*');
      syncTimer = setTimeout(() => releaseHeld(number), 1000);
    }
    held.push({ codes, at });
  }

  function releaseHeld(number) {
    if (number !== syncNumber || !held) return;
    clearTimeout(syncTimer);
    const keys = held;
    held = null;
    enqueue(inTypingOrder(keys));
  }

  // Queues the codes of a key typed at `at` (ms since the epoch).
  function queueKey(codes, at, fromFrame) {
    if (held || (!fromFrame && frameKeysMayCome && printer.frameWindow())) {
      hold(codes, at);
      return;
    }
    enqueue(codes);
  }

  function onKeyDown(event) {
    if (!state.running || !module()) return;
    if (!keysForProgram(event)) return;
    if (!event.fromFrame && printer.frameFocused()) frameKeysMayCome = true;
    // Composition (dead keys, input methods) ends in a key-down that carries
    // the character made; the browser's own shortcuts (Cmd) stay the browser's.
    if (event.isComposing || event.metaKey) return;
    if (event.key === 'Dead' || event.key === 'Process' || event.key === 'Unidentified') return;
    const meaning = translateKey(event);
    if (meaning === 'fullscreen') {
      event.preventDefault();
      actions.fullscreen();
      return;
    }
    if (meaning === 'copy') {
      event.preventDefault();
      actions.screenCopy();
      return;
    }
    if (meaning.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const at = typeof event.at === 'number' ? event.at
        : performance.timeOrigin +
          (typeof event.timeStamp === 'number' ? event.timeStamp : performance.now());
    queueKey(meaning, at, event.fromFrame === true);
  }

  // A key of the page's own (a touch screen): its KeyboardEvent.key value
  // goes through the same path as the keyboard's.
  function pressPageKey(key) {
    onKeyDown({ key, ctrlKey: false, altKey: false, metaKey: false, shiftKey: false,
                isComposing: false, fromPage: true, preventDefault() {}, stopPropagation() {} });
  }

  function queuePointer(item) {
    if (held) {
      hold([item], performance.timeOrigin + performance.now());
      return;
    }
    enqueue([item]);
  }

  // A click or tap at a picture pixel, as a list menu's row is chosen.
  function queueClick(x, y) {
    queuePointer({ pointer: true, x, y });
  }

  // Pointer events that reach a key read or a poll of the keyboard were made
  // while nobody listened: they are dropped, as in the window.
  function dropPointerEvents() {
    while (queue.length > 0 && typeof queue[0] !== 'number') queue.shift();
  }

  // What the print frame posts: what it prints, the keys typed in it, its
  // focus, and its answer to a wait for the keys it had.
  function onFrameMessage(data) {
    const { popPrinting, popKey, popPrinted, popFocus, popSynced } = data;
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
    if (popPrinted && printer.frameFocused()) {
      frameKeysMayCome = true;
      canvas.focus();
    }
    if (typeof popSynced === 'number') releaseHeld(popSynced);
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (state.running) canvas.focus();
    if (!state.running || !event.isPrimary || event.button !== 0) return;
    // A tap or a click where any key is awaited is Enter (an interactive
    // whiteboard may send either); in a list menu, the pixel under it.
    if (anyKey && !state.listening) {
      event.preventDefault();
      queueKey([ENTER], performance.timeOrigin + event.timeStamp, false);
      return;
    }
    if (!state.listening) return;
    const at = picturePixel(canvas.getBoundingClientRect(), event.clientX, event.clientY,
                            canvas.width, canvas.height);
    if (!at) return;
    event.preventDefault();
    queueClick(at.x, at.y);
  });

  canvas.addEventListener('wheel', (event) => {
    if (!state.running || !state.listening) return;
    event.preventDefault();
    const turned = wheelNotches(wheelRest, event.deltaY, event.deltaMode);
    wheelRest = turned.rest;
    if (turned.steps === 0) return;
    queuePointer({ pointer: true, wheel: true, steps: turned.steps });
  }, { passive: false });

  return {
    onKeyDown,
    pressPageKey,
    onFrameMessage,
    queueClick,
    // A new instance: an empty queue, its scratch bytes, a new recording;
    // `replay` (a scenario's inputs), when given, is answered instead of the
    // user's keys.
    reset(scratchBytes, replay) {
      queue = [];
      held = null;
      wake = null;
      anyKey = false;
      scratch = scratchBytes;
      recorded = [];
      emptyPolls = 0;
      replaying = replay && replay.length > 0
        ? { inputs: replay, next: 0, polls: replay[0].polls } : null;
    },
    // What the program has taken so far this run (a copy).
    recording: () => recorded.map((input) => ({ ...input })),
    replaying: () => replaying !== null,
    setScratch(bytes) {
      scratch = bytes;
    },
    // What the program calls.
    takeKey() {
      if (replaying) {
        const key = replayKey();
        if (key >= 0) {
          state.keyReads += 1;
          return key;
        }
      }
      dropPointerEvents();
      if (queue.length === 0) return -1;
      state.keyReads += 1;
      const key = queue.shift();
      record({ key });
      return key;
    },
    keyWaiting() {
      state.polls += 1;
      let waiting;
      if (replaying) {
        waiting = replayKeyWaiting();
      } else {
        dropPointerEvents();
        waiting = queue.length > 0;
      }
      if (!waiting) emptyPolls += 1;
      return waiting;
    },
    takePointer() {
      if (replaying) {
        const item = replayPointer();
        if (item) state.pointerReads += 1;
        return item;
      }
      if (queue.length === 0 || typeof queue[0] === 'number') return null;
      state.pointerReads += 1;
      const item = queue.shift();
      if (item.wheel) {
        record({ wheel: item.steps });
      } else {
        // A click off the console's cells is dropped by the program: the
        // recording has only the cells.
        const cell = cellOfPixel(item.x, item.y, canvas.width, canvas.height);
        if (cell) record({ click: cell });
      }
      return item;
    },
    listen(listening, anyKeyAwaited) {
      state.listening = listening;
      anyKey = anyKeyAwaited === true;
      if (!listening) wheelRest = 0;
    },
    waitForKey(milliseconds) {
      return new Promise((resolve) => {
        // A replay's next input is typed at once, but the page may draw.
        if (replaying) {
          setTimeout(resolve, 0);
          return;
        }
        if (queue.length > 0) {
          resolve();
          return;
        }
        const done = () => {
          clearTimeout(timer);
          wake = null;
          state.waiting = false;
          resolve();
        };
        const timer = setTimeout(done, milliseconds);
        wake = done;
        state.waiting = true;
      });
    },
    stop() {
      wake = null;
      anyKey = false;
      replaying = null;
    },
    // The program waits for a key and none is queued or held.
    idle: () => queue.length === 0 && !held && !replaying,
    awaitsAnyKey: () => anyKey,
  };
}
