#!/usr/bin/env python3
"""Makes one classic script of the page's ES modules (web/js/).

    bundle.py DIR [OUT]     the modules of DIR from main.js, to OUT or stdout

The page's modules follow two rules that keep this simple: an import is
`import { a, b as c } from './name.js';` (one module of the same folder) and
an export is `export function`, `export async function`, `export const` or
`export class` before a top-level name. Each module becomes a function run
once, in the order of their imports, that returns its exports; an import
becomes a constant taken from them. The result runs the same from a site
and from a page opened from a disk, where a page may load no module.
"""

import os
import re
import sys

IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([A-Za-z_][\w]*)\.js';[ \t]*$", re.M)
EXPORT = re.compile(r'^export\s+(?:async\s+function|function|const|class)\s+([A-Za-z_$][\w$]*)',
                    re.M)
ANY_MODULE_SYNTAX = re.compile(r'^\s*(import|export)\b', re.M)


def module_parts(path):
    with open(path, encoding='utf-8') as f:
        source = f.read()
    imports = []
    for names, module in IMPORT.findall(source):
        bindings = []
        for name in names.split(','):
            name = name.strip()
            if not name:
                continue
            parts = name.split()
            if len(parts) == 1:
                bindings.append(parts[0])
            elif len(parts) == 3 and parts[1] == 'as':
                bindings.append(f'{parts[0]}: {parts[2]}')
            else:
                sys.exit(f'{path}: cannot read the import of "{name}"')
        imports.append((module, bindings))
    body = IMPORT.sub('', source)
    exports = EXPORT.findall(body)
    body = re.sub(r'^export\s+', '', body, flags=re.M)
    leftover = ANY_MODULE_SYNTAX.search(body)
    if leftover:
        line = body[:leftover.start()].count('\n') + 1
        sys.exit(f'{path}: an import or export this bundler cannot read, near line {line}')
    return imports, exports, body


def bundle(folder, entry='main'):
    order, parts, visiting = [], {}, set()

    def visit(name):
        if name in parts:
            return
        if name in visiting:
            sys.exit(f'{folder}: the modules import each other in a circle through {name}.js')
        visiting.add(name)
        path = os.path.join(folder, name + '.js')
        if not os.path.exists(path):
            sys.exit(f'{folder}: no module {name}.js')
        imports, exports, body = module_parts(path)
        for module, _ in imports:
            visit(module)
        visiting.discard(name)
        parts[name] = (imports, exports, body)
        order.append(name)

    visit(entry)
    out = ["'use strict';", '// The page\'s modules of web/js/, made one script by web/bundle.py.', '(() => {']
    for name in order:
        imports, exports, body = parts[name]
        out.append(f'const module_{name} = (() => {{')
        for module, bindings in imports:
            out.append(f'  const {{ {", ".join(bindings)} }} = module_{module};')
        out.append(body.rstrip('\n'))
        out.append(f'  return {{ {", ".join(exports)} }};')
        out.append('})();')
    out.append('})();')
    return ('\n'.join(out) + '\n').encode('utf-8')


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    data = bundle(sys.argv[1])
    if len(sys.argv) == 3:
        with open(sys.argv[2], 'wb') as f:
            f.write(data)
    else:
        sys.stdout.buffer.write(data)


if __name__ == '__main__':
    main()
