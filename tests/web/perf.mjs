// The web page's figures (not a test: it only prints them), run by
// scripts/web_figures.sh with the same environment as the tests:
//   - the size of everything the page loads up to the title screen, each
//     file compressed with gzip as a web server sends it;
//   - the time from the start of the page load to the title screen drawn;
//   - a whole 100-year popgraph run at the shortest animation delay (1 ms,
//     13 speed-ups), in the page and on the desktop build: the real window
//     under Xvfb (timed by desktop/window_run_time.sh, handed over in
//     DESKTOP_WINDOW_RUN_MS) and popscript (its waits are a virtual clock, so
//     its time is the computing time measured here plus the waits it counts).

import { gzipSync } from 'node:zlib';

import { launchBrowser, newPage, runDesktop, siteUrl, settle, state, typeScript } from './lib/harness.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// Until the title is drawn the page's clock runs from the navigation start.
const WATCH_TITLE = `
  (() => {
    const watch = () => {
      const s = window.popTest && window.popTest.state();
      if (s && s.waitingForKey && s.keyReads === 0) { window.titleDrawnAt = performance.now(); return; }
      setTimeout(watch, 1);
    };
    watch();
  })();`;

async function titleTime(browser, { sizes, button }) {
  const page = await newPage(browser);
  if (sizes) {
    page.on('response', async (response) => {
      try {
        const body = await response.body();
        sizes.set(new URL(response.url()).pathname, { raw: body.length, gzip: gzipSync(body).length });
      } catch { /* a redirect has no body */ }
    });
  }
  await page.addInitScript(WATCH_TITLE);
  let from = 0;
  if (button) {
    await page.goto(siteUrl());
    await page.waitForSelector('#start-popgraph');
    from = await page.evaluate(() => performance.now());
    await page.click('#start-popgraph');
  } else {
    await page.goto(`${siteUrl()}?program=popgraph`);  // the page starts the program itself
  }
  await page.waitForFunction(() => window.titleDrawnAt !== undefined, null, { timeout: 30000 });
  const drawn = await page.evaluate(() => window.titleDrawnAt);
  await page.context().close();
  return drawn - from;
}

async function loadFigures(browser) {
  const sizes = new Map();
  await titleTime(browser, { sizes });  // the first load also fills the system's caches
  const times = [];
  const clickTimes = [];
  for (let run = 0; run < 5; ++run) {
    times.push(await titleTime(browser, {}));
    clickTimes.push(await titleTime(browser, { button: true }));
  }
  let raw = 0;
  let gzip = 0;
  console.log('== what the page loads up to the title screen (gzip level 6 per file)');
  for (const [path, size] of [...sizes].sort()) {
    console.log(`   ${path.padEnd(28)} ${kb(size.raw).padStart(12)} ${kb(size.gzip).padStart(12)}`);
    raw += size.raw;
    gzip += size.gzip;
  }
  console.log(`   ${'all'.padEnd(28)} ${kb(raw).padStart(12)} ${kb(gzip).padStart(12)}  (goal: at most 1.5 MB compressed)`);
  console.log('== page load to popgraph title screen drawn (ms, a fresh browser context each time)');
  console.log(`   index.html?program=popgraph, from the navigation start: ${times.map((t) => t.toFixed(0)).join(' ')}; ` +
    `median ${median(times).toFixed(0)} (goal: under 500)`);
  console.log(`   from a click on the popgraph button of the loaded page: ${clickTimes.map((t) => t.toFixed(0)).join(' ')}; ` +
    `median ${median(clickTimes).toFixed(0)}`);
}

// 13 projections of one period, each ended by a speed-up, take the delay
// from 1000 ms to 1 ms; the 14th projection is the 100-year run.
const SPEED_UPS = 13;
const SHORT = '<Enter><Enter>1<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Polls 1000000>nnoA<Enter>o';
const SETUP = ' ' + SHORT.repeat(SPEED_UPS) + '<Enter><Enter>100<Enter><Enter><Enter><Enter><Enter><Enter>';
const CONFIRM = '<Enter>';

// After a run: no overlay, no prolongation, no change of speed, another
// projection of 100 years at the same speed.
const AGAIN = 'nnno<Enter><Enter>100<Enter><Enter><Enter><Enter><Enter><Enter>';
const RUNS = 5;

