// One program at a time in this browser: two tabs would write the same kept
// report. A start takes the browser's lock (Web Locks), or, where there is
// none (some file:// pages), claims the run over a BroadcastChannel.
//
// Without Web Locks a tab that wants to start sends a claim (its time and a
// random id) and listens for `windowMs`: a tab that runs answers "running",
// and a tab that claims too answers any later claim with its own. Of two
// claims the earlier wins (the id settles a tie), so of two starts in two tabs
// at nearly the same moment exactly one starts.

export const RUN_LOCK = 'populokinetoscope-run';

function earlier(a, b) {
  return a.at < b.at || (a.at === b.at && a.id < b.id);
}

// `locks`: navigator.locks or null; `channel`: a BroadcastChannel or null.
export function createRunLock({ locks, channel, windowMs = 200,
                                now = () => performance.timeOrigin + performance.now(),
                                newId = () => Math.random().toString(36).slice(2) }) {
  let release = () => {};
  let claim = null;  // this tab's claim while it waits for the answers
  let held = false;  // this tab has the run (over the channel)

  if (channel) {
    channel.addEventListener('message', (event) => {
      const data = event.data;
      if (!data || typeof data !== 'object') return;
      if (data.type === 'claim') {
        if (held) {
          channel.postMessage({ type: 'running' });
        } else if (claim && earlier(claim, data)) {
          channel.postMessage({ type: 'claim', at: claim.at, id: claim.id });
        }
      }
    });
  }

  function claimOverChannel() {
    if (!channel) return Promise.resolve(true);
    const mine = { at: now(), id: newId() };
    claim = mine;
    return new Promise((resolve) => {
      const listener = (event) => {
        const data = event.data;
        if (!data || typeof data !== 'object') return;
        const lost = data.type === 'running' ||
            (data.type === 'claim' && earlier({ at: data.at, id: data.id }, mine));
        if (!lost) return;
        done(false);
      };
      const done = (won) => {
        channel.removeEventListener('message', listener);
        clearTimeout(timer);
        if (claim === mine) claim = null;
        if (won) {
          held = true;
          release = () => {
            release = () => {};
            held = false;
          };
        }
        resolve(won);
      };
      const timer = setTimeout(() => done(true), windowMs);
      channel.addEventListener('message', listener);
      channel.postMessage({ type: 'claim', at: mine.at, id: mine.id });
    });
  }

  return {
    // Resolves to true when this tab may run a program, false when another runs.
    take() {
      if (locks && locks.request) {
        return new Promise((resolve) => {
          locks.request(RUN_LOCK, { ifAvailable: true }, (lock) => {
            if (!lock) {
              resolve(false);
              return undefined;
            }
            return new Promise((let_go) => {
              release = () => {
                release = () => {};
                let_go();
              };
              resolve(true);
            });
          }).catch(() => resolve(claimOverChannel()));
        });
      }
      return claimOverChannel();
    },
    release() {
      release();
    },
  };
}
