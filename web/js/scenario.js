// A scenario: the program, its options and every input the program took
// during a run, in order, so that the run can be played again exactly. Its
// forms: the recording itself, the text of a link (#s=...) and a key script
// that popscript replays on the desktop. Pure functions (the link's
// compression uses the browser's CompressionStream when there is one).
//
// A scenario is { program, options, header, inputs }:
//   program  'popgraph' or 'popprint';
//   options  the program's options, e.g. ['--onu', '--base', '2020', '--langue', 'en'];
//   header   the report's first lines (country and scenario) in one line, or '';
//   inputs   [{ polls, key }] a key code taken (0..255; an extended key is two),
//            [{ polls, click: { column, row } }] a click on a console cell (1..80, 1..25),
//            [{ polls, wheel }] wheel notches (positive towards the user);
//            `polls` counts the key-waiting tests that answered "nothing" since the
//            previous input: a key typed during a projection comes at that test.

export const PROGRAMS = ['popgraph', 'popprint'];
export const SCENARIO_VERSION = 1;

const ENTER = 13;
const ESCAPE = 27;
const BACKSPACE = 8;
const TAB = 9;
const EXTENDED = 0;

// ---- The console cell of a picture pixel ------------------------------------

// The cell under a pixel of a picture of `width` x `height`, as the program
// finds it: 8 pixels a column; 16 a row, 8 on the 320 x 200 screen; null off
// the 80 x 25 cells.
export function cellOfPixel(x, y, width, height) {
  const cellHeight = height === 200 ? 8 : 16;
  if (x < 0 || y < 0 || x >= width || y >= height) return null;
  const column = Math.floor(x / 8) + 1;
  const row = Math.floor(y / cellHeight) + 1;
  return column <= 80 && row <= 25 ? { column, row } : null;
}

// The pixel in the middle of a cell, in a picture `height` high.
export function pixelOfCell(column, row, height) {
  const cellHeight = height === 200 ? 8 : 16;
  return { x: (column - 1) * 8 + 4, y: (row - 1) * cellHeight + cellHeight / 2 };
}

// ---- Options ------------------------------------------------------------------

// Each option the page gives a program has a letter in a link.
const OPTION_LETTERS = [['o', ['--onu']], ['2', ['--base', '2020']], ['e', ['--langue', 'en']]];

function optionLetters(options) {
  let letters = '';
  for (const [letter, words] of OPTION_LETTERS) {
    const at = options.findIndex((word, i) => words.every((w, j) => options[i + j] === w));
    if (at >= 0) letters += letter;
  }
  return letters;
}

// The options the page can give (the others cannot be in a scenario).
export function knownOptions(options) {
  const known = [];
  for (let i = 0; i < options.length;) {
    const entry = OPTION_LETTERS.find(([, words]) => words.every((w, j) => options[i + j] === w));
    if (!entry) return null;
    known.push(...entry[1]);
    i += entry[1].length;
  }
  return known;
}

// ---- The inputs as a short text -------------------------------------------------
//
//   a printable key (space to ~) is itself, but for the marks below;
//   |  Enter          `  Esc
//   @u @d @l @r @h @e @p @n   an extended key (0 then its scan code) with no test
//                    between: Up, Down, Left, Right, Home, End, PgUp, PgDn;
//   @HH  another extended key, scan code in two capital hex digits;
//   ~HH  any other code (two capital hex digits), the marks themselves too;
//   (N)  N key-waiting tests that answered "nothing" before the next input;
//   [C,R]  a click on cell C, R;   {N}  N wheel notches.

const MARKS = '|`@~([{';
const EXTENDED_LETTERS = { u: 72, d: 80, l: 75, r: 77, h: 71, e: 79, p: 73, n: 81 };
const LETTER_OF_SCAN = Object.fromEntries(
  Object.entries(EXTENDED_LETTERS).map(([letter, scan]) => [scan, letter]));

const hex2 = (code) => code.toString(16).toUpperCase().padStart(2, '0');

