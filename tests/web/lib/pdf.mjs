// Just enough of a PDF reader for the browser's own PDFs (a page printed by
// Chromium): its objects, its pages, its images and the text it shows.
//
// It reads the objects one after the other (`N 0 obj ... endobj`, a stream's
// bytes taken by its direct /Length), inflates FlateDecode streams, and reads
// the text drawn with fonts whose codes a ToUnicode map gives (the two-byte
// codes of Identity-H fonts included).

import { inflateSync } from 'node:zlib';

const OBJECT = /(\d+)\s+(\d+)\s+obj\b/g;

// Every object: { number, dict (the dictionary's text, latin1), stream (Buffer | null, inflated) }.
export function pdfObjects(bytes) {
  const buffer = Buffer.from(bytes);
  const text = buffer.toString('latin1');
  const objects = new Map();
  OBJECT.lastIndex = 0;
  for (let match; (match = OBJECT.exec(text)) !== null;) {
    const start = match.index + match[0].length;
    const streamAt = text.indexOf('stream', start);
    const endAt = text.indexOf('endobj', start);
    let dict = text.slice(start, endAt);
    let stream = null;
    if (streamAt >= 0 && streamAt < endAt) {
      dict = text.slice(start, streamAt);
      const length = /\/Length\s+(\d+)(?!\s+\d+\s+R)/.exec(dict);
      if (!length) throw new Error(`object ${match[1]}: a stream without a direct /Length`);
      let first = streamAt + 'stream'.length;
      if (text[first] === '\r') first += 1;
      if (text[first] === '\n') first += 1;
      const raw = buffer.subarray(first, first + Number(length[1]));
      stream = /\/Filter\s*\/FlateDecode/.test(dict) ? inflateSync(raw) : raw;
      OBJECT.lastIndex = first + raw.length;
    }
    objects.set(Number(match[1]), { number: Number(match[1]), dict, stream });
  }
  return objects;
}

// The page objects (`/Type /Page`, not the tree of `/Pages`).
export function pdfPages(objects) {
  return [...objects.values()].filter((o) => /\/Type\s*\/Page(?![A-Za-z])/.test(o.dict));
}

// The image XObjects: { width, height, bitsPerComponent, components, pixels (inflated) }.
export function pdfImages(objects) {
  return [...objects.values()].filter((o) => /\/Subtype\s*\/Image\b/.test(o.dict)).map((o) => {
    const number = (name) => Number((new RegExp(`/${name}\\s+(\\d+)`).exec(o.dict) || [])[1]);
    const icc = /\/ColorSpace\s*\[\s*\/ICCBased\s+(\d+)\s+0\s+R\s*\]/.exec(o.dict);
    const components = /\/DeviceGray/.test(o.dict) ? 1
      : icc ? Number(/\/N\s+(\d+)/.exec(objects.get(Number(icc[1])).dict)[1]) : 3;
    return { width: number('Width'), height: number('Height'),
             bitsPerComponent: number('BitsPerComponent'), components, pixels: o.stream };
  });
}

// A ToUnicode map: code (as a hex string of its bytes) -> text.
function unicodeMap(cmap) {
  const map = new Map();
  const utf16 = (hex) => {
    let out = '';
    for (let i = 0; i < hex.length; i += 4) out += String.fromCharCode(parseInt(hex.slice(i, i + 4), 16));
    return out;
  };
  for (const block of cmap.matchAll(/beginbfchar([\s\S]*?)endbfchar/g)) {
    for (const [, code, unicode] of block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
      map.set(code.toUpperCase(), utf16(unicode));
    }
  }
  for (const block of cmap.matchAll(/beginbfrange([\s\S]*?)endbfrange/g)) {
    const ranges = block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]+>|\[[^\]]*\])/g);
    for (const [, low, high, target] of ranges) {
      const width = low.length;
      const from = parseInt(low, 16);
      const to = parseInt(high, 16);
      const targets = target.startsWith('[') ? [...target.matchAll(/<([0-9A-Fa-f]+)>/g)].map((m) => m[1]) : null;
      for (let code = from; code <= to; ++code) {
        const key = code.toString(16).toUpperCase().padStart(width, '0');
        if (targets) {
          map.set(key, utf16(targets[code - from]));
        } else {
          const first = parseInt(target.slice(1, -1), 16) + (code - from);
          map.set(key, String.fromCharCode(first));
        }
      }
    }
  }
  return map;
}

