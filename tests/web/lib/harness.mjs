// What the browser tests share: the headless browser, the page of the two
// programs, keys typed as a user types them, and the same keys replayed on
// the desktop build by popscript.
//
// The environment tells where things are (scripts/web_test.sh sets it):
//   POP_WEB_URL     the served site, e.g. http://127.0.0.1:8123/
//   POPSCRIPT       the desktop build's popscript
//   POP_ASSETS_DIR  the data files
//   POP_WEB_OUT     where screenshots and the desktop runs are kept
//   CHROMIUM        the browser (scripts/web_test.sh finds it on PATH)

import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { decodePng, pictureDifference } from './png.mjs';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (run the tests through scripts/web_test.sh)`);
  return value;
}

export const siteUrl = () => required('POP_WEB_URL');
export const outDir = () => {
  const dir = process.env.POP_WEB_OUT || join(tmpdir(), 'pop-web-test');
  mkdirSync(dir, { recursive: true });
  return dir;
};

const DATA_FILES = ['codonufr.dat', 'codonuen.dat', 'poponu90.dat', 'mlt100.f', 'mlt100.m'];

// The shared key scripts of tests/keys/ (the C++ tests and the X server stage
// read them too): the keys of PROGRAM/NAME.keys for each name, joined, without
// their comments and line ends.
export function sharedKeys(program, ...names) {
  return names.map((name) => readFileSync(new URL(`../../keys/${program}/${name}.keys`, import.meta.url), 'utf8')
    .split('\n').filter((line) => line !== '' && !line.startsWith('#')).join('')).join('');
}

// The machine's network is closed: the browser's own background traffic is
// turned off, or its refused connections pile up.
export async function launchBrowser() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--disable-gpu'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
}

// ---- key scripts ------------------------------------------------------------
//
// One key script drives both builds, in popscript's syntax. In the browser a
// character is typed with its key, a named key is pressed, and the two
// directives mean:
//   <Polls N>    wait until the program has read every key typed so far and
//                waits for the next one, then type on (popscript: the keys
//                that follow are not seen by the run's key tests);
//   <Snap NAME>  the same wait, then the page's frame must equal popscript's
//                NAME.png, taken at the same key read.

const NAMED = {
  Enter: { key: 'Enter', codes: 1 },
  Esc: { key: 'Escape', codes: 1 },
  Backspace: { key: 'Backspace', codes: 1 },
  Tab: { key: 'Tab', codes: 1 },
  lt: { key: '<', codes: 1 },
  Home: { key: 'Home', codes: 2 },
  Up: { key: 'ArrowUp', codes: 2 },
  PgUp: { key: 'PageUp', codes: 2 },
  Left: { key: 'ArrowLeft', codes: 2 },
  Right: { key: 'ArrowRight', codes: 2 },
  End: { key: 'End', codes: 2 },
  Down: { key: 'ArrowDown', codes: 2 },
  PgDn: { key: 'PageDown', codes: 2 },
  Ins: { key: 'Insert', codes: 2 },
  Del: { key: 'Delete', codes: 2 },
};
for (let n = 1; n <= 12; ++n) NAMED[`F${n}`] = { key: `F${n}`, codes: 2 };

// Keys that a US layout has no key for arrive as a French keyboard sends them.
const FRENCH = {
  'é': { key: 'é', code: 'Digit2', keyCode: 50 },
  'è': { key: 'è', code: 'Digit7', keyCode: 55 },
  'ç': { key: 'ç', code: 'Digit9', keyCode: 57 },
  'à': { key: 'à', code: 'Digit0', keyCode: 48 },
  // The circumflex is a dead key: ^ then e.
  'ê': { dead: { key: 'Dead', code: 'BracketLeft', keyCode: 219 }, key: 'ê', code: 'KeyE', keyCode: 69 },
};

// Parses a script into items: { type: 'key', key, codes, french? },
// { type: 'settle' } or { type: 'snap', name }.
export function parseScript(text) {
  const items = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('#')) continue;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (c === '\r') continue;
      if (c !== '<') {
        items.push(FRENCH[c] ? { type: 'key', french: FRENCH[c], codes: 1 } : { type: 'key', key: c, codes: 1 });
        continue;
      }
      const end = line.indexOf('>', i);
      if (end < 0) throw new Error(`unclosed < in: ${line}`);
      const token = line.slice(i + 1, end);
      i = end;
      if (NAMED[token]) items.push({ type: 'key', ...NAMED[token] });
      else if (token.startsWith('Polls ')) items.push({ type: 'settle' });
      else if (token.startsWith('Snap ')) items.push({ type: 'snap', name: token.slice(5) });
      else throw new Error(`the browser cannot type <${token}>`);
    }
  }
  return items;
}

// ---- the desktop run ----------------------------------------------------------

// Runs popscript on the script in a fresh directory with the data files, the
// program given `options` (its command line: ['--onu'] also copies the UN's
// pyramids and assumptions; the 2020 data set is always there, for --base 2020). Returns { status, stderr, report (Buffer or null),
// snap(name) -> picture, snapText(name), file(name) -> a file the program
// left in its directory }.
export function runDesktop(program, script, name, options = []) {
  const base = mkdtempSync(join(outDir(), `${name}-desktop-`));
  const runDir = join(base, 'run');
  const snapDir = join(base, 'snaps');
  mkdirSync(runDir);
  mkdirSync(snapDir);
  const assets = required('POP_ASSETS_DIR');
  const files = options.includes('--onu') ? [...DATA_FILES, 'popref.csv', 'hyponu.csv'] : DATA_FILES;
  for (const file of files) copyFileSync(join(assets, file), join(runDir, file));
  // The data set from 2020 (--base 2020) sits in its sub-folder.
  mkdirSync(join(runDir, '2020'));
  for (const file of DATA_FILES) copyFileSync(join(assets, '2020', file), join(runDir, '2020', file));
  const scriptFile = join(base, 'keys.txt');
  writeFileSync(scriptFile, script);
  const commandLine = options.length > 0 ? ['--', ...options] : [];
  const result = spawnSync(required('POPSCRIPT'),
    [program, scriptFile, '--dir', runDir, '--snaps', snapDir, ...commandLine],
    { encoding: 'utf8', timeout: 120000 });
  const reportFile = join(runDir, 'fichout.dat');
  return {
    status: result.status,
    stderr: result.stderr,
    report: existsSync(reportFile) ? readFileSync(reportFile) : null,
    snap: (snapName) => decodePng(readFileSync(join(snapDir, `${snapName}.png`))),
    snapText: (snapName) => readFileSync(join(snapDir, `${snapName}.txt`), 'utf8'),
    file: (fileName) => readFileSync(join(runDir, fileName)),
  };
}

// ---- the page -------------------------------------------------------------------

// The site's service worker is blocked unless `options` allows it
// ({ serviceWorkers: 'allow' }): filling its cache in the background would
// compete with the test's own downloads, and requests it answers pass by
// the test's routes.
export async function newPage(browser, viewport = { width: 1280, height: 960 }, options = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, serviceWorkers: 'block',
                                             ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.problems = problems;
  return page;
}

export async function state(page) {
  return page.evaluate(() => window.popTest.state());
}

// Loads the site and waits for the test interface.
export async function openSite(page) {
  await page.goto(siteUrl());
  await page.waitForFunction(() => window.popTest !== undefined);
}

// The frame the backend hands to the canvas, at its native size.
export async function frame(page) {
  const f = await page.evaluate(() => {
    const { width, height, rgba } = window.popTest.frame();
    return { width, height, rgba: Array.from(rgba) };
  });
  return { width: f.width, height: f.height, rgba: Uint8Array.from(f.rgba) };
}

async function describe(page) {
  try {
    return JSON.stringify(await state(page));
  } catch (error) {
    return `(no state: ${error.message})`;
  }
}

// Waits until the program has read `reads` key codes and waits for another.
export async function settle(page, reads, timeout = 60000) {
  try {
    await page.waitForFunction(
      (n) => {
        const s = window.popTest.state();
        return s.waitingForKey && s.keyReads === n;
      },
      reads,
      { timeout, polling: 20 },
    );
  } catch (error) {
    throw new Error(`the program did not come to wait for key read ${reads + 1}: ${await describe(page)}`);
  }
}

// Waits until the program has ended.
export async function ended(page, timeout = 60000) {
  try {
    await page.waitForFunction(() => !window.popTest.state().running, null, { timeout, polling: 50 });
  } catch (error) {
    throw new Error(`the program did not end: ${await describe(page)}`);
  }
  return state(page);
}

// A key that a French keyboard sends, with the character the event carries.
export async function pressFrench(page, { dead, key, code, keyCode }) {
  const cdp = await page.context().newCDPSession(page);
  if (dead) {
    const { key: deadKey, code: deadCode, keyCode: deadKeyCode } = dead;
    await cdp.send('Input.dispatchKeyEvent',
      { type: 'keyDown', key: deadKey, code: deadCode, windowsVirtualKeyCode: deadKeyCode });
    await cdp.send('Input.dispatchKeyEvent',
      { type: 'keyUp', key: deadKey, code: deadCode, windowsVirtualKeyCode: deadKeyCode });
  }
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'keyDown', key, code, text: key, unmodifiedText: key,
    windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
  });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  await cdp.detach();
}

// Starts a program from its button and waits for its title screen.
export async function startProgram(page, program) {
  await page.click(`#start-${program}`);
  await settle(page, 0);
}

