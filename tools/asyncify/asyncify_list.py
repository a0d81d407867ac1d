#!/usr/bin/env python3
"""Lists the functions of the web module that can never be on the stack when
the page suspends it (a key wait, a sleep), for Asyncify's remove-list.

The input is the module linked without Asyncify, with its function names
(--profiling-funcs): the same code that Asyncify is given in the real link.
A function can be on the stack at a suspension only if it can reach a
suspending import through calls. The calls are followed as WebAssembly allows
them to go:
  - a direct call reaches its function;
  - an indirect call reaches every function of the table of its exact type
    (any other one would trap);
  - a call through an exception wrapper of the JavaScript side, invoke_SIG,
    reaches the table's entry it is given when that index is a constant, and
    otherwise every function of the table with as many parameters and
    results as SIG names;
  - a call to a function that calls through an index taken from one of its
    parameters, and from nowhere else (the wrappers' legal forms, the
    functions that the optimizer merged), reaches the entries that the
    caller gives there as constants, and that function's other calls.
The operand stack of each function is followed to know which values are
constants; where it cannot be followed, nothing is taken as constant.
Every function that cannot reach a suspending import that way is listed.
Asyncify's own analysis must assume that every indirect call and every
wrapper reaches everything: the list spares the instrumentation of most of
the program.

The build fails rather than guess: an instruction this reader does not know,
a table segment or a type it cannot read, a module without function names,
or a suspending import of the sources that the module does not have.

usage: asyncify_list.py MODULE.wasm OUTPUT.txt [--also LIST] [SOURCE...]
  LIST: names written by hand, copied to the output after the ones found
  SOURCE: a source file whose EM_ASYNC_JS functions are suspending imports
"""

import fnmatch
import re
import sys

# The imports that suspend: those of EM_ASYNC_JS and Emscripten's own list.
SUSPENDING = [
    "__asyncjs__*", "emscripten_sleep", "emscripten_wget", "emscripten_wget_data",
    "emscripten_idb_*", "SDL_Delay", "emscripten_scan_registers", "emscripten_lazy_load_code",
    "emscripten_fiber_swap", "fd_sync", "__wasi_fd_sync", "_emval_await", "_dlopen_js",
]


class Reader:
    def __init__(self, data, at=0):
        self.data = data
        self.at = at

    def byte(self):
        b = self.data[self.at]
        self.at += 1
        return b

    def uleb(self, signed=False):
        result = shift = 0
        while True:
            b = self.byte()
            result |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                if signed and b & 0x40:
                    result -= 1 << shift
                return result

    def name(self):
        n = self.uleb()
        text = self.data[self.at:self.at + n].decode("utf-8", "replace")
        self.at += n
        return text

    def skip(self, n):
        self.at += n


def fail(message):
    sys.exit("asyncify_list.py: " + message)


UNKNOWN = None  # a value on the operand stack that is not a known constant


def signed_leb(r):
    return r.uleb(signed=True)


def block_arity(r, types):
    """The numbers of parameters and results of a block's type."""
    b = r.data[r.at]
    if b == 0x40:
        r.skip(1)
        return 0, 0
    if b in (0x7F, 0x7E, 0x7D, 0x7C, 0x7B, 0x70, 0x6F):
        r.skip(1)
        return 0, 1
    params, results = types[signed_leb(r)]
    return len(params), len(results)


# The operands taken and the results left by the instructions without
# immediates of interest, by opcode.
def numeric_arity(op):
    if op == 0x45 or op == 0x50 or 0x67 <= op <= 0x69 or 0x79 <= op <= 0x7B:
        return 1, 1
    if 0x46 <= op <= 0x4F or 0x51 <= op <= 0x66 or 0x6A <= op <= 0x78 or 0x7C <= op <= 0x8A:
        return 2, 1
    if 0x8B <= op <= 0x91 or 0x99 <= op <= 0x9F or 0xA7 <= op <= 0xC4:
        return 1, 1
    if 0x92 <= op <= 0x98 or 0xA0 <= op <= 0xA6:
        return 2, 1
    return None