// The text every content stream shows (the page's and its forms'), in the
// order drawn, each font's codes through its ToUnicode map. Positions are
// not read: words may run together, so compare without the blanks.
export function pdfText(objects) {
  const fonts = new Map();  // resource name -> { map, bytes per code }
  for (const o of objects.values()) {
    for (const block of o.dict.matchAll(/\/Font\s*<<([^>]*)>>/g)) {
      for (const [, name, ref] of block[1].matchAll(/\/([^\s/]+)\s+(\d+)\s+0\s+R/g)) {
        const font = objects.get(Number(ref));
        const toUnicode = font && /\/ToUnicode\s+(\d+)\s+0\s+R/.exec(font.dict);
        if (!toUnicode) continue;
        const map = unicodeMap(objects.get(Number(toUnicode[1])).stream.toString('latin1'));
        fonts.set(name, { map, width: /\/Identity-H/.test(font.dict) ? 4 : 2 });
      }
    }
  }
  let shown = '';
  // The pages' contents and the forms they draw.
  const contents = [
    ...pdfPages(objects).flatMap((page) => {
      const refs = /\/Contents\s*(\[[^\]]*\]|\d+\s+0\s+R)/.exec(page.dict);
      return refs ? [...refs[1].matchAll(/(\d+)\s+0\s+R/g)].map((m) => objects.get(Number(m[1]))) : [];
    }),
    ...[...objects.values()].filter((o) => /\/Subtype\s*\/Form\b/.test(o.dict)),
  ];
  for (const o of contents) {
    if (!o || !o.stream) continue;
    const source = o.stream.toString('latin1');
    let font = null;
    const tokens = /\/([^\s/\[\]<>()]+)\s+[\d.]+\s+Tf|<([0-9A-Fa-f\s]*)>|\(((?:\\.|[^\\)])*)\)|\bT[jJ]\b|\bET\b/g;
    for (const [token, fontName, hex, literal] of source.matchAll(tokens)) {
      if (fontName) font = fonts.get(fontName) || null;
      else if (token === 'ET') shown += '\n';
      else if (hex !== undefined && font) {
        const codes = hex.replace(/\s+/g, '').toUpperCase();
        for (let i = 0; i < codes.length; i += font.width) shown += font.map.get(codes.slice(i, i + font.width)) ?? '';
      } else if (literal !== undefined) {
        shown += literal.replace(/\\(.)/g, '$1');
      }
    }
  }
  return shown;
}

// 2-D transforms as PDF writes them, [a b c d e f]: `m` then `n`.
function times(m, n) {
  return [m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],
          m[2] * n[0] + m[3] * n[2], m[2] * n[1] + m[3] * n[3],
          m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]];
}

// A dictionary's XObjects by name (inline in it, or in its /Resources object).
function xobjectsOf(objects, dict) {
  const resources = /\/Resources\s+(\d+)\s+0\s+R/.exec(dict);
  const text = resources ? objects.get(Number(resources[1])).dict : dict;
  const block = /\/XObject\s*<<([^>]*)>>/.exec(text);
  return new Map(block ? [...block[1].matchAll(/\/([^\s/]+)\s+(\d+)\s+0\s+R/g)]
    .map(([, name, ref]) => [name, objects.get(Number(ref))]) : []);
}

// Where each image is drawn: { number (its object), page (0-based), width, height } in
// points, from the transforms of the page's content and the forms it draws.
export function pdfImageBoxes(objects) {
  const boxes = [];
  const walk = (holder, start, pageIndex, depth) => {
    if (!holder || !holder.stream || depth > 8) return;
    const xobjects = xobjectsOf(objects, holder.dict);
    const saved = [];
    let ctm = start;
    let operands = [];
    const source = holder.stream.toString('latin1');
    const tokens = /\((?:\\.|[^\\)])*\)|<[0-9A-Fa-f\s]*>|\/[^\s/\[\]<>()]+|[-+]?(?:\d+\.?\d*|\.\d+)|[A-Za-z'"*]+|[\[\]]/g;
    for (const [token] of source.matchAll(tokens)) {
      if (/^[-+]?(\d|\.)/.test(token)) {
        operands.push(Number(token));
        continue;
      }
      if (token.startsWith('/')) {
        operands.push(token.slice(1));
        continue;
      }
      if (!/^[A-Za-z'"*]+$/.test(token)) continue;
      if (token === 'q') saved.push(ctm);
      else if (token === 'Q') ctm = saved.pop() || start;
      else if (token === 'cm' && operands.length >= 6) ctm = times(operands.slice(-6), ctm);
      else if (token === 'Do') {
        const object = xobjects.get(operands[operands.length - 1]);
        if (object && /\/Subtype\s*\/Image\b/.test(object.dict)) {
          boxes.push({ number: object.number, page: pageIndex, width: Math.hypot(ctm[0], ctm[1]),
                       height: Math.hypot(ctm[2], ctm[3]) });
        } else if (object && /\/Subtype\s*\/Form\b/.test(object.dict)) {
          const matrix = /\/Matrix\s*\[([^\]]*)\]/.exec(object.dict);
          const m = matrix ? matrix[1].trim().split(/\s+/).map(Number) : [1, 0, 0, 1, 0, 0];
          walk(object, times(m, ctm), pageIndex, depth + 1);
        }
      }
      operands = [];
    }
  };
  pdfPages(objects).forEach((page, index) => {
    const refs = /\/Contents\s*(\[[^\]]*\]|\d+\s+0\s+R)/.exec(page.dict);
    if (!refs) return;
    for (const [, ref] of refs[1].matchAll(/(\d+)\s+0\s+R/g)) {
      const content = objects.get(Number(ref));
      walk({ ...content, dict: page.dict }, [1, 0, 0, 1, 0, 0], index, 0);
    }
  });
  return boxes;
}

// A page's size in points, from its /MediaBox.
export function pdfPageSize(page) {
  const [x0, y0, x1, y1] = /\/MediaBox\s*\[([^\]]*)\]/.exec(page.dict)[1].trim().split(/\s+/).map(Number);
  return { width: x1 - x0, height: y1 - y0 };
}
