// "Comparer avec l'ONU" ticked: the program runs with --onu, so the page shows,
// pixel for pixel, what the desktop build shows with --onu for the same keys
// (the UN outline over the bars, the UN line on row 2 and, in popgraph, the
// UN curve of the population graph). Left unticked, the next start runs
// without it.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { ended, expectFrame, frame, launchBrowser, newPage, openSite, runDesktop, settle, startProgram, state, typeScript } from './lib/harness.mjs';

// The United States: the America list, then its last entry.
const US = '<Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(16) + '<Enter>';

// popgraph takes the population graph (4, 5, 3); x opens the pause at the
// first period, which then goes on; the run of 30 years ends in 2020. With
// the comparison the dialogue also asks the migrations (Enter: none).
const session = (program, onu) => {
  const migrations = onu ? '<Enter>' : '';
  return program === 'popgraph'
    ? ' ' + US + 'O<Down><Down><Down><Enter><Enter>30<Enter><Enter><Enter><Enter><Enter>' +
        migrations + '<Enter><Enter>x<Snap period1>o<Polls 1000000><Snap end>nnnn'
    : ' ' + US + '30<Enter><Enter><Enter>2.1<Enter><Enter>' + migrations +
        '<Enter>x<Snap period1>o<Polls 1000000><Snap end>nnnn';
};

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

for (const program of ['popgraph', 'popprint']) {
  test(`${program}: with the comparison ticked, the run is the desktop's with --onu`, async () => {
    const script = session(program, true);
    const plainScript = session(program, false);
    const withUn = runDesktop(program, script, `onu-${program}`, ['--onu']);
    assert.equal(withUn.status, 0, withUn.stderr);
    assert.match(withUn.snapText('end').split('\n')[1], /^ONU 2020 (avec migr\. )?: /);
    const without = runDesktop(program, plainScript, `no-onu-${program}`);
    assert.equal(without.status, 0, without.stderr);

    const page = await newPage(browser);
    await openSite(page);
    await page.check('#compare-onu');
    await startProgram(page, program);
    assert.equal(await page.isDisabled('#compare-onu'), true, 'the box is fixed while a program runs');
    let reading = { reads: 0 };
    const compared = [];
    await typeScript(page, script, reading, async (name) => {
      await expectFrame(page, withUn.snap(name), `${program} --onu ${name}`);
      compared.push(name);
    });
    assert.deepEqual(compared, ['period1', 'end']);
    assert.equal((await ended(page)).exitStatus, 0);

    // Unticked, the same keys (but the migration answer) give the pictures
    // without the comparison.
    await page.uncheck('#compare-onu');
    await page.click('#restart');
    await settle(page, 0);
    reading = { reads: 0 };
    await typeScript(page, plainScript, reading, async (name) => {
      await expectFrame(page, without.snap(name), `${program} ${name}`);
    });
    assert.equal((await ended(page)).exitStatus, 0);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

test('the UN\'s files of the entry chosen are fetched only for a start with the comparison', async () => {
  // The first country chosen, the program waits in its scenario.
  for (const compare of [false, true]) {
    const page = await newPage(browser);
    const fetched = [];
    page.on('request', (request) => {
      const name = new URL(request.url()).pathname.split('/').pop();
      if (name.endsWith('.csv')) fetched.push(name);
    });
    await openSite(page);
    if (compare) await page.check('#compare-onu');
    await startProgram(page, 'popprint');
    await typeScript(page, ' <Enter>', { reads: 0 });
    await settle(page, 2);
    // Only the first entry's slices of the UN's two files.
    assert.deepEqual(fetched.sort(), compare ? ['hyponu-001.csv', 'popref-001.csv'] : []);
    assert.equal((await state(page)).running, true, (await state(page)).message);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  }
});

for (const [file, reader] of [['popref.csv', 'ReadReferencePyramids'], ['hyponu.csv', 'ReadUnAssumptions']]) {
test(`with the comparison ticked and no ${file} to fetch, the program names the file on the canvas until a key and ends with 2`, async () => {
  const page = await newPage(browser);
  await page.route(`**/onu/${file.replace('.csv', '')}-*.csv`, (route) => route.fulfill({ status: 404, body: '' }));
  await openSite(page);
  await page.check('#compare-onu');
  // The file is read when the first country is chosen: the title, then the
  // first entry of the menu. Then the error's title in light red on row 3 of
  // the text screen (columns 5 to 45), the program waiting for a key.
  await startProgram(page, 'popprint');
  await typeScript(page, ' <Enter>', { reads: 0 });
  await settle(page, 2);
  const shown = await frame(page);
  let red = 0;
  for (let y = 32; y < 48; y += 1) {
    for (let x = 32; x < 360; x += 1) {
      const i = (y * shown.width + x) * 4;
      if (shown.rgba[i] === 0xff && shown.rgba[i + 1] === 0x55 && shown.rgba[i + 2] === 0x55) red += 1;
    }
  }
  assert.ok(red > 100, `the error's title is not on the canvas (${red} light red pixels)`);
  assert.equal((await state(page)).running, true);
  await page.keyboard.press('Enter');
  const last = await ended(page);
  assert.equal(last.exitStatus, 2);
  assert.ok(last.message.includes(`/pop/${file} : `), last.message);
  assert.match(last.message, /introuvable.*--onu/);
  assert.ok(last.message.includes(`Runtime error 2 at ${reader}.`), last.message);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
}