// The runs of one session, each timed from the confirmation to the end-of-run
// question (the page's clock); the first one follows the 13 short runs.
async function pageRuns(browser) {
  const page = await newPage(browser);
  await page.goto(siteUrl());
  await page.waitForFunction(() => window.popTest !== undefined);
  await page.click('#start-popgraph');
  await settle(page, 0);
  const session = { reads: 0 };
  const runs = [];
  for (let run = 0; run < RUNS; ++run) {
    await typeScript(page, run === 0 ? SETUP : AGAIN, session, async () => {});
    await settle(page, session.reads);
    const reads = session.reads + 1;
    await page.evaluate((n) => {
      const polls = window.popTest.state().polls;
      window.runTimes = { start: performance.now() };
      const watch = () => {
        const s = window.popTest.state();
        if (window.runTimes.firstPoll === undefined && s.polls > polls) window.runTimes.firstPoll = performance.now();
        if (s.waitingForKey && s.keyReads === n) {
          window.runTimes.end = performance.now();
          window.runTimes.polls = s.polls - polls;
          return;
        }
        setTimeout(watch, 0);
      };
      watch();
    }, reads);
    await typeScript(page, CONFIRM, session);
    await page.waitForFunction(() => window.runTimes.end !== undefined, null, { timeout: 300000, polling: 100 });
    const times = await page.evaluate(() => window.runTimes);
    runs.push({ total: times.end - times.start, periods: times.end - times.firstPoll, polls: times.polls });
  }
  await page.context().close();
  return runs;
}

function desktopRun() {
  // The same keys up to the confirmation, and up to the end of the run.
  const until = (script) => {
    const walls = [];
    let clock = 0;
    for (let i = 0; i < 5; ++i) {
      const started = process.hrtime.bigint();
      const run = runDesktop('popgraph', script, 'figures');
      walls.push(Number(process.hrtime.bigint() - started) / 1e6);
      if (run.status !== 125) throw new Error(`popscript: ${run.stderr}`);
      clock = Number(/clock (\d+) ms/.exec(run.stderr)[1]);
    }
    return { wall: median(walls), clock };
  };
  const before = until(SETUP);
  const whole = until(SETUP + CONFIRM);
  return { computing: whole.wall - before.wall, waits: whole.clock - before.clock };
}

const browser = await launchBrowser();
try {
  await loadFigures(browser);
  console.log('== a whole 100-year popgraph run (21 periods) at the 1 ms delay');
  const runs = await pageRuns(browser);
  // The start screen waits 3 s in both builds.
  const webRuns = runs.map((run) => run.total - 3000);
  const webRun = median(webRuns);
  console.log(`   page, ${RUNS} runs of one session, from the confirmation to the end-of-run question, ` +
    `without the start screen's 3 s: ${webRuns.map((t) => t.toFixed(0)).join(' ')} ms; median ${webRun.toFixed(0)} ms; ` +
    `from the first period's key test: median ${median(runs.map((run) => run.periods)).toFixed(0)} ms ` +
    `(${runs[0].polls} key tests a run)`);
  const desktop = desktopRun();
  const desktopTime = desktop.computing + desktop.waits - 3000;
  console.log(`   desktop (popscript): ${desktop.computing.toFixed(0)} ms of computing (process time ` +
    `difference, median of 5) + ${desktop.waits - 3000} ms of waits after the start screen = ${desktopTime.toFixed(0)} ms`);
  console.log(`   ratio page / desktop (popscript): ${(webRun / desktopTime).toFixed(2)}`);
  const window = Number(process.env.DESKTOP_WINDOW_RUN_MS);
  if (window > 0) {
    console.log(`   desktop window (Xvfb, 1280 x 960), median of ${RUNS} runs of one session: ${window.toFixed(0)} ms ` +
      `from the confirmation to the end-of-run question shown, ${(window - 3000).toFixed(0)} ms without the start screen ` +
      `(all: ${process.env.DESKTOP_WINDOW_RUNS_MS})`);
    console.log(`   ratio page / desktop window: ${(webRun / (window - 3000)).toFixed(2)} (goal: at most 3)`);
  }
} finally {
  await browser.close();
}
