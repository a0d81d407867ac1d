// A scenario played again: the link of a run (in a new browser context,
// with nothing kept), its key script on the desktop, a key script opened on
// the page and "Rejouer" after a run all give the first run's report byte
// for byte. The pause comes after some of the run's key-waiting tests, so
// that a replay that typed it at another test would give another report.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import {
  cellPoint, ended, expectEndWithReport, launchBrowser, newPage, openSite, pageReport, runDesktop,
  settle, settlePointer, sharedKeys, siteUrl, state, typeScript,
} from './lib/harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Waits for the program's end with status 0; returns its report.
async function endReport(page, what) {
  const last = await ended(page, 120000);
  assert.equal(last.exitStatus, 0, `${what}: ${last.message}`);
  return pageReport(page);
}

// Types the pause key once the run has made `polls` more key-waiting tests.
async function pauseAfterPolls(page, polls) {
  const from = (await state(page)).polls;
  await page.waitForFunction((n) => window.popTest.state().polls >= n, from + polls,
                             { timeout: 60000, polling: 5 });
  await page.keyboard.press('x');
}

async function downloaded(page, selector) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: download.suggestedFilename(), text: readFileSync(await download.path(), 'utf8') };
}

// popgraph, 50 years, Canada chosen with the wheel and a click, a pause
// during the projection (after its third period: popgraph's periods are a
// second apart) for a crisis (10 % of the men aged 20 to 39, 20 % of the
// others, 30 % of the births), then no to every end question.
const SCENARIO = '<Enter>50<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>';
const CRISIS = 'nnoc10<Enter>20<Enter>30<Enter><Polls 1>nnnn';
const first = {};

