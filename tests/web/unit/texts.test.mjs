// The page's words in both languages: every French text has its English one,
// of the same kind, and the page's own texts cover the same elements.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { PAGE_TEXTS, TEXTS, text } from '../../../web/js/texts.js';

// The kind of each entry, nested tables by their keys.
function shape(table) {
  return Object.fromEntries(Object.entries(table).map(([key, entry]) =>
    [key, entry !== null && typeof entry === 'object' ? shape(entry) : typeof entry]));
}

test('the English tables have every entry of the French ones, of the same kind', () => {
  assert.deepEqual(shape(TEXTS.en), shape(TEXTS.fr));
  assert.deepEqual(shape(PAGE_TEXTS.en), shape(PAGE_TEXTS.fr));
});

test('a text is told in the language asked, French for a language the page has not', () => {
  assert.equal(text('en', 'running', 'popgraph'), 'popgraph is running.');
  assert.equal(text('fr', 'running', 'popgraph'), 'popgraph en cours.');
  assert.equal(text('de', 'choose'), TEXTS.fr.choose);
  assert.throws(() => text('en', 'noSuchText'), /noSuchText/);
});

test('no English text is left in French', () => {
  const french = /[éèàêçù]|\b(le|la|les|des|une|et|du|pas|est)\b/i;
  const strings = (table) => Object.values(table).flatMap((entry) =>
    typeof entry === 'string' ? [entry]
      : typeof entry === 'function' ? [entry('popgraph', 'LINE')]
        : strings(entry));
  for (const words of [...strings(TEXTS.en), ...strings(PAGE_TEXTS.en)]) {
    assert.doesNotMatch(words, french, words);
  }
});
