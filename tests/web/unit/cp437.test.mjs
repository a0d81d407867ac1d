// The page's code page 437: the programs' own table (read from the C++
// source, so that the two cannot drift apart), the characters of a French
// report, and the line ends of the text download.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { CP437, textFromCp437, utf8FromCp437 } from '../../../web/js/cp437.js';

const bytes = (...values) => Uint8Array.from(values);

test('every byte has the code point of the programs\' table', () => {
  const source = readFileSync(new URL('../../../src/common/cp437.h', import.meta.url), 'utf8');
  const body = /CodePoints\s*=\s*\{([^}]*)\}/.exec(source)[1];
  const programs = [...body.matchAll(/0x([0-9A-Fa-f]+)/g)].map((m) => parseInt(m[1], 16));
  assert.equal(programs.length, 256);
  assert.equal(CP437.length, 256);
  for (let byte = 0; byte < 256; ++byte) {
    assert.equal(CP437[byte], programs[byte], `byte ${byte}`);
  }
  // Each byte is one character of its own, printable ASCII as itself.
  assert.equal(new Set(CP437).size, 256);
  for (let byte = 0x20; byte < 0x7F; ++byte) assert.equal(CP437[byte], byte);
});

test('the characters of a report and of the screens', () => {
  const KNOWN = [
    [0x82, 'é'], [0x8A, 'è'], [0x85, 'à'], [0x87, 'ç'], [0x90, 'É'], [0x88, 'ê'], [0x93, 'ô'],
    [0x8B, 'ï'], [0x97, 'ù'], [0x80, 'Ç'], [0xF8, '°'], [0xE1, 'ß'], [0x9C, '£'], [0xFF, '\u00A0'],
    [0xB0, '░'], [0xB1, '▒'], [0xB2, '▓'], [0xDB, '█'], [0xCD, '═'], [0xBA, '║'], [0xC9, '╔'],
    [0xBB, '╗'], [0xC8, '╚'], [0xBC, '╝'], [0xC4, '─'], [0xB3, '│'], [0xDA, '┌'], [0xBF, '┐'],
    [0xC0, '└'], [0xD9, '┘'], [0xC5, '┼'], [0x01, '☺'], [0x7F, '⌂'],
  ];
  for (const [byte, character] of KNOWN) {
    assert.equal(textFromCp437(bytes(byte)), character, `byte 0x${byte.toString(16)}`);
  }
  // A name with accents as the report holds it.
  const name = bytes(0x52, 0x82, 0x67, 0x69, 0x6F, 0x6E, 0x73, 0x20, 0x64, 0x82, 0x76);
  assert.equal(textFromCp437(name), 'Régions dév');
  assert.deepEqual([...utf8FromCp437(bytes(0x82, 0xCD))], [0xC3, 0xA9, 0xE2, 0x95, 0x90]);
});

test('CR LF ends a line; a CR or LF alone and byte 0 are read as on the screen', () => {
  const CASES = [
    [[], ''],
    [[0x41, 0x0D, 0x0A, 0x42, 0x0D, 0x0A], 'A\nB\n'],
    [[0x0D, 0x0A, 0x0D, 0x0A], '\n\n'],
    [[0x41, 0x0D, 0x42], 'A♪B'],
    [[0x41, 0x0A, 0x42], 'A◙B'],
    [[0x0D, 0x0D, 0x0A], '♪\n'],
    [[0x0A, 0x0D], '◙♪'],
    [[0x41, 0x0D], 'A♪'],
    [[0x00, 0x41], ' A'],
  ];
  for (const [input, expected] of CASES) {
    assert.equal(textFromCp437(Uint8Array.from(input)), expected, JSON.stringify(input));
  }
});

test('a long report converts whole', () => {
  // Far more characters on one line than a call takes arguments.
  const line = new Uint8Array(300000).fill(0x82);
  const text = textFromCp437(line);
  assert.equal(text.length, line.length);
  assert.ok(/^é+$/.test(text));
  const report = new Uint8Array(40 * 20000);
  for (let i = 0; i < report.length; i += 40) report.set([0x85, 0x0D, 0x0A], i + 37);
  const lines = textFromCp437(report).split('\n');
  assert.equal(lines.length, 20001);
  assert.equal(lines[0], ' '.repeat(37) + 'à');
});