class Body:
    """What one function's code calls: its direct callees, the exception
    wrappers it calls with the table index each is given (None: not a
    constant), and the types of its indirect calls."""

    def __init__(self):
        self.calls = set()
        self.indirect_types = set()  # (type, the index's value) of each indirect call
        self.arguments = []  # (callee, the operand values given to it)
        self.set_locals = set()
        self.parameter_reads = {}  # how many times each parameter is read
        self.sure = True  # the operand stack was followed without a doubt


def scan_body(r, end, types, function_types, function_type):
    body = Body()
    results_of_function = len(types[function_type][1])
    for _ in range(r.uleb()):
        r.uleb()
        r.byte()
    stack = []
    # For each open block: the stack's height under its parameters, its
    # results, and whether code after a branch made the rest unreachable.
    blocks = [(0, results_of_function, False, [])]
    unreachable = False

    def pop(n):
        nonlocal unreachable
        if unreachable:
            del stack[max(len(stack) - n, blocks[-1][0]):]
            return
        if len(stack) - n < blocks[-1][0]:
            body.sure = False
            del stack[max(len(stack) - n, 0):]
            return
        del stack[len(stack) - n:]

    def push(n, value=UNKNOWN):
        stack.extend([value] * n)

    def stop():
        nonlocal unreachable
        unreachable = True
        del stack[blocks[-1][0]:]

    while r.at < end:
        op = r.byte()
        arity = numeric_arity(op)
        if arity:
            pop(arity[0])
            push(arity[1])
        elif op in (0x02, 0x03, 0x04):
            if op == 0x04:
                pop(1)
            params, results = block_arity(r, types)
            height = max(len(stack) - params, blocks[-1][0])
            blocks.append((height, results, unreachable, stack[height:]))
            unreachable = False
        elif op == 0x05:  # else
            height, results, outer, params = blocks[-1]
            if not unreachable and len(stack) != height + results:
                body.sure = False
            del stack[height:]
            stack.extend(params)
            unreachable = False
        elif op == 0x0B:  # end
            height, results, outer, params = blocks.pop()
            if not unreachable and len(stack) != height + results:
                body.sure = False
            del stack[height:]
            push(results)
            unreachable = outer
            if not blocks:
                if r.at != end:
                    body.sure = False
                break
        elif op == 0x0C:  # br
            r.uleb()
            stop()
        elif op == 0x0D:  # br_if
            r.uleb()
            pop(1)
        elif op == 0x0E:  # br_table
            for _ in range(r.uleb() + 1):
                r.uleb()
            pop(1)
            stop()
        elif op in (0x00, 0x0F):  # unreachable, return
            stop()
        elif op == 0x01:
            pass
        elif op in (0x10, 0x12):
            f = r.uleb()
            params, results = types[function_types[f]]
            depth = len(params)
            if len(stack) - depth >= blocks[-1][0] and not unreachable:
                body.arguments.append((f, stack[len(stack) - depth:]))
            else:
                body.arguments.append((f, [UNKNOWN] * depth))
            body.calls.add(f)
            pop(depth)
            push(len(results))
            if op == 0x12:
                stop()
        elif op in (0x11, 0x13):
            t = r.uleb()
            r.uleb()
            index = stack[-1] if stack and len(stack) > blocks[-1][0] and not unreachable else UNKNOWN
            body.indirect_types.add((t, index))
            params, results = types[t]
            pop(len(params) + 1)
            push(len(results))
            if op == 0x13:
                stop()
        elif op == 0x1A:  # drop
            pop(1)
        elif op == 0x1B:  # select
            pop(3)
            push(1)
        elif op == 0x1C:
            r.skip(r.uleb())
            pop(3)
            push(1)
        elif op == 0x20:  # local.get: a parameter is followed as one
            local = r.uleb()
            if local < len(types[function_type][0]):
                body.parameter_reads[local] = body.parameter_reads.get(local, 0) + 1
                push(1, ("parameter", local))
            else:
                push(1)
        elif op == 0x23:  # global.get
            r.uleb()
            push(1)
        elif op == 0x21 or op == 0x22:  # local.set, local.tee
            body.set_locals.add(r.uleb())
            pop(1)
            if op == 0x22:
                push(1)
        elif op == 0x24:  # global.set
            r.uleb()
            pop(1)
        elif op == 0x25:  # table.get
            r.uleb()
            pop(1)
            push(1)
        elif op == 0x26:  # table.set
            r.uleb()
            pop(2)
        elif 0x28 <= op <= 0x35:  # loads
            r.uleb()
            r.uleb()
            pop(1)
            push(1)
        elif 0x36 <= op <= 0x3E:  # stores
            r.uleb()
            r.uleb()
            pop(2)
        elif op == 0x3F:  # memory.size
            r.byte()
            push(1)
        elif op == 0x40:  # memory.grow
            r.byte()
            pop(1)
            push(1)
        elif op == 0x41:
            push(1, signed_leb(r))
        elif op == 0x42:
            signed_leb(r)
            push(1)
        elif op == 0x43:
            r.skip(4)
            push(1)
        elif op == 0x44:
            r.skip(8)
            push(1)
        elif op == 0xD0:
            r.byte()
            push(1)
        elif op == 0xD1:
            pop(1)
            push(1)
        elif op == 0xD2:
            r.uleb()
            push(1)
        elif op == 0xFC:
            sub = r.uleb()
            if sub <= 7:  # saturating truncations
                pop(1)
                push(1)
            elif sub == 8:  # memory.init
                r.uleb()
                r.byte()
                pop(3)
            elif sub in (9, 13):  # data.drop, elem.drop
                r.uleb()
            elif sub == 10:  # memory.copy
                r.byte()
                r.byte()
                pop(3)
            elif sub == 11:  # memory.fill
                r.byte()
                pop(3)
            else:
                fail("unknown instruction 0xFC %d" % sub)
        else:
            fail("unknown instruction 0x%02X" % op)
    if blocks or r.at != end:
        body.sure = False
    return body


