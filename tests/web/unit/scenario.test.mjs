// A scenario's forms: the short text of its inputs, the link's fragment and
// the key script, read back as written; damaged forms are refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  base64url, bytesOfBase64url, cellOfPixel, check, inputCounts, inputsOfText, inputsText, keyScript,
  pixelOfCell, reportHeader, scenarioFragment, scenarioOfFragment, scenarioOfKeyScript,
  scenarioOfText, scenarioText,
} from '../../../web/js/scenario.js';

const keys = (text, polls = []) =>
  [...text].map((c, i) => ({ polls: polls[i] || 0, key: c.charCodeAt(0) }));
const code = (key, polls = 0) => ({ polls, key });

// Inputs, their short text and their key script's lines of keys.
const CASES = [
  { what: 'printable keys', inputs: keys('x20V'), text: 'x20V', script: ['x20V'] },
  { what: 'Enter and Esc', inputs: [code(13), code(27), code(13)], text: '|`|',
    script: ['<Enter>', '<Esc><Enter>'] },
  { what: 'the marks themselves and <, #, space', inputs: keys('|`@~([{<# )]}'),
    text: '~7C~60~40~7E~28~5B~7B<# )]}',
    script: ['|`@~([{<lt><Code 35> )]}'] },
  { what: 'extended keys with a letter and without', inputs: [code(0), code(72), code(0), code(80),
    code(0), code(59), code(0), code(83)], text: '@u@d@3B@53', script: ['<Up><Down><F1><Del>'] },
  { what: 'a key typed during a projection, after tests', inputs: [code(13), code(120, 37), code(110)],
    text: '|(37)xn', script: ['<Enter>', '<Polls 37>xn'] },
  { what: 'tests between the two codes of an extended key', inputs: [code(0), code(72, 2)],
    text: '~00(2)H', script: ['<Code 0><Polls 2>H'] },
  { what: 'codes outside the printable ones', inputs: [code(8), code(9), code(130), code(255), code(10)],
    text: '~08~09~82~FF~0A', script: ['<Backspace><Tab><Code 130><Code 255><Code 10>'] },
  { what: 'clicks and the wheel', inputs: [{ polls: 0, click: { column: 12, row: 7 } },
    { polls: 3, wheel: -2 }, { polls: 0, wheel: 5 }, code(13)],
    text: '[12,7](3){-2}{5}|', script: ['<Click 12 7><Polls 3><Wheel -2><Wheel 5><Enter>'] },
  { what: 'nothing', inputs: [], text: '', script: [] },
];

const GRAPH = { program: 'popgraph', options: [], header: '' };

test('inputs: their short text and their key script, read back as they were', () => {
  for (const { what, inputs, text, script } of CASES) {
    assert.equal(inputsText(inputs), text, what);
    assert.deepEqual(inputsOfText(text), inputs, what);
    const written = keyScript({ ...GRAPH, inputs });
    const keyLines = written.split('\n').filter((line) => line !== '' && !line.startsWith('#'));
    assert.deepEqual(keyLines, script, what);
    assert.deepEqual(scenarioOfKeyScript(written).inputs, inputs, what);
  }
});

test('damaged inputs are refused', () => {
  for (const bad of ['(3', '(0)x', '(3)', '(3)(4)x', '[81,1]', '[1,26]', '[0,1]', '[1]', '{0}',
    '{101}', '{x}', '~0', '~zz', '@', '@Q', 'é', '\n', '|(-1)x']) {
    assert.throws(() => inputsOfText(bad), /unreadable/, JSON.stringify(bad));
  }
});

const SCENARIOS = [
  { program: 'popgraph', options: [], header: '', inputs: keys(' \r\r20\r') },
  { program: 'popprint', options: ['--onu', '--base', '2020', '--langue', 'en'],
    header: 'COUNTRY : FRANCE ; OPTIONS : TFR CONSTANT',
    inputs: [code(0), code(80), code(13), code(120, 412), { polls: 0, click: { column: 3, row: 4 } }] },
  { program: 'popgraph', options: ['--base', '2020'], header: 'PAYS : ÉTATS-UNIS', inputs: [] },
];

test('a scenario goes through its text, its link and its key script unchanged', async () => {
  for (const scenario of SCENARIOS) {
    assert.deepEqual(scenarioOfText(scenarioText(scenario)), scenario);
    for (const compress of [true, false]) {
      const fragment = await scenarioFragment(scenario, { compress });
      assert.match(fragment, /^s=[tz][A-Za-z0-9_-]*$/);
      assert.deepEqual(await scenarioOfFragment('#' + fragment), scenario);
    }
    assert.deepEqual(scenarioOfKeyScript(keyScript(scenario, ['made by the page'])), scenario);
  }
});

test('the link is compressed only when that makes it shorter', async () => {
  const short = await scenarioFragment({ ...GRAPH, inputs: keys('x') });
  assert.match(short, /^s=t/);
  const long = await scenarioFragment({ ...GRAPH, inputs: keys('\r'.repeat(200)) });
  assert.match(long, /^s=z/);
  assert.ok(long.length < (await scenarioFragment({ ...GRAPH, inputs: keys('\r'.repeat(200)) },
                                                 { compress: false })).length);
});