export function inputsText(inputs) {
  let out = '';
  for (let i = 0; i < inputs.length; ++i) {
    const input = inputs[i];
    if (input.polls > 0) out += `(${input.polls})`;
    if (input.click) {
      out += `[${input.click.column},${input.click.row}]`;
    } else if (input.wheel !== undefined) {
      out += `{${input.wheel}}`;
    } else if (input.key === EXTENDED && inputs[i + 1] && inputs[i + 1].key !== undefined &&
               !(inputs[i + 1].polls > 0)) {
      const scan = inputs[++i].key;
      out += '@' + (LETTER_OF_SCAN[scan] || hex2(scan));
    } else if (input.key === ENTER) {
      out += '|';
    } else if (input.key === ESCAPE) {
      out += '`';
    } else if (input.key >= 32 && input.key <= 126 && !MARKS.includes(String.fromCharCode(input.key))) {
      out += String.fromCharCode(input.key);
    } else {
      out += '~' + hex2(input.key);
    }
  }
  return out;
}

// The inputs of a text of inputsText; throws on anything else.
export function inputsOfText(text) {
  const inputs = [];
  let polls = 0;
  let i = 0;
  const fail = () => { throw new Error(`unreadable inputs at ${i}`); };
  const push = (input) => {
    inputs.push({ polls, ...input });
    polls = 0;
  };
  const until = (close, pattern) => {
    const end = text.indexOf(close, i);
    if (end < 0) fail();
    const inside = text.slice(i, end);
    if (!pattern.test(inside)) fail();
    i = end + 1;
    return inside;
  };
  const hexAt = () => {
    const digits = text.slice(i, i + 2);
    if (!/^[0-9A-F]{2}$/.test(digits)) fail();
    i += 2;
    return parseInt(digits, 16);
  };
  while (i < text.length) {
    const c = text[i++];
    if (c === '(') {
      if (polls > 0) fail();
      polls = Number(until(')', /^[1-9][0-9]{0,8}$/));
    } else if (c === '[') {
      const [column, row] = until(']', /^[1-9][0-9]?,[1-9][0-9]?$/).split(',').map(Number);
      if (column > 80 || row > 25) fail();
      push({ click: { column, row } });
    } else if (c === '{') {
      const wheel = Number(until('}', /^-?[1-9][0-9]{0,2}$/));
      if (Math.abs(wheel) > 100) fail();
      push({ wheel });
    } else if (c === '@') {
      const letter = text[i];
      const scan = letter in EXTENDED_LETTERS ? (++i, EXTENDED_LETTERS[letter]) : hexAt();
      push({ key: EXTENDED });
      push({ key: scan });
    } else if (c === '~') {
      push({ key: hexAt() });
    } else if (c === '|') {
      push({ key: ENTER });
    } else if (c === '`') {
      push({ key: ESCAPE });
    } else if (c >= ' ' && c <= '~') {
      push({ key: c.charCodeAt(0) });
    } else {
      fail();
    }
  }
  if (polls > 0) fail();
  return inputs;
}

// ---- The link -------------------------------------------------------------------
//
// The scenario's text: "1" (the version), the program's letter (g, p), the
// options' letters; a line of the report's header; a line of inputs; four hex
// digits of a check on the three lines, which a cut or changed link fails.
// In the link: "#s=" then "t" and the text in base64url, or "z" and the text
// compressed (deflate), when that is shorter.

const PROGRAM_LETTERS = { popgraph: 'g', popprint: 'p' };

