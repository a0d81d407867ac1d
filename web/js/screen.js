// The program's picture in the canvas: drawn at its own size, shown in the
// largest 4:3 area of the stage, with the text cursor blinking over it.

const BLINK_MS = 267;  // the text cursor's rhythm on the PC

// The largest 4:3 area of a box of `width` x `height` CSS pixels, in whole
// device pixels (a multiple of 4 of them wide), centred.
export function fitArea(width, height, ratio = 1) {
  let areaWidth = Math.min(width, height * 4 / 3);
  areaWidth = Math.max(0, Math.floor(areaWidth * ratio / 4) * 4 / ratio);
  const areaHeight = areaWidth * 3 / 4;
  return { width: areaWidth, height: areaHeight, left: Math.floor((width - areaWidth) / 2),
           top: Math.floor((height - areaHeight) / 2) };
}

// The screen: `present` takes a picture from the program, `frame` gives it
// back, `layout` fits the canvas to the stage.
export function createScreen(canvas, stage, { reducedMotion = () => false } = {}) {
  const context = canvas.getContext('2d', { alpha: false });
  let frame = { width: 0, height: 0, rgba: new Uint8ClampedArray(0) };
  let cursor = null;  // { x, y, width, height, colour } over the text console
  let cursorOn = true;

  function draw() {
    if (frame.width === 0) return;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(frame.rgba), frame.width,
                                       frame.height), 0, 0);
    if (cursor && cursorOn) {
      context.fillStyle = cursor.colour;
      context.fillRect(cursor.x, cursor.y, cursor.width, cursor.height);
    }
  }

  // With reduced motion asked for, the cursor stays on.
  setInterval(() => {
    const next = reducedMotion() ? true : !cursorOn;
    if (next === cursorOn) return;
    cursorOn = next;
    if (cursor) draw();
  }, BLINK_MS);

  function layout() {
    const area = fitArea(stage.clientWidth, stage.clientHeight, window.devicePixelRatio || 1);
    canvas.style.width = area.width + 'px';
    canvas.style.height = area.height + 'px';
    canvas.style.left = area.left + 'px';
    canvas.style.top = area.top + 'px';
  }

  return {
    present(view, width, height, cursorShown, x, y, cursorWidth, cursorHeight, rgb) {
      frame = { width, height, rgba: new Uint8ClampedArray(view) };
      cursor = cursorShown
          ? { x, y, width: cursorWidth, height: cursorHeight,
              colour: '#' + (rgb >>> 0).toString(16).padStart(6, '0') }
          : null;
      cursorOn = true;
      draw();
    },
    hideCursor() {
      cursor = null;
      draw();
    },
    frame: () => frame,
    cursorShown: () => cursor !== null && cursorOn,
    layout,
  };
}

// Full screen: the play area (the stage, a list menu's items and the keys).
export const fullScreenElement = () =>
  document.fullscreenElement || document.webkitFullscreenElement || null;

export function toggleFullScreen(container) {
  const leave = document.exitFullscreen || document.webkitExitFullscreen;
  const enter = container.requestFullscreen || container.webkitRequestFullscreen;
  const asked = fullScreenElement() ? leave && leave.call(document) : enter && enter.call(container);
  if (asked && typeof asked.catch === 'function') asked.catch(() => {});
}

// The full-screen button follows the play area into full screen, so that a
// touch leaves it again: at the head of the keys, or over a corner of the
// stage when they are hidden; and goes back to the bar after.
export function followFullScreen(container, button, keys, stage) {
  const home = { parent: button.parentElement, next: button.nextSibling };
  return () => {
    const full = fullScreenElement() === container;
    if (!full) {
      if (button.parentElement !== home.parent) home.parent.insertBefore(button, home.next);
    } else if (keys.hidden) {
      stage.append(button);
    } else {
      keys.prepend(button);
    }
    button.setAttribute('aria-pressed', full ? 'true' : 'false');
  };
}
