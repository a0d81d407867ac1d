#!/usr/bin/env python3
"""Assembles the browser site from the linked module and the page.

    assemble.py --module DIR --page DIR --data-sets data_sets.json --assets DIR
                [--workbook DIR] --site DIR

DIR of --module holds app.js and app.wasm as the link made them; --page is
web/ (index.html, pop.css, and the page's modules in js/, made one script pop.js
by bundle.py). --data-sets is the build's table of the data files (written
from src/common/file_names.h when the build is configured: the base years and
their folders, the files of every data set, the UN's two files), read from the
folder of --assets. The page gets that table in an element of its own,
pop-data-sets. The site gets:

- index.html, with the module and the page's script and style under names
  made of their content (app.<hash>.js, app.<hash>.wasm, pop.<hash>.js,
  pop.<hash>.css), so that a host that serves a new index.html never hands it
  an old module: a redeploy only adds files;
- the UN's pyramids and assumptions cut by entry (the first field of each
  row): onu/popref-NNN.csv and onu/hyponu-NNN.csv, each the file's header
  line and then that entry's rows, bytes unchanged, fetched by the page when a
  country is chosen with the comparison with the UN; and the data set of
  every base year but the first in its folder (2020/: its files, named as they
  are), fetched for a start from that year (the module holds the first set
  alone);
- sw.js, the service worker (web/js/sw.js with the list of the site's files
  and a cache version made of their content), manifest.webmanifest and two
  icons (icon-192.png, icon-512.png: a small age pyramid), so that the site
  works offline after one visit and can be added to a home screen;
- populokinetoscope.html, the page in one file that holds everything (the
  module, the UN's pyramids and assumptions and the other base years' data
  sets gzip-compressed in base64, unpacked by the browser's own
  DecompressionStream), which works opened from a disk;
- with --workbook (a folder holding workbook.js and workbook.wasm, the module
  that turns a session into a workbook), that module under names of its
  content, named in the site's page by the metas pop-workbook-js and
  pop-workbook-wasm and held in the single file (pop-workbook-js-gz,
  pop-workbook-wasm-gz); the page loads it only when a workbook is asked for;
- a .gz and a .br copy of each of these, for hosts that serve pre-compressed
  files (gzip_static, brotli_static, MultiViews).

Files of earlier builds with content names are removed.
"""

import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bundle import bundle  # noqa: E402

HASHED = [('app.js', 'app', '.js'), ('app.wasm', 'app', '.wasm'), ('pop.js', 'pop', '.js'),
          ('pop.css', 'pop', '.css')]
