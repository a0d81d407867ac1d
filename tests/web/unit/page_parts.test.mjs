// The page's small pure parts: the screen's area, the pointer's pixel and
// wheel notches, the order of held keys, and how an end is told.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { fitArea } from '../../../web/js/screen.js';
import { sideColumns } from '../../../web/js/key_bar.js';
import { inTypingOrder, picturePixel, wheelNotches } from '../../../web/js/input.js';
import { endMessage, technicalLines } from '../../../web/js/status.js';
import { TEXTS, text } from '../../../web/js/texts.js';

test('the screen takes the largest 4:3 area of the stage, in whole device pixels', () => {
  const cases = [
    { box: [800, 600, 1], area: { width: 800, height: 600, left: 0, top: 0 } },
    { box: [1000, 600, 1], area: { width: 800, height: 600, left: 100, top: 0 } },
    { box: [390, 700, 1], area: { width: 388, height: 291, left: 1, top: 204 } },
    // 3 device pixels a CSS pixel: 1167 device pixels are cut to 1164.
    { box: [389, 700, 3], area: { width: 388, height: 291, left: 0, top: 204 } },
    { box: [0, 0, 1], area: { width: 0, height: 0, left: 0, top: 0 } },
  ];
  for (const { box, area } of cases) assert.deepEqual(fitArea(...box), area, `${box}`);
});

test('keys beside the screen take as few columns as let their rows fit its height', () => {
  const cases = [
    // 38 cells in 268 pixels: 5 rows of 44, 4 between and 4 around take 244.
    { cells: 38, height: 268, columns: 8 },
    { cells: 38, height: 244, columns: 8 },
    { cells: 38, height: 243, columns: 10 },
    { cells: 40, height: 268, columns: 8 },
    { cells: 41, height: 268, columns: 9 },
    // Full screen on a phone held sideways: 8 rows.
    { cells: 40, height: 390, columns: 5 },
    // Lower than a key: still one row.
    { cells: 10, height: 20, columns: 10 },
  ];
  for (const { cells, height, columns } of cases) {
    assert.equal(sideColumns(cells, height), columns, `${cells} cells in ${height}`);
  }
});

test('a point of the canvas gives the picture pixel under it, none off the picture', () => {
  const box = { left: 10, top: 20, width: 1280, height: 960 };
  assert.deepEqual(picturePixel(box, 10, 20, 640, 480), { x: 0, y: 0 });
  assert.deepEqual(picturePixel(box, 1289.9, 979.9, 640, 480), { x: 639, y: 479 });
  assert.deepEqual(picturePixel(box, 651, 501, 640, 480), { x: 320, y: 240 });
  assert.equal(picturePixel(box, 9, 20, 640, 480), null);
  assert.equal(picturePixel(box, 1290, 500, 640, 480), null);
  assert.equal(picturePixel({ left: 0, top: 0, width: 0, height: 0 }, 0, 0, 640, 480), null);
});

test('wheel turns add up to whole notches, either way, in every delta mode', () => {
  const cases = [
    { rest: 0, delta: 100, mode: 0, steps: 1, left: 0 },
    { rest: 0, delta: 40, mode: 0, steps: 0, left: 0.4 },
    { rest: 0.4, delta: 60, mode: 0, steps: 1, left: 0 },
    { rest: 0, delta: -250, mode: 0, steps: -2, left: -0.5 },
    { rest: 0, delta: 3, mode: 1, steps: 1, left: 0 },
    { rest: 0, delta: -2, mode: 2, steps: -2, left: 0 },
  ];
  for (const { rest, delta, mode, steps, left } of cases) {
    const got = wheelNotches(rest, delta, mode);
    assert.equal(got.steps, steps, `${rest} + ${delta} (mode ${mode})`);
    assert.ok(Math.abs(got.rest - left) < 1e-9, `${rest} + ${delta} leaves ${got.rest}`);
  }
});

test('held keys go on in the order typed, keys of the same time as they came', () => {
  const held = [{ codes: [65], at: 30 }, { codes: [0, 72], at: 10 }, { codes: [66], at: 30 },
                { codes: [13], at: 20 }];
  assert.deepEqual(inTypingOrder(held), [0, 72, 13, 65, 66]);
});

test('an end is told in plain words, with its technical lines', () => {
  const fileError = ['popgraph: poponu90.dat: fichier introuvable', 'Runtime error 2 at LoadCountryData.'];
  const cases = [
    { status: 0, lines: [], text: /terminé normalement/, technical: undefined },
    { status: 1, lines: [], text: /écran graphique/, technical: 'Code de sortie : 1.' },
    { status: 2, lines: ['--base: 1995 refusé'], text: /n'a pas pu démarrer : --base: 1995 refusé/ },
    { status: 2, lines: fileError, text: /fichier de données est introuvable\.$/, error: 'Erreur de fichier.',
      technical: [...fileError, 'Code de sortie : 2.'].join('\n') },
    { status: 2, lines: ['Runtime error 2 at ComputeMortalitySchedule.'], text: /introuvable/,
      technical: 'Fichier : mlt100.f ou mlt100.m\nRuntime error 2 at ComputeMortalitySchedule.\nCode de sortie : 2.' },
    { status: 42, lines: ['Runtime error 42 at ReadCatalogue.'], text: /erreur de fichier \(n° 42\)/ },
  ];
  for (const { status, lines, text: expected, error, technical } of cases) {
    const told = endMessage('fr', 'popgraph', status, lines, null);
    assert.match(told.text, expected, `status ${status}`);
    if (error) assert.equal(told.errorText, error);
    if (technical !== undefined || status === 0) assert.equal(told.technical, technical);
  }
  assert.deepEqual(endMessage('fr', 'popprint', 1, [], 'RuntimeError: unreachable'),
                   { text: 'popprint s\'est arrêté sur une erreur interne.', technical: 'RuntimeError: unreachable' });
  assert.equal(technicalLines('fr', ['Runtime error 2 at ReadUnAssumptions.'], 2),
               'Fichier : hyponu.csv\nRuntime error 2 at ReadUnAssumptions.\nCode de sortie : 2.');
});

test('every text of a language has the same form in French, and none is missing', () => {
  for (const [language, table] of Object.entries(TEXTS)) {
    for (const [key, entry] of Object.entries(table)) {
      assert.ok(key in TEXTS.fr, `${language}.${key} has no French text`);
      assert.equal(typeof entry, typeof TEXTS.fr[key], `${language}.${key}`);
    }
  }
  assert.throws(() => text('fr', 'noSuchText'), /noSuchText/);
  assert.equal(text('xx', 'fileError'), 'Erreur de fichier.');
});
