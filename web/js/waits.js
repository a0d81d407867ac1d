// Waits of the program that give the page back to the browser: a message to
// itself comes back as soon as the browser has run what is pending, without
// the 4 ms a chain of timers is held to.

const soonCallbacks = [];
let soonChannel = null;

export function soon(callback) {
  if (!soonChannel) {
    soonChannel = new MessageChannel();
    soonChannel.port1.onmessage = () => soonCallbacks.shift()();
    // Node (the unit tests) would otherwise wait for the port forever.
    soonChannel.port1.unref?.();
  }
  soonCallbacks.push(callback);
  soonChannel.port2.postMessage(0);
}

// Resolves after `milliseconds`, to the millisecond: a timer for the most of
// a long wait, then messages until the time has come.
export function sleep(milliseconds, clock = performance) {
  const deadline = clock.now() + milliseconds;
  return new Promise((resolve) => {
    const check = () => {
      const left = deadline - clock.now();
      if (left <= 0) {
        resolve();
      } else if (left > 8) {
        setTimeout(check, left - 4);
      } else {
        soon(check);
      }
    };
    if (milliseconds > 8) {
      setTimeout(check, milliseconds - 4);
    } else {
      soon(check);
    }
  });
}
