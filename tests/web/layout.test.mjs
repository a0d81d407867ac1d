// The screen keeps its 4:3 shape and fills the largest 4:3 area of the
// window, in wide, tall and small windows and after a resize; its pixels are
// drawn sharp.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, newPage, openSite, startProgram } from './lib/harness.mjs';

const VIEWPORTS = [
  { width: 1280, height: 960 },
  { width: 1600, height: 700 },
  { width: 700, height: 1100 },
  { width: 500, height: 360 },
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The canvas box and the box the page gives the screen (the canvas's parent).
const boxes = (page) => page.evaluate(() => {
  const canvas = document.querySelector('canvas#screen');
  const rect = (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  return {
    canvas: rect(canvas),
    area: rect(canvas.parentElement),
    rendering: getComputedStyle(canvas).imageRendering,
    viewport: { width: innerWidth, height: innerHeight },
  };
});

function expectLargest43({ canvas, area, viewport }, where) {
  const message = `${where}: canvas ${JSON.stringify(canvas)} in ${JSON.stringify(area)}, window ${JSON.stringify(viewport)}`;
  // The area the page gives the screen, within the window.
  const width = Math.min(area.width, viewport.width);
  const height = Math.min(area.height, viewport.height - Math.max(0, area.y));
  const fit = Math.min(width / 4, height / 3);
  assert.ok(Math.abs(canvas.width * 3 - canvas.height * 4) <= 4, `not 4:3: ${message}`);
  // Snapping to whole pixels may take up to 5 pixels off the width.
  assert.ok(canvas.width <= 4 * fit + 0.5 && canvas.width >= 4 * fit - 5,
    `not the largest 4:3 area: ${message}`);
  assert.ok(canvas.x >= -0.5 && canvas.y >= -0.5 && canvas.x + canvas.width <= viewport.width + 0.5 &&
    canvas.y + canvas.height <= viewport.height + 0.5, `outside the window: ${message}`);
  // The area must take the window's width or the rest of its height.
  assert.ok(area.width >= viewport.width - 40 || area.y + area.height >= viewport.height - 40,
    `the screen's area is much smaller than the window: ${message}`);
}

test('the screen keeps 4:3 and fills the largest 4:3 area of the window, resized or not', async () => {
  const page = await newPage(browser, VIEWPORTS[0]);
  await openSite(page);
  await startProgram(page, 'popgraph');
  for (const viewport of VIEWPORTS) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(({ width, height }) => innerWidth === width && innerHeight === height, viewport);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const measured = await boxes(page);
    expectLargest43(measured, `${viewport.width}x${viewport.height}`);
    assert.equal(measured.rendering, 'pixelated');
  }
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
