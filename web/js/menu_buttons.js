// While a list menu listens, its items are also offered as buttons of the
// page (big enough for a finger): a press chooses exactly as a click on the
// row does, through the picture pixel at the middle of the item's label.
// For a screen reader they are the menu's listbox: named by the menu's title,
// each button an option, the one the program's bar is on selected.

// `choose(x, y)` queues a click at a picture pixel.
export function createMenuButtons(container, choose) {
  let shownKey = '';
  let pageLabel = null;  // the container's own label, while a menu's title names it

  function name(title) {
    const words = typeof title === 'string' ? title.trim() : '';
    if (words !== '') {
      if (pageLabel === null) pageLabel = container.getAttribute('aria-label') || '';
      container.setAttribute('aria-label', words);
    } else if (pageLabel !== null) {
      container.setAttribute('aria-label', pageLabel);
      pageLabel = null;
    }
  }

  function show(items, title) {
    const offered = (items || []).filter(
      (item) => item && typeof item.label === 'string' && item.label.trim() !== '');
    const key = JSON.stringify(offered.map((item) => [item.label, item.x, item.y]));
    if (offered.length === 0) {
      container.setAttribute('role', 'group');
    } else {
      container.setAttribute('role', 'listbox');
    }
    name(offered.length === 0 ? '' : title);
    // The same items with the bar moved: only the selection changes, the
    // buttons (and the one that has the focus) stay.
    if (key !== shownKey) {
      shownKey = key;
      container.replaceChildren();
      for (const item of offered) {
        const button = container.ownerDocument.createElement('button');
        button.type = 'button';
        button.setAttribute('role', 'option');
        button.textContent = item.label.trim();
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => choose(item.x, item.y));
        container.append(button);
      }
    }
    offered.forEach((item, i) => {
      container.children[i].setAttribute('aria-selected', item.selected === true ? 'true' : 'false');
    });
    container.hidden = container.childElementCount === 0;
  }
  return { show, clear: () => show([]) };
}
