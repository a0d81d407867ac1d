// The page in the language chosen: its own texts (buttons, labels, titles,
// aria-labels, the start panel, the key bar) from the tables of texts.js, the
// help panel's version in that language shown and the other hidden, and the
// document's language.

import { PAGE_TEXTS } from './texts.js';

// Replaces an element's words and keeps the elements in it (a label's box, a
// line's button): its first text that is not blank, with the blanks around
// it; the whole text when it holds no element.
export function setOwnText(element, words) {
  if (element.childElementCount === 0) {
    element.textContent = words;
    return;
  }
  for (const node of element.childNodes) {
    if (node.nodeType !== 3 || node.data.trim() === '') continue;
    const [, before, , after] = /^(\s*)([\s\S]*?)(\s*)$/.exec(node.data);
    node.data = before + words + after;
    return;
  }
  element.append(words);
}

// A selector that this browser cannot read (:has in an old one) finds nothing.
function find(doc, selector) {
  try {
    return doc.querySelector(selector);
  } catch (e) {
    return null;
  }
}

export function applyPageLanguage(doc, language) {
  const table = PAGE_TEXTS[language] || PAGE_TEXTS.fr;
  doc.documentElement.lang = language in PAGE_TEXTS ? language : 'fr';
  for (const [selector, { text, title, label, describedBy }] of Object.entries(table)) {
    const element = find(doc, selector);
    if (!element) continue;
    if (text !== undefined) setOwnText(element, text);
    if (title !== undefined) element.title = title;
    if (label !== undefined) element.setAttribute('aria-label', label);
    if (describedBy !== undefined) element.setAttribute('aria-describedby', describedBy);
  }
  for (const version of doc.querySelectorAll('#help-text > [lang]')) {
    version.hidden = version.lang !== doc.documentElement.lang;
  }
}
