// Any screen: a phone either way up, a tablet and two desktop windows show
// the screen and the key bar whole, neither over the other nor over the bar
// or the explanations; a phone held sideways keeps most of its height for the
// screen, with the keys beside it. A list menu's items come as buttons for a
// finger, clear of both. The figures are printed for the record.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { expectEndWithReport, expectFrame, launchBrowser, newPage, openSite, runDesktop, settle, settlePointer, state, tapScript, typeScript } from './lib/harness.mjs';

const TOUCH = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const TABLET = { width: 1024, height: 768 };
const PHONES = [{ width: 390, height: 844 }, { width: 844, height: 390 }];
const SIZES = [
  { width: 390, height: 844, touch: true, keys: 'under' },
  { width: 844, height: 390, touch: true, keys: 'beside' },
  { width: 1024, height: 768, touch: true, keys: 'under' },
  { width: 1366, height: 768, touch: false, keys: 'under' },
  { width: 1920, height: 1080, touch: false, keys: 'under' },
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The boxes of the page's parts, and of every key and menu button shown.
// (After two frames: the screen is fitted again when its stage changes.)
export const measure = (page) => page.evaluate(async () => {
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const box = (element) => {
    if (!element || element.hidden || element.getClientRects().length === 0) return null;
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const shown = (selector) => [...document.querySelectorAll(selector)]
    .filter((b) => !b.hidden && b.offsetWidth > 0).map((b) => ({ label: b.textContent, ...box(b) }));
  return {
    viewport: { width: innerWidth, height: innerHeight },
    canvas: box(document.getElementById('screen')),
    keys: box(document.getElementById('keys')),
    bar: box(document.getElementById('bar')),
    help: box(document.getElementById('help')),
    menu: box(document.getElementById('menu-items')),
    keyButtons: shown('#keys button'),
    menuButtons: shown('#menu-items button'),
  };
});

const round = (b) => b && `${Math.round(b.width)}x${Math.round(b.height)} at (${Math.round(b.x)}, ${Math.round(b.y)})`;
const overlap = (a, b) => Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5 &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;
const inside = (a, b) => a.x >= b.x - 0.5 && a.y >= b.y - 0.5 &&
  a.x + a.width <= b.x + b.width + 0.5 && a.y + a.height <= b.y + b.height + 0.5;

// Fails unless the screen and the key bar are whole in the window and
// clear of each other and of the page's other parts.
export function expectClear(m, where) {
  const window = { x: 0, y: 0, ...m.viewport };
  const parts = { canvas: m.canvas, keys: m.keys, bar: m.bar, help: m.help, menu: m.menu };
  for (const name of ['canvas', 'keys']) {
    assert.ok(parts[name], `${where}: no ${name}`);
    assert.ok(inside(parts[name], window), `${where}: the ${name} (${round(parts[name])}) leaves the window`);
    for (const [other, b] of Object.entries(parts)) {
      if (other === name || !b || (name === 'keys' && other === 'canvas')) continue;
      assert.ok(!overlap(parts[name], b), `${where}: the ${other} (${round(b)}) covers the ${name} (${round(parts[name])})`);
    }
  }
  assert.ok(!overlap(m.canvas, m.keys), `${where}: the keys cover the screen`);
  for (const k of m.keyButtons) {
    assert.ok(inside(k, m.keys) && inside(k, window), `${where}: key ${k.label} (${round(k)}) is cut off`);
    assert.ok(k.width >= 44 && k.height >= 44, `${where}: key ${k.label} is ${k.width} x ${k.height}`);
  }
}

for (const size of SIZES) {
  const { width, height, touch, keys } = size;
  test(`${width}x${height}${touch ? ' (touch)' : ''}: the screen and the keys (${keys} it) are whole, and so are a menu's buttons`, async () => {
    const page = await newPage(browser, { width, height }, touch ? TOUCH : {});
    await openSite(page);
    if (!(await page.isVisible('#keys'))) await page.click('#toggle-keys');
    await page.click('#start-popgraph');
    await settle(page, 0);
    const title = await measure(page);
    console.log(`${width}x${height}: canvas ${round(title.canvas)}, key bar ${round(title.keys)}, ` +
      `top bar ${round(title.bar)}, screen ${(100 * title.canvas.height / height).toFixed(1)} % of the height`);
    expectClear(title, `${width}x${height} at the title`);
    if (keys === 'beside') {
      assert.ok(title.keys.x >= title.canvas.x + title.canvas.width - 0.5 &&
        title.keys.y < title.canvas.y + title.canvas.height, `the keys are not beside the screen: ${round(title.keys)}`);
      assert.ok(title.canvas.height >= 0.6 * height, `the screen is ${title.canvas.height} high in ${height}`);
    } else {
      assert.ok(title.keys.y >= title.canvas.y + title.canvas.height - 0.5, `the keys are not under the screen: ${round(title.keys)}`);
    }

    // The region menu: its items as buttons, clear of the screen and keys.
    await page.keyboard.press('Enter');
    await settle(page, 1);
    await page.waitForSelector('#menu-items button');
    const menu = await measure(page);
    console.log(`${width}x${height}, region menu: canvas ${round(menu.canvas)}, key bar ${round(menu.keys)}, ` +
      `menu buttons ${round(menu.menu)} (${menu.menuButtons.length})`);
    expectClear(menu, `${width}x${height} in the region menu`);
    assert.ok(inside(menu.menu, { x: 0, y: 0, ...menu.viewport }), `the menu's buttons leave the window: ${round(menu.menu)}`);
    for (const b of menu.menuButtons) {
      assert.ok(b.height >= 44, `menu button ${b.label} is ${b.height} high`);
      assert.ok(b.x >= menu.menu.x - 0.5 && b.x + b.width <= menu.menu.x + menu.menu.width + 0.5,
        `menu button ${b.label} is cut off: ${round(b)}`);
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

// popprint by taps alone in full screen: a growth-rate objective below zero,
// a proportional pyramid, the duration changed in the pause.
const TAPS = ' <Enter>20<Enter>C<Enter>T<Enter>-0,5<Enter><Enter>P<Enter> NNNOD25<Enter><Polls 1000000>NNNN';

test('a tablet in full screen keeps the keys: a whole projection by taps gives the desktop\'s report, the same button leaves', async () => {
  const desktop = runDesktop('popprint', TAPS, 'fullscreen-taps');
  assert.equal(desktop.status, 0, desktop.stderr);
  const page = await newPage(browser, TABLET, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await openSite(page);
  await page.tap('#start-popprint');
  await settle(page, 0);
  await page.tap('#fullscreen');
  // The button comes along once the page has seen the change.
  await page.waitForFunction(() => document.fullscreenElement?.contains(document.getElementById('fullscreen')));
  const full = await page.evaluate(() => {
    const element = document.fullscreenElement;
    const keys = document.getElementById('keys');
    return {
      holdsKeys: element.contains(keys), holdsScreen: element.contains(document.getElementById('screen')),
      holdsMenu: element.contains(document.getElementById('menu-items')),
      holdsButton: element.contains(document.getElementById('fullscreen')),
    };
  });
  assert.deepEqual(full, { holdsKeys: true, holdsScreen: true, holdsMenu: true, holdsButton: true });
  assert.equal(await page.isVisible('#keys'), true);
  const boxes = await measure(page);
  expectClear({ ...boxes, bar: null, help: null }, 'full screen');
  await tapScript(page, TAPS, { reads: 0 });
  await expectEndWithReport(page, desktop.report, 'popprint by taps in full screen');
  await page.tap('#fullscreen');
  // Out of full screen, the button is back in the bar.
  await page.waitForFunction(() => document.fullscreenElement === null &&
    document.getElementById('fullscreen').closest('#bar') !== null);
  assert.equal(await page.isVisible('#fullscreen'), true);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// Canada: America is the region menu's fifth entry, Canada one of its
// countries. By keys, the arrows go there; by taps, their buttons.
const TO_CANADA = ' <Down><Down><Down><Down><Enter><Right>' + '<Down>'.repeat(15) + '<Enter>';
const SCENARIO = '20<Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 1000000>nnnn';

test('a tap on the title is Enter, and a region and a country chosen by their buttons give the arrows\' report', async () => {
  const desktop = runDesktop('popprint', '<Enter><Snap regions>' + TO_CANADA.slice(1) + SCENARIO, 'menu-buttons');
  assert.equal(desktop.status, 0, desktop.stderr);
  assert.match(desktop.report.toString('latin1'), /pays : Canada/);
  const page = await newPage(browser, PHONES[0], TOUCH);
  await openSite(page);
  await page.tap('#start-popprint');
  await settle(page, 0);
  assert.equal((await state(page)).anyKey, true, 'the title does not wait for any key');
  assert.equal(await page.isHidden('#menu-items'), true, 'menu buttons at the title');
  await page.tap('canvas#screen');
  await settle(page, 1);
  await expectFrame(page, desktop.snap('regions'), 'the region menu after a tap on the title');
  assert.equal((await state(page)).pointerReads, 0, 'the tap was taken as a click');

  const labels = await page.$$eval('#menu-items button', (buttons) => buttons.map((b) => b.textContent));
  assert.equal(labels.length >= 5, true, `region buttons: ${labels}`);
  await page.tap('#menu-items button:nth-child(5)');
  await settlePointer(page, 1, 1);
  const countries = await page.$$eval('#menu-items button', (buttons) => buttons.map((b) => b.textContent));
  assert.ok(countries.includes('Canada'), `no Canada among ${countries}`);
  await page.locator('#menu-items button', { hasText: /^Canada$/ }).tap();
  await settlePointer(page, 2, 1);
  assert.equal(await page.isHidden('#menu-items'), true, 'the menu buttons stay after the choice');
  await typeScript(page, SCENARIO, { reads: 1 });
  await expectEndWithReport(page, desktop.report, 'a country chosen by its button');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// WCAG's contrast of two CSS colours (rgb() or rgba() with alpha 1).
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

for (const phone of PHONES) {
  test(`a ${phone.width}x${phone.height} phone: the bar's controls are 44 pixels high, the keys stand out from their bar, Interrompre fits`, async () => {
    const page = await newPage(browser, phone, TOUCH);
    await openSite(page);
    const controls = await page.$$eval('#bar button, #bar select, #bar label', (all) => all
      .filter((e) => !e.hidden && e.offsetWidth > 0)
      .map((e) => ({ what: e.id || e.textContent.trim(), height: e.getBoundingClientRect().height })));
    assert.ok(controls.length >= 9, `controls: ${JSON.stringify(controls)}`);
    for (const c of controls) assert.ok(c.height >= 44, `${c.what} is ${c.height} high`);

    const faces = await page.$$eval('#keys button', (buttons) => {
      const bar = getComputedStyle(document.getElementById('keys')).backgroundColor;
      return buttons.filter((b) => !b.hidden).map((b) => {
        const style = getComputedStyle(b);
        return { key: b.dataset.key, bar, face: style.backgroundColor, border: style.borderTopColor,
                 borderWidth: parseFloat(style.borderTopWidth) };
      });
    });
    for (const f of faces) {
      const edge = Math.max(contrast(f.face, f.bar), f.borderWidth >= 1 ? contrast(f.border, f.bar) : 0);
      assert.ok(edge >= 3, `key ${JSON.stringify(f.key)}: ${f.face} / ${f.border} on ${f.bar}: ${edge.toFixed(2)}`);
    }
    // Every label inside its key, Interrompre (the longest) among them.
    const labels = await page.$$eval('#keys button', (buttons) => buttons.filter((b) => !b.hidden)
      .map((b) => ({ label: b.textContent, scroll: b.scrollWidth, client: b.clientWidth })));
    assert.ok(labels.some((l) => l.label === 'Interrompre'), 'no Interrompre key');
    for (const l of labels) assert.ok(l.scroll <= l.client, `${l.label} overflows its key: ${JSON.stringify(l)}`);
    await page.context().close();
  });
}

// The text cursor of the first scenario question blinks, unless the reader
// asked for reduced motion: the canvas differs from the picture without the
// cursor while it is on.
for (const reduced of [false, true]) {
  test(`the text cursor ${reduced ? 'stays on with reduced motion' : 'blinks'}`, async () => {
    const page = await newPage(browser);
    if (reduced) await page.emulateMedia({ reducedMotion: 'reduce' });
    await openSite(page);
    await page.click('#start-popprint');
    await settle(page, 0);
    await typeScript(page, 'x<Enter><Enter><Polls 1>', { reads: 0 });
    const samples = await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      const context = canvas.getContext('2d');
      const counts = [];
      for (let i = 0; i < 24; ++i) {
        const { width, height, rgba } = window.popTest.frame();
        const shown = context.getImageData(0, 0, width, height).data;
        let differ = 0;
        for (let j = 0; j < rgba.length; j += 4) {
          if (shown[j] !== rgba[j] || shown[j + 1] !== rgba[j + 1] || shown[j + 2] !== rgba[j + 2]) differ += 1;
        }
        counts.push(differ);
        await new Promise((done) => setTimeout(done, 50));
      }
      return counts;
    });
    const on = samples.filter((n) => n > 0).length;
    if (reduced) assert.equal(on, samples.length, `the cursor went off: ${samples}`);
    else assert.ok(on > 0 && on < samples.length, `the cursor does not blink: ${samples}`);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