WORKBOOK_HASHED = [('workbook.js', 'workbook', '.js'), ('workbook.wasm', 'workbook', '.wasm')]
OLD_HASHED = re.compile(r'^(app|pop|workbook)\.[0-9a-f]{12}\.(js|wasm|css)(\.gz|\.br)?$')


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write_if_changed(path, data):
    if os.path.exists(path) and read(path) == data:
        return
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def compressed_copies(path, brotli):
    data = read(path)
    write_if_changed(path + '.gz', gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        target = path + '.br'
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
            return
        subprocess.run([brotli, '-f', '-q', '11', '-o', target + '.tmp', path], check=True)
        os.replace(target + '.tmp', target)


def script_text(data, name):
    text = data.decode('utf-8')
    if re.search(r'</script', text, re.IGNORECASE):
        sys.exit(f'{name} holds "</script", which cannot stand inside the single-file page')
    return text


def packed_element(element_id, data):
    encoded = base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode('ascii')
    lines = '\n'.join(encoded[i:i + 120] for i in range(0, len(encoded), 120))
    return f'<script id="{element_id}" type="application/octet-stream">\n{lines}\n</script>\n'


def entry_slices(data, name):
    """The rows of a UN file by entry (its first field), each slice the
    header line and then that entry's rows, in the file's order, bytes and
    line ends unchanged: {entry number: bytes}."""
    lines = data.splitlines(keepends=True)
    if not lines:
        sys.exit(f'{name}: empty')
    header, slices = lines[0], {}
    for line in lines[1:]:
        field = line.split(b',', 1)[0]
        if not field.strip():
            continue  # a blank line belongs to no entry
        if not field.isdigit():
            sys.exit(f'{name}: a row whose entry is not a number: {line[:40]!r}')
        slices.setdefault(int(field), [header]).append(line)
    return {entry: b''.join(rows) for entry, rows in slices.items()}


def un_stem(name):
    """A UN file's name without its .csv: popref."""
    return name[:-4] if name.endswith('.csv') else name


def un_element(name):
    """The single file's element of a UN file: pop-popref-gz."""
    return f'pop-{un_stem(name)}-gz'


def slice_name(stem, entry):
    return f'onu/{stem}-{entry:03d}.csv'


def png(width, height, rows):
    """A PNG of 8-bit RGB rows (each a bytes of width * 3)."""
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def pyramid_icon(size):
    """The site's icon: an age pyramid on the screen's blue, men on the left
    and women on the right, ages 20 to 64 in light blue, the others in
    yellow."""
    background, middle, outer = b'\x00\x00\xaa', b'\x55\x55\xff', b'\xff\xff\x55'
    bars = 10
    margin = size // 8
    bar_height = (size - 2 * margin) // bars
    top = (size - bar_height * bars) // 2
    centre = size // 2
    rows = []
    for y in range(size):
        bar = (y - top) // bar_height if top <= y < top + bar_height * bars else None
        row = bytearray(background * size)
        if bar is not None and (y - top) % bar_height < bar_height * 4 // 5:
            age = bars - 1 - bar  # the youngest at the bottom
            half = (size // 2 - margin) * (bars - age * 0.8) // bars
            colour = middle if 4 <= age <= 8 else outer
            gap = max(1, size // 64)
            for x in range(int(centre - half), int(centre + half)):
                if abs(x - centre + 0.5) >= gap:
                    row[x * 3:x * 3 + 3] = colour
        rows.append(bytes(row))
    return png(size, size, rows)


ICONS = [('icon-192.png', 192), ('icon-512.png', 512)]

MANIFEST = {
    'name': 'POPULOKINETOSCOPE',
    'short_name': 'Populokinetoscope',
    'description': 'popgraph et popprint : projections démographiques',
    'lang': 'fr',
    'start_url': './',
    'scope': './',
    'display': 'standalone',
    'background_color': '#000000',
    'theme_color': '#0000aa',
    'icons': [{'src': name, 'sizes': f'{size}x{size}', 'type': 'image/png', 'purpose': 'any'}
              for name, size in ICONS],
}


def service_worker(template, outputs):
    """The worker of web/js/sw.js with the site's files (every file the page
    may ask for, not their compressed copies nor the single file, which is
    for a disk) and a version made of their names and content: a new build
    gets a new cache."""
    files = sorted(name for name in outputs if name != 'populokinetoscope.html')
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode('utf-8') + b'\0' + hashlib.sha256(outputs[name]).digest())
    text = template.decode('utf-8')
    replaced = {
        "const VERSION = 'unbuilt';": f"const VERSION = '{version.hexdigest()[:12]}';",
        'const FILES = [];': 'const FILES = ' + json.dumps(['./'] + files, indent=0) + ';',
    }
    for old, new in replaced.items():
        if text.count(old) != 1:
            sys.exit(f'sw.js: expected one {old}')
        text = text.replace(old, new)
    return text.encode('utf-8')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--module', required=True)
    parser.add_argument('--page', required=True)
    parser.add_argument('--data-sets', required=True)
    parser.add_argument('--assets', required=True)
    parser.add_argument('--workbook')
    parser.add_argument('--site', required=True)
    args = parser.parse_args()

    os.makedirs(args.site, exist_ok=True)
    sources = {
        'app.js': read(os.path.join(args.module, 'app.js')),
        'app.wasm': read(os.path.join(args.module, 'app.wasm')),
        # The page's modules of js/, made one script.
        'pop.js': bundle(os.path.join(args.page, 'js')),
        'pop.css': read(os.path.join(args.page, 'pop.css')),
    }
    page = read(os.path.join(args.page, 'index.html')).decode('utf-8')
    table = json.loads(read(args.data_sets))
    reference_path = os.path.join(args.assets, table['reference'])
    assumptions_path = os.path.join(args.assets, table['unAssumptions'])
    reference = read(reference_path)
    assumptions = read(assumptions_path)
    # The data sets fetched by the page, each in the site's folder of its
    # base year: 2020/poponu90.dat.
    fetched = {f'{data_set["folder"]}/{name}': read(os.path.join(args.assets, data_set['folder'], name))
               for data_set in table['baseYears'] if data_set['folder']
               for name in table['dataFiles']}
    # The page's copy of the table, before its script.
    script = '<script src="pop.js"></script>'
    if page.count(script) != 1:
        sys.exit(f'index.html: expected one {script}')
    page = page.replace(script, '<script type="application/json" id="pop-data-sets">' +
                        json.dumps(table, separators=(',', ':')) + '</script>\n' + script)

    hashed = list(HASHED)
    if args.workbook:
        for name in ('workbook.js', 'workbook.wasm'):
            sources[name] = read(os.path.join(args.workbook, name))
        hashed += WORKBOOK_HASHED

    names = {}
    for source, stem, suffix in hashed:
        digest = hashlib.sha256(sources[source]).hexdigest()[:12]
        names[source] = f'{stem}.{digest}{suffix}'

    # The site's page: the same text, with the content names.
    site_page = page
    for old, pattern in [('pop.css', 'href="pop.css"'), ('app.js', 'src="app.js"'),
                         ('pop.js', 'src="pop.js"'), ('app.wasm', 'content="app.wasm"')]:
        if site_page.count(pattern) != 1:
            sys.exit(f'index.html: expected one {pattern}')
        site_page = site_page.replace(pattern, pattern.replace(old, names[old]))

    # The site's page names the workbook module, which it fetches when a
    # workbook is asked for.
    if args.workbook:
        wasm_meta = f'<meta name="pop-wasm" content="{names["app.wasm"]}">'
        if site_page.count(wasm_meta) != 1:
            sys.exit(f'index.html: expected one {wasm_meta}')
        site_page = site_page.replace(
            wasm_meta, wasm_meta + f'\n<meta name="pop-workbook-js" content="{names["workbook.js"]}">'
            f'\n<meta name="pop-workbook-wasm" content="{names["workbook.wasm"]}">')

    # The site's page has the icons and the manifest (the single file, opened
    # from a disk, has neither).
    icon = '<link rel="icon" href="data:,">'
    if site_page.count(icon) != 1:
        sys.exit(f'index.html: expected one {icon}')
    site_page = site_page.replace(icon, '<link rel="icon" href="icon-192.png">\n'
                                  '<link rel="apple-touch-icon" href="icon-192.png">\n'
                                  '<link rel="manifest" href="manifest.webmanifest">')

    # The single file: the style and the scripts in place, the module and the
    # UN's files packed before the page's script.
    single = page.replace('<meta name="pop-wasm" content="app.wasm">\n', '')
    single = single.replace('<link rel="stylesheet" href="pop.css">',
                            '<style>\n' + sources['pop.css'].decode('utf-8') + '</style>')
    single = single.replace('<script src="app.js"></script>',
                            packed_element('pop-wasm-gz', sources['app.wasm']) +
                            packed_element(un_element(table['reference']), reference) +
                            packed_element(un_element(table['unAssumptions']), assumptions) +
                            ''.join(packed_element('pop-' + path.replace('/', '-') + '-gz', data)
                                    for path, data in fetched.items()) +
                            (packed_element('pop-workbook-js-gz', sources['workbook.js']) +
                             packed_element('pop-workbook-wasm-gz', sources['workbook.wasm'])
                             if args.workbook else '') +
                            '<script>\n' + script_text(sources['app.js'], 'app.js') + '\n</script>')
    single = single.replace('<script src="pop.js"></script>',
                            '<script>\n' + script_text(sources['pop.js'], 'pop.js') + '\n</script>')
    if 'src="' in single or 'href="pop.css"' in single:
        sys.exit('the single-file page still refers to a file of the site')

    outputs = {names[source]: sources[source] for source in sources}
    outputs['index.html'] = site_page.encode('utf-8')
    for name, data, source in [(table['reference'], reference, reference_path),
                               (table['unAssumptions'], assumptions, assumptions_path)]:
        for entry, rows in entry_slices(data, source).items():
            outputs[slice_name(un_stem(name), entry)] = rows
    outputs.update(fetched)
    outputs['populokinetoscope.html'] = single.encode('utf-8')
    for name, size in ICONS:
        outputs[name] = pyramid_icon(size)
    outputs['manifest.webmanifest'] = (json.dumps(MANIFEST, ensure_ascii=False, indent=1) +
                                       '\n').encode('utf-8')
    # The worker last: it lists every other file with a version of their content.
    outputs['sw.js'] = service_worker(read(os.path.join(args.page, 'js', 'sw.js')), outputs)

    # Earlier builds' files go: content names not made now, the plain names
    # the site had before it used content names, the whole UN files it had
    # before their slices, and slices of entries gone.
    for folder in ['', 'onu']:
        if not os.path.isdir(os.path.join(args.site, folder)):
            continue
        for name in os.listdir(os.path.join(args.site, folder)):
            base = name[:-3] if name.endswith(('.gz', '.br')) else name
            stale = ((OLD_HASHED.match(name) and base not in outputs) or base in sources or
                     base in (table['reference'], table['unAssumptions']) or
                     (folder == 'onu' and f'onu/{base}' not in outputs))
            if stale and folder == '' and os.path.isdir(os.path.join(args.site, name)):
                stale = False
            if stale:
                os.remove(os.path.join(args.site, folder, name))

    brotli = shutil.which('brotli')
    if not brotli:
        print('assemble.py: no brotli command, the site gets .gz copies only', file=sys.stderr)
    for data_set in table['baseYears']:
        os.makedirs(os.path.join(args.site, data_set['folder']), exist_ok=True)
    os.makedirs(os.path.join(args.site, 'onu'), exist_ok=True)
    for name, data in outputs.items():
        path = os.path.join(args.site, name)
        write_if_changed(path, data)
        compressed_copies(path, brotli)


if __name__ == '__main__':
    main()
