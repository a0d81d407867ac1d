// The run lock without Web Locks: tabs that claim the run over a
// BroadcastChannel (Node has the browser's BroadcastChannel).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { createRunLock, RUN_LOCK } from '../../../web/js/run_lock.js';

function tab(clock, id, windowMs = 200) {
  const channel = new BroadcastChannel(RUN_LOCK);
  const lock = createRunLock({ locks: null, channel, windowMs, now: () => clock(), newId: () => id });
  return { lock, channel };
}

const later = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('two starts in two tabs within the window: exactly one starts, the earlier', async (t) => {
  const cases = [
    { name: 'the same moment, the id settles it', times: [1000, 1000], winner: 0 },
    { name: 'the second 50 ms later', times: [1000, 1050], winner: 0 },
    { name: 'the second claims first', times: [1150, 1000], winner: 1 },
  ];
  for (const { name, times, winner } of cases) {
    await t.test(name, async () => {
      const tabs = times.map((at, i) => tab(() => at, `tab${i}`, 60));
      try {
        const results = await Promise.all(tabs.map(({ lock }) => lock.take()));
        assert.deepEqual(results, times.map((_, i) => i === winner));
      } finally {
        tabs.forEach(({ channel }) => channel.close());
      }
    });
  }
});

test('a claim that starts after the first tab claimed, before it runs, loses', async () => {
  // The first tab is still listening when the second claims; the second never
  // saw the first claim, and learns of it from the first tab's answer.
  const first = tab(() => 1000, 'a', 80);
  const second = tab(() => 1060, 'b', 80);
  try {
    const firstTake = first.lock.take();
    await later(30);
    const [a, b] = await Promise.all([firstTake, second.lock.take()]);
    assert.deepEqual([a, b], [true, false]);
  } finally {
    first.channel.close();
    second.channel.close();
  }
});

test('a tab that runs refuses the others until it releases the run', async () => {
  const running = tab(() => 1000, 'a', 40);
  const other = tab(() => 5000, 'b', 40);
  try {
    assert.equal(await running.lock.take(), true);
    assert.equal(await other.lock.take(), false);
    running.lock.release();
    assert.equal(await other.lock.take(), true);
  } finally {
    running.channel.close();
    other.channel.close();
  }
});

test('alone, or with no channel at all, a tab starts', async () => {
  const alone = tab(() => 1000, 'a', 20);
  try {
    assert.equal(await alone.lock.take(), true);
  } finally {
    alone.channel.close();
  }
  assert.equal(await createRunLock({ locks: null, channel: null }).take(), true);
});

test('with Web Locks, the lock is asked for without waiting and given back', async () => {
  const asked = [];
  let held = null;
  const locks = {
    request(name, options, callback) {
      asked.push([name, options.ifAvailable]);
      const result = callback(held ? null : { name });
      if (result) held = result.then(() => { held = null; });
      return Promise.resolve();
    },
  };
  const first = createRunLock({ locks, channel: null });
  const second = createRunLock({ locks, channel: null });
  assert.equal(await first.take(), true);
  assert.equal(await second.take(), false);
  first.release();
  await held;
  assert.equal(await second.take(), true);
  assert.deepEqual(asked[0], [RUN_LOCK, true]);
});
