// While a list menu listens, its items are also offered as buttons of the
// page (big enough for a finger): a press chooses exactly as a click on the
// row does, through the picture pixel at the middle of the item's label.

// `choose(x, y)` queues a click at a picture pixel.
export function createMenuButtons(container, choose) {
  function show(items) {
    container.replaceChildren();
    for (const item of items || []) {
      if (!item || typeof item.label !== 'string' || item.label.trim() === '') continue;
      const button = container.ownerDocument.createElement('button');
      button.type = 'button';
      button.textContent = item.label.trim();
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => choose(item.x, item.y));
      container.append(button);
    }
    container.hidden = container.childElementCount === 0;
  }
  return { show, clear: () => show([]) };
}