// A 16-bit check of a text (FNV-1a on its UTF-8 bytes, folded).
export function check(textToCheck) {
  let hash = 0x811c9dc5;
  for (const byte of new TextEncoder().encode(textToCheck)) {
    hash ^= byte;
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return ((hash >>> 16) ^ (hash & 0xffff)).toString(16).toUpperCase().padStart(4, '0');
}

export function scenarioText({ program, options, header = '', inputs }) {
  const head = `${SCENARIO_VERSION}${PROGRAM_LETTERS[program]}${optionLetters(options)}`;
  const body = `${head}\n${oneLine(header)}\n${inputsText(inputs)}`;
  return `${body}\n${check(body)}`;
}

// Why a scenario cannot be read: an Error whose `reason` is 'damaged',
// 'version' (with `version`), 'program' or 'compressed' (this browser cannot
// decompress).
function unreadable(reason, extra = {}) {
  return Object.assign(new Error(`unreadable scenario: ${reason}`), { reason, ...extra });
}

export function scenarioOfText(textRead) {
  const version = /^(\d+)/.exec(textRead);
  if (!version) throw unreadable('damaged');
  if (Number(version[1]) !== SCENARIO_VERSION) {
    throw unreadable('version', { version: Number(version[1]) });
  }
  const lines = textRead.split('\n');
  if (lines.length !== 4 || check(lines.slice(0, 3).join('\n')) !== lines[3]) {
    throw unreadable('damaged');
  }
  const head = /^\d+([a-z])([o2e]*)$/.exec(lines[0]);
  if (!head) throw unreadable('damaged');
  const program = Object.keys(PROGRAM_LETTERS).find((name) => PROGRAM_LETTERS[name] === head[1]);
  if (!program) throw unreadable('program');
  const options = [];
  for (const [letter, words] of OPTION_LETTERS) {
    if (head[2].includes(letter)) options.push(...words);
  }
  let inputs;
  try {
    inputs = inputsOfText(lines[2]);
  } catch (e) {
    throw unreadable('damaged');
  }
  return { program, options, header: lines[1], inputs };
}

function oneLine(words) {
  return String(words).replace(/\s+/g, ' ').trim();
}

const BASE64URL = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

export function base64url(bytes) {
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] || 0) << 8) | (bytes[i + 2] || 0);
    const count = Math.min(3, bytes.length - i) + 1;
    for (let j = 0; j < count; ++j) out += BASE64URL[(n >> (18 - 6 * j)) & 63];
  }
  return out;
}

// The bytes of a base64url text (no padding); null when it is not one.
export function bytesOfBase64url(textRead) {
  if (!/^[A-Za-z0-9_-]*$/.test(textRead) || textRead.length % 4 === 1) return null;
  const bytes = [];
  for (let i = 0; i < textRead.length; i += 4) {
    const part = textRead.slice(i, i + 4);
    let n = 0;
    for (let j = 0; j < 4; ++j) n = (n << 6) | (j < part.length ? BASE64URL.indexOf(part[j]) : 0);
    for (let j = 0; j < part.length - 1; ++j) bytes.push((n >> (16 - 8 * j)) & 255);
  }
  return Uint8Array.from(bytes);
}

