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