test('popgraph: a run\'s link, opened in a new browser context and replayed, gives the same report', async () => {
  const page = await newPage(browser);
  await openSite(page);
  assert.equal(await page.isHidden('#share'), true, 'a link before any run');
  await page.click('#start-popgraph');
  await settle(page, 0);
  await page.keyboard.press(' ');
  await settle(page, 1);
  const middle = await cellPoint(page, 40, 13);
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel(0, 400);
  await settlePointer(page, 1, 1);
  await page.keyboard.press('Enter');
  await settlePointer(page, 1, 2);
  const canada = await cellPoint(page, 45, 21);
  await page.mouse.click(canada.x, canada.y);
  await settlePointer(page, 2, 2);
  const session = { reads: 2 };
  await typeScript(page, SCENARIO, session);
  // The link is offered during the run too.
  assert.equal(await page.isVisible('#share'), true, 'no link during the run');
  await pauseAfterPolls(page, 3);
  session.reads += 1;
  await typeScript(page, CRISIS, session);
  first.report = await endReport(page, 'the first run');
  assert.match(first.report.toString('latin1'), /PAYS : Canada/);
  assert.match(await page.textContent('#scenario-summary'), /popgraph.*PAYS : Canada/);

  await page.click('#share');
  await page.waitForFunction(() => document.querySelector('#share-link').value !== '');
  first.link = await page.inputValue('#share-link');
  assert.ok(first.link.startsWith(siteUrl().replace(/\/?$/, '/')), first.link);
  assert.match(first.link, /#s=[tz][A-Za-z0-9_-]+$/);
  first.script = await downloaded(page, '#download-script');
  assert.equal(first.script.name, 'scenario-popgraph.keys');
  await page.context().close();

  const other = await newPage(browser);
  await other.goto(first.link);
  await other.waitForFunction(() => window.popTest !== undefined);
  await other.waitForSelector('#replay', { state: 'visible' });
  const summary = await other.textContent('#scenario-summary');
  assert.match(summary, /popgraph, départ 1990 ; 42 touches dont 2 pendant la projection/);
  assert.match(summary, /PAYS : Canada/);
  assert.equal((await state(other)).program, null, 'the link started a program');
  await other.click('#replay');
  await other.waitForFunction(() => window.popTest.state().running);
  // The user's keys are ignored during the replay, and the status says so.
  await other.keyboard.press('n');
  await other.waitForFunction(() => /touches sont ignorées/.test(window.popTest.state().message));
  const replayed = await endReport(other, 'the replay');
  assert.ok(replayed.equals(first.report),
    `the replay's report (${replayed.length} bytes) differs from the first run's (${first.report.length})`);
  assert.deepEqual(other.problems, []);
  await other.context().close();
});

test('popgraph: the run\'s key script, replayed by popscript, gives the same report', () => {
  assert.ok(first.script, 'no key script from the first test');
  const { text } = first.script;
  assert.match(text, /^# program: popgraph$/m);
  assert.match(text, /^# options: $/m);
  // The pause comes after the recorded tests, the clicks on console cells.
  assert.match(text, /<Polls [1-9]\d*>x/);
  assert.match(text, /<Wheel 4>/);
  assert.match(text, /<Click 45 21>/);
  const desktop = runDesktop('popgraph', text, 'replay-script');
  assert.equal(desktop.status, 0, desktop.stderr);
  assert.ok(desktop.report.equals(first.report),
    `popscript's report (${desktop.report.length} bytes) differs from the page's (${first.report.length})`);
});

test('popgraph: a key script opened on the page is replayed, in English, as popscript replays it', async () => {
  const keys = sharedKeys('popgraph', 'to_country1', 'scenario', 'end_of_run');
  const script = `# program: popgraph\n# options: --langue en\n${keys}\n`;
  const desktop = runDesktop('popgraph', script, 'replay-open', ['--langue', 'en']);
  assert.equal(desktop.status, 0, desktop.stderr);

  const page = await newPage(browser);
  await openSite(page);
  await page.setInputFiles('#open-script', { name: 'lesson.keys', mimeType: 'text/plain',
                                             buffer: Buffer.from(script) });
  await page.waitForSelector('#replay', { state: 'visible' });
  assert.match(await page.textContent('#scenario-summary'), /popgraph, départ 1990, en anglais/);
  await page.click('#replay');
  await expectEndWithReport(page, desktop.report, 'the script opened');
  assert.deepEqual((await state(page)).arguments, ['--langue', 'en']);
  assert.equal(await page.getAttribute('html', 'lang'), 'en', 'the page did not follow the options');

  // A file the page cannot read is told, and nothing starts.
  await page.setInputFiles('#open-script', { name: 'bad.keys', mimeType: 'text/plain',
                                             buffer: Buffer.from('<Enter><Nope>\n') });
  await page.waitForFunction(() => /bad\.keys is not a key script/.test(window.popTest.state().message));
  assert.match(await page.textContent('#status details'), /line 1: unknown key name <Nope>/);
  assert.equal((await state(page)).running, false);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a link the page cannot read gets a plain sentence, and nothing starts', async () => {
  const page = await newPage(browser);
  const plain = (text) => '#s=t' + Buffer.from(text).toString('base64url');
  const cases = [
    ['cut short', first.link ? '#' + first.link.split('#')[1].slice(0, -8) : '#s=tMWcKCnw', /abîmé/],
    ['not base64', '#s=t%%%', /abîmé/],
    ['a later version', plain('9g\n\n|\n0000'), /autre version de la page \(version 9\)/],
  ];
  let loaded = false;
  for (const [what, fragment, sentence] of cases) {
    // The first opens the page; the others change its fragment only, as a
    // link pasted in the same tab does.
    await page.goto(siteUrl() + fragment);
    if (!loaded) await page.waitForFunction(() => window.popTest !== undefined);
    loaded = true;
    await page.waitForFunction((source) => new RegExp(source).test(window.popTest.state().message),
                               sentence.source, { timeout: 10000 });
    const now = await state(page);
    assert.equal(now.program, null, `${what}: a program started`);
    assert.equal(await page.isHidden('#replay'), true, `${what}: Rejouer offered`);
    assert.match(now.message, /rien n'a démarré/, what);
  }
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('popgraph from 2020: "Rejouer" after a run gives the same report again', async () => {
  const script = ' <Enter><Enter>20<Enter>V<Enter>75<Enter>10<Enter>F<Enter>1.8<Enter><Enter>R<Enter><Enter>' +
      'xnnoc10<Enter>20<Enter>30<Enter><Polls 1000000>no10<Enter><Polls 1000000>nnnn';
  const page = await newPage(browser);
  await openSite(page);
  await page.selectOption('#base', '2020');
  await page.click('#start-popgraph');
  await settle(page, 0);
  await typeScript(page, script, { reads: 0 });
  const report = await endReport(page, 'the first run');
  assert.equal(await page.isVisible('#restart'), true);
  await page.click('#replay');
  await page.waitForFunction(() => window.popTest.state().running);
  assert.equal(await page.isHidden('#replay'), true, 'Rejouer offered during the replay');
  const again = await endReport(page, 'Rejouer');
  assert.ok(again.equals(report), `Rejouer's report (${again.length} bytes) differs (${report.length})`);
  assert.deepEqual((await state(page)).arguments, ['--base', '2020']);
  // And once more, from the replay's own recording.
  await page.click('#replay');
  await page.waitForFunction(() => window.popTest.state().running);
  assert.ok((await endReport(page, 'Rejouer twice')).equals(report));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
