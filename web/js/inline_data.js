// The single-file page (populokinetoscope.html, opened from a disk with no
// server) holds the module and the data files itself, gzip-compressed in
// base64 in elements of its own; the site fetches them.

// Whether this page holds its files itself.
export function isSingleFile(doc = document) {
  return doc.getElementById('pop-wasm-gz') !== null;
}

// The bytes held in element `id`, unpacked; null when the page has no such
// element.
export function inlineBytes(id, doc = document) {
  const element = doc.getElementById(id);
  if (!element) return null;
  return unpackBase64Gzip(element.textContent);
}

export async function unpackBase64Gzip(text) {
  const binary = atob(text.replace(/\s+/g, ''));
  const packed = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) packed[i] = binary.charCodeAt(i);
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}