// Types a script key by key. `session.reads` counts the key codes typed so
// far; `onSnap(name)` is called at every <Snap NAME>, once the program waits.
export async function typeScript(page, script, session, onSnap = async () => {}) {
  for (const item of parseScript(script)) {
    if (item.type === 'key') {
      if (item.french) await pressFrench(page, item.french);
      else await page.keyboard.press(item.key);
      session.reads += item.codes;
    } else {
      await settle(page, session.reads);
      if (item.type === 'snap') await onSnap(item.name);
    }
  }
}

// Taps a script on the page's own keys (a touch screen): each key of the
// script is the button whose data-key is its KeyboardEvent.key (letters as
// capitals). Directives as in typeScript.
export async function tapScript(page, script, session) {
  for (const item of parseScript(script)) {
    if (item.type === 'key') {
      if (item.french) throw new Error(`the page has no key for ${item.french.key}`);
      const key = item.key.length === 1 ? item.key.toUpperCase() : item.key;
      await page.tap(`#keys button[data-key="${key.replace(/"/g, '\\"')}"]`);
      session.reads += item.codes;
    } else {
      await settle(page, session.reads);
    }
  }
}

// The page coordinates of the middle of console cell (column, row) of the
// picture shown (80 x 25 cells), through the canvas's box on the page.
export async function cellPoint(page, column, row) {
  return page.evaluate(async ([c, r]) => {
    const canvas = document.querySelector('canvas#screen');
    // The page fits the screen again when a menu's buttons come or go (in
    // an animation frame or a resize observer): the box is taken once it
    // has stayed the same over two frames, so that a click aims where the
    // cell will be.
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const place = () => {
      const b = canvas.getBoundingClientRect();
      return [b.left, b.top, b.width, b.height].join(' ');
    };
    let seen = place();
    for (let stable = 0, tries = 0; stable < 2 && tries < 100; ++tries) {
      await frame();
      const now = place();
      stable = now === seen ? stable + 1 : 0;
      seen = now;
    }
    const box = canvas.getBoundingClientRect();
    const cellWidth = canvas.width / 80;
    const cellHeight = canvas.height / 25;
    return {
      x: box.left + ((c - 0.5) * cellWidth) * box.width / canvas.width,
      y: box.top + ((r - 0.5) * cellHeight) * box.height / canvas.height,
    };
  }, [column, row]);
}