async function throughStream(bytes, stream) {
  const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

// The fragment of a link to the scenario ("s=..."), compressed when that is
// shorter and the browser can.
export async function scenarioFragment(scenario, { compress = true } = {}) {
  const bytes = new TextEncoder().encode(scenarioText(scenario));
  let best = 't' + base64url(bytes);
  if (compress && typeof CompressionStream === 'function') {
    try {
      const packed = 'z' + base64url(await throughStream(bytes, new CompressionStream('deflate-raw')));
      if (packed.length < best.length) best = packed;
    } catch (e) {
      // kept plain
    }
  }
  return 's=' + best;
}

// The scenario of a link's fragment ("#s=..." or "s=..."); null when the
// fragment holds none; throws an Error with a `reason` when it cannot be read.
export async function scenarioOfFragment(fragment) {
  const found = /^#?s=(.*)$/s.exec(fragment || '');
  if (!found) return null;
  const kind = found[1][0];
  const bytes = bytesOfBase64url(found[1].slice(1));
  if (!bytes || (kind !== 't' && kind !== 'z')) throw unreadable('damaged');
  let plain = bytes;
  if (kind === 'z') {
    if (typeof DecompressionStream !== 'function') throw unreadable('compressed');
    try {
      plain = await throughStream(bytes, new DecompressionStream('deflate-raw'));
    } catch (e) {
      throw unreadable('damaged');
    }
  }
  let textRead;
  try {
    textRead = new TextDecoder('utf-8', { fatal: true }).decode(plain);
  } catch (e) {
    throw unreadable('damaged');
  }
  return scenarioOfText(textRead);
}

// ---- Key scripts (popscript's syntax) ----------------------------------------------

const SCRIPT_NAMES = { 8: 'Backspace', 9: 'Tab', 13: 'Enter', 27: 'Esc' };
const SCAN_NAMES = {
  71: 'Home', 72: 'Up', 73: 'PgUp', 75: 'Left', 77: 'Right', 79: 'End', 80: 'Down', 81: 'PgDn',
  82: 'Ins', 83: 'Del', 133: 'F11', 134: 'F12',
};
for (let n = 1; n <= 10; ++n) SCAN_NAMES[58 + n] = `F${n}`;
const PLAIN_OF_NAME = Object.fromEntries(
  Object.entries(SCRIPT_NAMES).map(([code, name]) => [name.toLowerCase(), Number(code)]));
const SCAN_OF_NAME = Object.fromEntries(
  Object.entries(SCAN_NAMES).map(([scan, name]) => [name.toLowerCase(), Number(scan)]));

// Code page 437's characters from 128 to 255, and those of 1 to 31, for the
// characters of a script.
const CP437_HIGH = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠' +
    '═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
const CP437_LOW = '☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';

function cp437Code(character) {
  const point = character.codePointAt(0);
  if (point >= 32 && point < 127) return point;
  let at = CP437_HIGH.indexOf(character);
  if (at >= 0) return 128 + at;
  at = CP437_LOW.indexOf(character);
  if (at >= 0) return 1 + at;
  if (character === '⌂') return 127;
  if (point > 0 && point < 32) return point;
  return null;
}

// The scenario as a key script: comment lines with the program, its
// options and `comments` (lines of words), then its keys, a line after each
// Enter. popscript PROGRAM FILE -- OPTIONS replays it.
export function keyScript({ program, options, header = '', inputs }, comments = []) {
  const lines = [
    ...comments.map((line) => `# ${line}`),
    `# program: ${program}`,
    `# options: ${options.join(' ')}`,
    `# popscript ${program} FILE${options.length > 0 ? ' -- ' + options.join(' ') : ''}`,
  ];
  if (header) lines.push(`# report: ${oneLine(header)}`);
  let line = '';
  const flush = () => {
    if (line !== '') lines.push(line);
    line = '';
  };
  for (let i = 0; i < inputs.length; ++i) {
    const input = inputs[i];
    if (input.polls > 0) line += `<Polls ${input.polls}>`;
    if (input.click) {
      line += `<Click ${input.click.column} ${input.click.row}>`;
    } else if (input.wheel !== undefined) {
      line += `<Wheel ${input.wheel}>`;
    } else if (input.key === EXTENDED && inputs[i + 1] && SCAN_NAMES[inputs[i + 1].key] &&
               !(inputs[i + 1].polls > 0)) {
      line += `<${SCAN_NAMES[inputs[++i].key]}>`;
    } else if (SCRIPT_NAMES[input.key]) {
      line += `<${SCRIPT_NAMES[input.key]}>`;
    } else if (input.key === 60) {
      line += '<lt>';
    } else if (input.key >= 32 && input.key <= 126 && input.key !== 35) {
      // '#' is a code: a line that starts with it would be a comment.
      line += String.fromCharCode(input.key);
    } else {
      line += `<Code ${input.key}>`;
    }
    if (input.key === ENTER || line.length >= 72) flush();
  }
  flush();
  return lines.join('\n') + '\n';
}

// The scenario of a key script: { program, options, header, inputs } with
// program and options null when its comments do not name them; throws an
// Error with `line` and a message on what popscript would refuse. <Snap>
// is left out; <Polls N> counts for the next input.
export function scenarioOfKeyScript(script) {
  let program = null;
  let options = null;
  let header = '';
  const inputs = [];
  let polls = 0;
  const push = (input) => {
    inputs.push({ polls, ...input });
    polls = 0;
  };
  const lines = script.split('\n');
  lines.forEach((rawLine, index) => {
    const line = rawLine.endsWith('\r') ? rawLine.slice(0, -1) : rawLine;
    const fail = (message) => {
      throw Object.assign(new Error(`line ${index + 1}: ${message}`), { line: index + 1 });
    };
    if (line.startsWith('#')) {
      const named = /^#\s*(program|options|report):\s?(.*)$/.exec(line);
      if (named && named[1] === 'program' && PROGRAMS.includes(named[2].trim())) program = named[2].trim();
      if (named && named[1] === 'options') {
        options = knownOptions(named[2].trim() === '' ? [] : named[2].trim().split(/\s+/));
        if (!options) fail(`options the page cannot give: ${named[2].trim()}`);
      }
      if (named && named[1] === 'report') header = named[2].trim();
      return;
    }
    for (let i = 0; i < line.length;) {
      if (line[i] !== '<') {
        const character = String.fromCodePoint(line.codePointAt(i));
        i += character.length;
        const code = cp437Code(character);
        if (code === null) fail(`the character '${character}' has no key in code page 437`);
        push({ key: code });
        continue;
      }
      const close = line.indexOf('>', i + 1);
      if (close < 0) fail('\'<\' without its \'>\' (write <lt> for the key \'<\')');
      const token = line.slice(i + 1, close).trim();
      i = close + 1;
      const [word, ...rest] = token.split(/\s+/);
      const name = word.toLowerCase();
      const number = (text, low, high) => {
        const value = /^-?\d{1,9}$/.test(text || '') ? Number(text) : NaN;
        return value >= low && value <= high ? value : null;
      };
      if (name === 'code' && rest.length === 1 && number(rest[0], 0, 255) !== null) {
        push({ key: Number(rest[0]) });
      } else if (name === 'polls' && rest.length === 1 && number(rest[0], 0, 1e9) !== null) {
        polls += Number(rest[0]);
      } else if (name === 'click' && rest.length === 2 && number(rest[0], 1, 80) !== null &&
                 number(rest[1], 1, 25) !== null) {
        push({ click: { column: Number(rest[0]), row: Number(rest[1]) } });
      } else if (name === 'wheel' && rest.length === 1 && number(rest[0], -100, 100)) {
        push({ wheel: Number(rest[0]) });
      } else if (name === 'snap' && rest.length === 1) {
        // a snapshot on the desktop: nothing to type
      } else if (rest.length === 0 && name === 'lt') {
        push({ key: 60 });
      } else if (rest.length === 0 && name in PLAIN_OF_NAME) {
        push({ key: PLAIN_OF_NAME[name] });
      } else if (rest.length === 0 && name in SCAN_OF_NAME) {
        push({ key: EXTENDED });
        push({ key: SCAN_OF_NAME[name] });
      } else {
        fail(`unknown key name <${token}>`);
      }
    }
  });
  return { program, options, header, inputs };
}

// ---- In plain words ---------------------------------------------------------------

// What the inputs hold: { keys, clicks, wheels, keysInRun } (keysInRun: the
// keys typed during a projection, after key-waiting tests: pauses and the like).
export function inputCounts(inputs) {
  const counts = { keys: 0, clicks: 0, wheels: 0, keysInRun: 0 };
  for (let i = 0; i < inputs.length; ++i) {
    const input = inputs[i];
    if (input.click) counts.clicks += 1;
    else if (input.wheel !== undefined) counts.wheels += 1;
    else {
      counts.keys += 1;
      if (input.polls > 0) counts.keysInRun += 1;
      // an extended key is one key of two codes
      if (input.key === EXTENDED && inputs[i + 1] && inputs[i + 1].key !== undefined) i += 1;
    }
  }
  return counts;
}

// The report's header (the country and the scenario's options) in one line:
// its lines before the first period, but its rules; '' without one.
export function reportHeader(bytes) {
  let textRead = '';
  for (const byte of bytes) textRead += byte < 128 ? String.fromCharCode(byte) : CP437_HIGH[byte - 128];
  const kept = [];
  for (const line of textRead.split(/\r?\n/)) {
    if (/^\s*PERIOD/.test(line)) return kept.join(' ; ');
    if (line.trim() !== '' && !/^\s*-{5,}\s*$/.test(line)) kept.push(oneLine(line));
  }
  return '';
}