test('a link that cannot be read says why', async () => {
  const good = await scenarioFragment(SCENARIOS[1], { compress: false });
  const packed = await scenarioFragment({ ...GRAPH, inputs: keys('\r'.repeat(200)) });
  const plain = (text) => 's=t' + base64url(new TextEncoder().encode(text));
  const body = '1x\n\n|';
  const cases = [
    ['cut short', good.slice(0, -6), 'damaged'],
    ['a letter changed', good.slice(0, 20) + (good[20] === 'A' ? 'B' : 'A') + good.slice(21), 'damaged'],
    ['not base64url', 's=tAB*C', 'damaged'],
    ['an unknown kind', 's=q' + good.slice(3), 'damaged'],
    ['compressed bytes cut', packed.slice(0, 12), 'damaged'],
    ['a later version', plain('2g\n\n|\n0000'), 'version'],
    ['an unknown program', plain(`${body}\n${check(body)}`), 'program'],
    ['no check', plain('1g\n\n|'), 'damaged'],
  ];
  for (const [what, fragment, reason] of cases) {
    await assert.rejects(scenarioOfFragment(fragment), (e) => e.reason === reason, what);
  }
  assert.equal(await scenarioOfFragment(''), null);
  assert.equal(await scenarioOfFragment('#top'), null);
});

test('base64url: every length of bytes', () => {
  for (let n = 0; n < 8; ++n) {
    const bytes = Uint8Array.from({ length: n }, (_, i) => (i * 97 + 250) & 255);
    const written = base64url(bytes);
    assert.equal(written, Buffer.from(bytes).toString('base64url'));
    assert.deepEqual(bytesOfBase64url(written), bytes);
  }
  assert.equal(bytesOfBase64url('A'), null);
});

test('key scripts: the comments name the program and options; what popscript refuses is refused', () => {
  const script = '# program: popprint\n# options: --onu --langue en\n# anything\r\n' +
      ' <Enter>é<Snap a>\n<polls 5>X<HOME><Code 7><lt>\n';
  assert.deepEqual(scenarioOfKeyScript(script), {
    program: 'popprint', options: ['--onu', '--langue', 'en'], header: '',
    inputs: [code(32), code(13), code(130), code(88, 5), code(0), code(71), code(7), code(60)],
  });
  // The polls of several directives add up, as popscript holds them one after the other.
  assert.deepEqual(scenarioOfKeyScript('<Polls 2><Polls 3>x').inputs, [code(120, 5)]);
  assert.deepEqual(scenarioOfKeyScript('x').program, null);
  for (const bad of ['<Enter', '<Nope>', '<Code 256>', '<Click 81 1>', '<Wheel 0>', '€',
    '# options: --csv t.csv']) {
    assert.throws(() => scenarioOfKeyScript(bad), /line 1/, bad);
  }
});

test('the cell of a picture pixel, as the program finds it, and back', () => {
  const table = [
    [0, 0, 640, 400, { column: 1, row: 1 }],
    [639, 399, 640, 400, { column: 80, row: 25 }],
    [100, 50, 640, 400, { column: 13, row: 4 }],
    [100, 50, 320, 200, { column: 13, row: 7 }],
    [10, 400, 640, 480, null],
    [640, 10, 640, 400, null],
    [-1, 10, 640, 400, null],
  ];
  for (const [x, y, width, height, cell] of table) {
    assert.deepEqual(cellOfPixel(x, y, width, height), cell, `${x},${y} of ${width}x${height}`);
    if (cell) {
      const middle = pixelOfCell(cell.column, cell.row, height);
      assert.deepEqual(cellOfPixel(middle.x, middle.y, width, height), cell);
    }
  }
});

test('what the inputs hold, and the report\'s header', () => {
  assert.deepEqual(inputCounts([code(0), code(80), code(13), code(120, 9), code(13),
    { polls: 0, click: { column: 1, row: 1 } }, { polls: 0, wheel: 1 }]),
  { keys: 4, clicks: 1, wheels: 1, keysInRun: 1 });
  const report = Buffer.from('-----------------\r\n\r\nPAYS : \x90TATS\r\n\r\nOPTIONS : SNR  A\r\n' +
      '   MORT.\r\n\r\nPERIODE :1990-1994\r\n  0-4  1\r\n', 'latin1');
  assert.equal(reportHeader(report), 'PAYS : ÉTATS ; OPTIONS : SNR A ; MORT.');
  // popprint's report has its rule after the header.
  assert.equal(reportHeader(Buffer.from('\r\n\r\npays : Canada\r\n\r\nOPTIONS : SNR\r\n-------\r\n' +
      '\r\nPERIODE :2040-2044\r\n')), 'pays : Canada ; OPTIONS : SNR');
  assert.equal(reportHeader(Buffer.from('pays : Canada\r\n')), '', 'no period yet');
  assert.equal(reportHeader(new Uint8Array(0)), '');
});
