#!/usr/bin/env python3
"""Assembles the browser site from the linked module and the page.

    assemble.py --module DIR --page DIR --reference popref.csv --assumptions hyponu.csv
                --data2020 FILE... --site DIR

DIR of --module holds app.js and app.wasm as the link made them; --page is
web/ (index.html, pop.css, and the page's modules in js/, made one script pop.js
by bundle.py). The site gets:

- index.html, with the module and the page's script and style under names
  made of their content (app.<hash>.js, app.<hash>.wasm, pop.<hash>.js,
  pop.<hash>.css), so that a host that serves a new index.html never hands it
  an old module: a redeploy only adds files;
- popref.csv and hyponu.csv (the UN's pyramids and assumptions), fetched by
  the page for the comparison with the UN, and the 2020 data set in 2020/
  (the files of --data2020, named as they are), fetched for a start from 2020
  (the module holds the 1990 set alone);
- populokinetoscope.html, the page in one file that holds everything (the
  module, the UN's pyramids and assumptions and the 2020 data set
  gzip-compressed in base64, unpacked by the browser's own
  DecompressionStream), which works opened from a disk;
- a .gz and a .br copy of each of these, for hosts that serve pre-compressed
  files (gzip_static, brotli_static, MultiViews).

Files of earlier builds with content names are removed.
"""

import argparse
import base64
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bundle import bundle  # noqa: E402

HASHED = [('app.js', 'app', '.js'), ('app.wasm', 'app', '.wasm'), ('pop.js', 'pop', '.js'),
          ('pop.css', 'pop', '.css')]
OLD_HASHED = re.compile(r'^(app|pop)\.[0-9a-f]{12}\.(js|wasm|css)(\.gz|\.br)?$')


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--module', required=True)
    parser.add_argument('--page', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--assumptions', required=True)
    parser.add_argument('--data2020', required=True, nargs='+')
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
    reference = read(args.reference)
    assumptions = read(args.assumptions)
    # The 2020 data set, in the site's folder 2020/.
    data2020 = {os.path.basename(path): read(path) for path in args.data2020}

    names = {}
    for source, stem, suffix in HASHED:
        digest = hashlib.sha256(sources[source]).hexdigest()[:12]
        names[source] = f'{stem}.{digest}{suffix}'

    # The site's page: the same text, with the content names.
    site_page = page
    for old, pattern in [('pop.css', 'href="pop.css"'), ('app.js', 'src="app.js"'),
                         ('pop.js', 'src="pop.js"'), ('app.wasm', 'content="app.wasm"')]:
        if site_page.count(pattern) != 1:
            sys.exit(f'index.html: expected one {pattern}')
        site_page = site_page.replace(pattern, pattern.replace(old, names[old]))

    # The single file: the style and the scripts in place, the module and the
    # UN's files packed before the page's script.
    single = page.replace('<meta name="pop-wasm" content="app.wasm">\n', '')
    single = single.replace('<link rel="stylesheet" href="pop.css">',
                            '<style>\n' + sources['pop.css'].decode('utf-8') + '</style>')
    single = single.replace('<script src="app.js"></script>',
                            packed_element('pop-wasm-gz', sources['app.wasm']) +
                            packed_element('pop-popref-gz', reference) +
                            packed_element('pop-hyponu-gz', assumptions) +
                            ''.join(packed_element(f'pop-2020-{name}-gz', data)
                                    for name, data in data2020.items()) +
                            '<script>\n' + script_text(sources['app.js'], 'app.js') + '\n</script>')
    single = single.replace('<script src="pop.js"></script>',
                            '<script>\n' + script_text(sources['pop.js'], 'pop.js') + '\n</script>')
    if 'src="' in single or 'href="pop.css"' in single:
        sys.exit('the single-file page still refers to a file of the site')

    outputs = {names[source]: sources[source] for source in sources}
    outputs['index.html'] = site_page.encode('utf-8')
    outputs['popref.csv'] = reference
    outputs['hyponu.csv'] = assumptions
    for name, data in data2020.items():
        outputs[f'2020/{name}'] = data
    outputs['populokinetoscope.html'] = single.encode('utf-8')

    # Earlier builds' files go: content names not made now, and the plain
    # names the site had before it used content names.
    for name in os.listdir(args.site):
        base = name[:-3] if name.endswith(('.gz', '.br')) else name
        stale = (OLD_HASHED.match(name) and base not in outputs) or base in sources
        if stale:
            os.remove(os.path.join(args.site, name))

    brotli = shutil.which('brotli')
    if not brotli:
        print('assemble.py: no brotli command, the site gets .gz copies only', file=sys.stderr)
    os.makedirs(os.path.join(args.site, '2020'), exist_ok=True)
    for name, data in outputs.items():
        path = os.path.join(args.site, name)
        write_if_changed(path, data)
        compressed_copies(path, brotli)


if __name__ == '__main__':
    main()