// Waits until the program has taken `pointers` pointer events and `reads` key
// codes, and waits for more.
export async function settlePointer(page, pointers, reads, timeout = 30000) {
  try {
    await page.waitForFunction(
      ([p, n]) => {
        const s = window.popTest.state();
        return s.waitingForKey && s.pointerReads === p && s.keyReads === n;
      },
      [pointers, reads],
      { timeout, polling: 20 },
    );
  } catch (error) {
    throw new Error(`the program did not take pointer event ${pointers}: ${await describe(page)}`);
  }
}

// Fails with the difference when the page's frame is not the desktop's picture.
export async function expectFrame(page, expected, what) {
  const actual = await frame(page);
  const difference = pictureDifference(actual, expected);
  if (difference !== null) {
    const file = join(outDir(), `${what.replace(/[^A-Za-z0-9]+/g, '-')}-page.png`);
    await page.screenshot({ path: file });
    throw new Error(`${what}: ${difference} (page screenshot in ${file})`);
  }
}

// The page's current fichout.dat.
export async function pageReport(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.popTest.report())));
}

// The page's fichout.dat as kept in the browser's storage; null when none is.
export async function storedReport(page) {
  const bytes = await page.evaluate(async () => {
    const kept = await window.popTest.storedReport();
    return kept === null ? null : Array.from(kept);
  });
  return bytes === null ? null : Buffer.from(bytes);
}

// Waits for the program's end, which must be status 0, and fails unless the
// page's report is `expected` (the desktop's for the same keys).
export async function expectEndWithReport(page, expected, what) {
  const last = await ended(page);
  if (last.exitStatus !== 0) throw new Error(`${what}: exit status ${last.exitStatus}: ${last.message}`);
  const report = await pageReport(page);
  if (!report.equals(expected)) {
    throw new Error(`${what}: the report (${report.length} bytes) differs from the desktop's (${expected.length} bytes)`);
  }
  return last;
}

// Clicks the report button and returns the downloaded file's name and bytes.
export async function downloadReport(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-report')]);
  const file = join(outDir(), `download-${Date.now()}-${Math.random().toString(36).slice(2)}`);
  await download.saveAs(file);
  return { name: download.suggestedFilename(), bytes: readFileSync(file) };
}

// Report blocks: each starts with its period line and ends with the line of
// reduced births.
export function reportBlocks(bytes) {
  const text = Buffer.from(bytes).toString('latin1');
  return {
    periods: (text.match(/^PERIODE :.*$/gm) || []).map((line) => line.replace('\r', '')),
    complete: (text.match(/^SOMME DES NAISSANCES REDUITES : /gm) || []).length,
  };
}

// Every response the page gets from now on, as { path, bytes } (bytes of the
// body as received; responses without a body are left out).
export function recordResponses(page) {
  const responses = [];
  page.on('response', async (response) => {
    try {
      responses.push({ path: new URL(response.url()).pathname, bytes: (await response.body()).length });
    } catch { /* no body */ }
  });
  return responses;
}
