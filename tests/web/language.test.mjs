// The page in either language: with "English" ticked every text of the page
// is English (its buttons, labels, titles, aria-labels, the start panel, the
// help and its glossary, the key bar, the status lines and errors), at once
// and after a reload that remembers it; unticked, the page is French again,
// exactly as it was. A browser that refuses its storage is told that the
// report will not outlast the page, in the page's language.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { ended, launchBrowser, newPage, openSite, startProgram, state, typeScript } from './lib/harness.mjs';

// A short popprint run, answered the same in both languages (N is no in both).
const SHORT = ' <Enter>20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nnnn';

// French words that no English text holds, as whole words (case counts: the
// English glossary names popprint's "LE").
const FRENCH_WORDS = ['Télécharger', 'Copie', 'copie', 'écran', 'Plein', 'Touches', 'touches',
  'Départ', 'Comparer', "Mode d'emploi", 'Lancer', 'Choisissez', 'Entrée', 'Échap', 'Interrompre',
  'Début', 'Fin', 'Recommencer', 'effacer', 'flèche', 'virgule', 'moins', 'programme', 'pyramide',
  'Pyramide', 'glossaire', 'onglet', 'et', 'le', 'la', 'les', 'des', 'une', 'du', 'ou', 'avec',
  'sans', 'pour', 'est', 'pas', 'en cours', 'démarre', 'terminé'];
const ACCENTED = /[àâçéèêëîïôûùœÉÀ]/u;

// The visible text of the page and the titles and aria-labels of its visible
// elements.
async function visibleWords(page) {
  return page.evaluate(() => {
    const shown = (element) => element.checkVisibility ? element.checkVisibility()
      : element.getClientRects().length > 0;
    const attributes = [...document.querySelectorAll('[title], [aria-label]')]
      .filter(shown)
      .flatMap((element) => [element.getAttribute('title'), element.getAttribute('aria-label')])
      .filter((value) => value);
    return [document.body.innerText, ...attributes].join('\n');
  });
}

function frenchIn(words) {
  const found = FRENCH_WORDS.filter((word) =>
    new RegExp(`(?<![\\p{L}'])${word}(?![\\p{L}])`, 'u').test(words));
  const accent = ACCENTED.exec(words);
  if (accent) found.push(`"${words.slice(Math.max(0, accent.index - 30), accent.index + 30)}"`);
  return found;
}

async function expectEnglish(page, what) {
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en', what);
  const words = await visibleWords(page);
  assert.deepEqual(frenchIn(words), [], `${what}: French words in the English page:\n${words}`);
}

// Everything that a language changes: the texts, the attributes and the language.
async function pageTexts(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    text: document.body.innerText,
    attributes: [...document.body.querySelectorAll('*')].map((element) =>
      ['title', 'aria-label', 'aria-describedby', 'hidden', 'lang'].map((name) => element.getAttribute(name))),
  }));
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('ticking "English" makes the whole page English at once, unticking makes it French again as it was', async () => {
  const page = await newPage(browser);
  await openSite(page);
  const french = await pageTexts(page);
  assert.equal(french.lang, 'fr');
  for (const expected of [/Télécharger fichout\.dat/, /Choisissez un programme : popgraph ou popprint\./,
    /Une séance en cinq étapes/, /Lancer popgraph/, /Petit glossaire/]) {
    assert.match(french.text, expected);
  }
  assert.equal(await page.$eval('#screen', (c) => c.getAttribute('aria-describedby')), 'help-keys');
  // The keys are shown, so that their labels are seen too.
  await page.click('#toggle-keys');
  const frenchWithKeys = await pageTexts(page);

  await page.check('#langue-en');
  await expectEnglish(page, 'after ticking "English"');
  const text = await page.evaluate(() => document.body.innerText);
  for (const expected of [/Download fichout\.dat/, /Choose a program: popgraph or popprint\./,
    /A class session in five steps/, /Start popgraph/, /\bTFR\b/, /\bB19\b/, /aged 0 to 19/,
    /15 to 49/, /Interrupt/]) {
    assert.match(text, expected);
  }
  // The screen is described by the keys' section that is shown.
  const described = await page.$eval('#screen', (c) => {
    const target = document.getElementById(c.getAttribute('aria-describedby'));
    return target && target.checkVisibility() ? target.innerText : null;
  });
  assert.match(described || '', /Shift/);

  await page.uncheck('#langue-en');
  assert.deepEqual(await pageTexts(page), frenchWithKeys);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('English remembered: the page is English from the load, its status lines at a start, an end and an error', async () => {
  const page = await newPage(browser);
  await openSite(page);
  await page.check('#langue-en');
  await page.reload();
  await page.waitForFunction(() => window.popTest !== undefined);
  assert.equal(await page.isChecked('#langue-en'), true);
  await expectEnglish(page, 'after a reload');

  await startProgram(page, 'popprint');
  assert.match((await state(page)).message, /^popprint is running\.$/);
  await expectEnglish(page, 'at the title screen');
  await typeScript(page, SHORT, { reads: 0 });
  const last = await ended(page);
  assert.equal(last.exitStatus, 0, last.message);
  assert.match(last.message, /^popprint ended normally/);
  await expectEnglish(page, 'after the end');

  await page.evaluate(() => window.popTest.start('popprint', (fs, folder) => fs.unlink(folder + '/poponu90.dat')));
  // The title, the first entry of the list, then the program's own error screen until a key.
  await typeScript(page, '<Polls 1> <Polls 1><Enter><Polls 1><Enter>', { reads: 0 });
  const failed = await ended(page);
  assert.equal(failed.exitStatus, 2);
  assert.match(failed.message, /^File error\. popprint stopped: a data file cannot be found\./);
  assert.match(failed.message, /Exit status: 2\./);
  await page.click('#status summary');
  await expectEnglish(page, 'after a file error, its details unfolded');
  await page.context().close();
});

test('a browser that refuses its storage is told that the report will not outlast the page', async () => {
  for (const [english, expected] of [[false, /ne sera plus là une fois la page fermée/],
    [true, /will be gone once the page is closed/]]) {
    const page = await newPage(browser);
    await page.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    });
    await openSite(page);
    if (english) await page.check('#langue-en');
    await startProgram(page, 'popprint');
    assert.match((await state(page)).message, expected);
    await typeScript(page, SHORT, { reads: 0 });
    const last = await ended(page);
    assert.equal(last.exitStatus, 0, last.message);
    assert.match(last.message, expected);
    if (english) await expectEnglish(page, 'storage refused, after the end');
    await page.context().close();
  }
});