def main():
    given = sys.argv[1:]
    also = []
    if len(given) >= 4 and given[2] == "--also":
        also = [line.strip() for line in open(given[3], encoding="utf-8") if line.strip()]
        del given[2:4]
    if len(given) < 2:
        fail("usage: asyncify_list.py MODULE.wasm OUTPUT.txt [--also LIST] [SOURCE...]")
    # The program's own suspending imports, declared with EM_ASYNC_JS in the
    # sources given.
    asynchronous = set()
    for source in given[2:]:
        text = open(source, encoding="utf-8").read()
        asynchronous |= set(re.findall(r"EM_ASYNC_JS\(\s*[^,]+,\s*(\w+)\s*,", text))
    data = open(given[0], "rb").read()
    if data[:4] != b"\0asm":
        fail("not a WebAssembly module: " + given[0])
    types = []  # (params, results)
    imports = []  # names of the imported functions, in index order
    function_types = []  # type of each function, imports first
    table = set()
    entries = {}  # the table's functions by their index in it
    bodies = []  # (start, end) of each defined function's code
    names = {}
    r = Reader(data, 8)
    while r.at < len(data):
        section = r.byte()
        size = r.uleb()
        end = r.at + size
        if section == 1:
            for _ in range(r.uleb()):
                if r.byte() != 0x60:
                    fail("unknown type form")
                params = bytes(r.byte() for _ in range(r.uleb()))
                results = bytes(r.byte() for _ in range(r.uleb()))
                types.append((params, results))
        elif section == 2:
            for _ in range(r.uleb()):
                r.name()
                field = r.name()
                kind = r.byte()
                if kind == 0:
                    imports.append(field)
                    function_types.append(r.uleb())
                elif kind == 1:
                    r.byte()
                    limits = r.byte()
                    r.uleb()
                    if limits & 1:
                        r.uleb()
                elif kind == 2:
                    limits = r.byte()
                    r.uleb()
                    if limits & 1:
                        r.uleb()
                elif kind == 3:
                    r.skip(2)
                else:
                    fail("unknown import kind")
        elif section == 3:
            for _ in range(r.uleb()):
                function_types.append(r.uleb())
        elif section == 9:
            for _ in range(r.uleb()):
                flags = r.uleb()
                if flags != 0:
                    fail("unknown table segment form %d" % flags)
                if r.byte() != 0x41:
                    fail("unknown table segment offset")
                offset = signed_leb(r)
                if r.byte() != 0x0B:
                    fail("unknown table segment offset")
                for position in range(r.uleb()):
                    f = r.uleb()
                    table.add(f)
                    entries[offset + position] = f
        elif section == 10:
            for _ in range(r.uleb()):
                length = r.uleb()
                bodies.append((r.at, r.at + length))
                r.skip(length)
        elif section == 0:
            if r.name() == "name":
                while r.at < end:
                    kind = r.byte()
                    length = r.uleb()
                    after = r.at + length
                    if kind == 1:
                        for _ in range(r.uleb()):
                            index = r.uleb()
                            names[index] = r.name()
                    r.at = after
        r.at = end

    imported = len(imports)
    count = len(function_types)
    if not names:
        fail("the module has no function names (link it with --profiling-funcs)")

    # The table's functions by exact type, and by their numbers of
    # parameters and results (for the exception wrappers).
    by_type = {}
    by_shape = {}
    for f in table:
        params, results = types[function_types[f]]
        by_type.setdefault(function_types[f], set()).add(f)
        by_shape.setdefault((len(params), len(results)), set()).add(f)

    def wrapper_targets(field):
        signature = field[len("invoke_"):]
        if not signature:
            fail("unknown exception wrapper " + field)
        results = 0 if signature[0] == "v" else 1
        return by_shape.get((len(signature) - 1, results), set())

    # The module's own names of its imports (their names in the import
    # section are shortened).
    def import_name(i):
        name = names.get(i, imports[i])
        return name[len("legalimport$"):] if name.startswith("legalimport$") else name

    suspending = set()
    for i in range(imported):
        name = import_name(i)
        if name in asynchronous or any(fnmatch.fnmatchcase(name, p) for p in SUSPENDING):
            suspending.add(i)
    if not asynchronous <= {import_name(i) for i in suspending}:
        fail("the module does not import " + ", ".join(sorted(asynchronous)))

    bodies_read = {}
    unsure = 0
    for k, (start, end) in enumerate(bodies):
        f = imported + k
        bodies_read[f] = scan_body(Reader(data, start), end, types, function_types, function_types[f])
        if not bodies_read[f].sure:
            unsure += 1

    def known(body, value):
        """The value as a table index or a parameter that the body never
        changes: ("entry", f) or ("parameter", j); None otherwise."""
        if not body.sure:
            return None
        if isinstance(value, int):
            if value not in entries:
                return ("outside", value)
            return ("entry", entries[value])
        if isinstance(value, tuple) and value[1] not in body.set_locals:
            return value
        return None

    # Each call that goes through a table index: the callee's choices when the
    # index is not known, and the index.
    def table_calls(f, body):
        for callee, arguments in body.arguments:
            if callee < imported and import_name(callee).startswith("invoke_"):
                yield wrapper_targets(import_name(callee)), known(body, arguments[0] if arguments else None)
        for t, index in body.indirect_types:
            yield by_type.get(t, set()), known(body, index)

    # A dispatcher calls through an index that is one of its parameters, left
    # unchanged (the exception wrappers' legal forms, the functions that the
    # optimizer merged): a call to it with a constant there reaches that
    # entry, its other calls reach what they reach.
    dispatchers = {}
    for f, body in bodies_read.items():
        uses = {}
        for _, index in table_calls(f, body):
            if index and index[0] == "parameter":
                uses[index[1]] = uses.get(index[1], 0) + 1
        # A parameter read for anything else (kept, handed on) is no index
        # taken at once.
        on = {j for j, n in uses.items() if n == body.parameter_reads.get(j)}
        if on:
            dispatchers[f] = on

    # The graph: the node f stands for the function with any index; the node
    # ("fixed", f) for a dispatcher without its call through the parameter.
    callers = {}

    def edge(caller, callee):
        callers.setdefault(callee, set()).add(caller)

    for f, body in bodies_read.items():
        fixed = ("fixed", f) if f in dispatchers else f
        for callee, arguments in body.arguments:
            positions = dispatchers.get(callee, set())
            values = [known(body, arguments[j]) if j < len(arguments) else None for j in positions]
            for node in (f, fixed):
                for value in values:
                    if value and value[0] == "entry":
                        edge(node, value[1])
                if values and all(value and value[0] == "entry" for value in values):
                    edge(node, ("fixed", callee))
                else:
                    edge(node, callee)
        for choices, index in table_calls(f, body):
            if index and index[0] == "entry":
                targets = {index[1]}
            else:
                targets = choices
            through_parameter = index and index[0] == "parameter" and index[1] in dispatchers.get(f, ())
            for t in targets:
                edge(f, t)
                if not through_parameter:
                    edge(fixed, t)

    # Every node from which a suspending import can be reached.
    reaching = set(suspending)
    pending = list(suspending)
    while pending:
        node = pending.pop()
        for caller in callers.get(node, ()):
            if caller not in reaching:
                reaching.add(caller)
                pending.append(caller)
    reaching = {node for node in reaching if isinstance(node, int)}

    # Functions of the same name are told apart by a number after it (".1",
    # ".2"), which need not be the same in the real link: a name is taken
    # without its number, for all the functions that bear it.
    def base_name(name):
        return re.sub(r"\.[0-9]+$", "", name)

    reaching_names = {base_name(names[f]) for f in reaching if f in names}
    # Asyncify reads a "*" of a name as any text, and the list reaches it
    # joined by commas: a name is listed only if neither it nor any of its
    # pieces between commas, read that way, matches a function that can
    # reach a suspension.
    def pattern(text):
        return re.compile(".*".join(re.escape(part) for part in text.split("*")) + r"\Z")

    def matches_reaching(text):
        if "*" not in text:
            return text in reaching_names
        p = pattern(text)
        return any(p.match(n) for n in reaching_names if n)

    listed = []
    for n in sorted({base_name(names[f]) for f in range(imported, count) if f in names}):
        pieces = [n] + [piece.strip() for piece in n.split(",")] if "," in n else [n]
        # Asyncify splits the list along its commas and joins the pieces back
        # by their brackets: a name whose brackets do not pair is left out.
        balanced = all(n.count(a) == n.count(b) for a, b in ("()", "<>", "[]", "{}"))
        # The functions that the optimizer makes (merged ones, legal forms of
        # imports) are named after what it chose, which the real link may
        # choose otherwise: they are left out.
        if n.startswith(("byn$", "legalfunc$", "legalstub$")):
            continue
        # Emscripten reads ".", "#" and "?" of the list as " ", "&" and ",".
        if any(c in n for c in ".#?"):
            continue
        if balanced and n not in reaching_names and not any(matches_reaching(piece) for piece in pieces):
            listed.append(n)
    with open(given[1], "w", encoding="utf-8") as out:
        for n in listed + also:
            out.write(n + "\n")
    print("asyncify_list.py: %d of %d functions can reach a suspension; %d listed"
          " (%d read with doubt)" % (len(reaching - suspending), count - imported, len(listed), unsure))


if __name__ == "__main__":
    main()
