// What a screen reader hears of the program: the screen's text, as the
// program sends it when it waits for the user (its rows that hold words, top
// to bottom), mirrored in a live region hidden from sight. Each row is an
// element of its own and only the rows that changed are written, so that a
// screen reader tells what is new (a typed answer, the next period) and not
// the whole screen again.

// `region`: the live region (#screen-text).
export function createScreenReader(region) {
  let last = '';
  function show(text) {
    const shown = typeof text === 'string' ? text : '';
    if (shown === last) return false;
    last = shown;
    const lines = shown === '' ? [] : shown.split('\n');
    const doc = region.ownerDocument;
    while (region.childElementCount > lines.length) region.lastElementChild.remove();
    lines.forEach((line, i) => {
      let row = region.children[i];
      if (!row) {
        row = doc.createElement('div');
        region.append(row);
      }
      if (row.textContent !== line) row.textContent = line;
    });
    return true;
  }
  return { show, text: () => last };
}
