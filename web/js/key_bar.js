// The page's own keys (a touch screen): buttons whose data-key is the
// KeyboardEvent.key value they send. Shown at first on a touch screen; the
// choice is remembered.

import { remember, remembered } from './storage.js';

// The key bar holds the answer letters of the programs' language: O/N, T
// (growth rate) and A (faster) in French, where O also answers the UN's
// assumptions; Y/N, G, S and U (the UN's assumptions) in English.
export function showLanguageKeys(bar, language) {
  for (const button of bar.querySelectorAll('button[data-langue]')) {
    button.hidden = button.dataset.langue !== language;
  }
  fitKeys(bar);
}

// Beside the screen, the keys take as few columns of `key` pixels as let
// their `cells` (a wide key is two) fit in `height` pixels.
export function sideColumns(cells, height, { key = 44, gap = 4, padding = 4 } = {}) {
  const rows = Math.max(1, Math.floor((height - 2 * padding + gap) / (key + gap)));
  return Math.max(1, Math.ceil(cells / rows));
}

// Sets the keys' columns when they stand beside the screen (their parent in
// a row: a wide and low screen); under it, the style's own columns fill the
// width.
export function fitKeys(bar) {
  if (bar.hidden || !bar.parentElement) return;
  if (getComputedStyle(bar.parentElement).flexDirection !== 'row') {
    bar.style.removeProperty('--key-columns');
    return;
  }
  let cells = 0;
  for (const child of bar.children) {
    const style = getComputedStyle(child);
    if (child.hidden || style.display === 'none') continue;
    cells += /span 2/.test(style.gridColumnEnd) ? 2 : 1;
  }
  let columns = sideColumns(cells, bar.clientHeight);
  bar.style.setProperty('--key-columns', String(columns));
  // A wide key at the end of a row goes to the next one: a column more until
  // every key shows.
  while (bar.scrollHeight > bar.clientHeight + 1 && columns < cells) {
    columns += 1;
    bar.style.setProperty('--key-columns', String(columns));
  }
}

export function isTouchScreen() {
  return navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
}

// `press(key)` sends a key; `afterPress()` gives the focus back to the screen.
export function setUpKeyBar(bar, toggle, { press, afterPress }) {
  for (const button of bar.querySelectorAll('button[data-key]')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      press(button.dataset.key);
      afterPress();
    });
  }
  const show = (shown) => {
    bar.hidden = !shown;
    fitKeys(bar);
    toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
  };
  const choice = remembered('pop.keys');
  show(choice === null ? isTouchScreen() : choice === 'shown');
  toggle.addEventListener('click', () => {
    show(bar.hidden);
    remember('pop.keys', bar.hidden ? 'hidden' : 'shown');
    afterPress();
  });
}
