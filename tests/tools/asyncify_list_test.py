#!/usr/bin/env python3
"""The Asyncify remove-list maker on tiny modules written byte by byte here:
which functions it lists (those that cannot reach a suspending import, calls
followed directly, through the table, through an exception wrapper and
through a dispatcher), which names it leaves out, and the modules it refuses.

usage: asyncify_list_test.py path/to/asyncify_list.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = None  # the analyser's path, from the command line

I32 = 0x7F
VOID = 0x40


def uleb(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def sleb(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if (n == 0 and not b & 0x40) or (n == -1 and b & 0x40):
            out.append(b)
            return bytes(out)
        out.append(b | 0x80)


def name(text):
    data = text.encode("utf-8")
    return uleb(len(data)) + data


def vec(items):
    return uleb(len(items)) + b"".join(items)


def section(number, body):
    return bytes([number]) + uleb(len(body)) + body


# Instructions.
def call(f):
    return b"\x10" + uleb(f)


def call_indirect(type_index):
    return b"\x11" + uleb(type_index) + b"\x00"


def const(n):
    return b"\x41" + sleb(n)


def local_get(n):
    return b"\x20" + uleb(n)


DROP = b"\x1a"


class Module:
    """A module of imported and defined functions, a table, exports and
    function names. Types are (params, results) tuples of value types."""

    def __init__(self):
        self.types = []
        self.imports = []  # (field, type)
        self.functions = []  # (name, type, code)
        self.table = []  # function indices, from entry 0
        self.exports = []  # (field, function index)
        self.names = True

    def type_of(self, params, results):
        key = (tuple(params), tuple(results))
        if key not in self.types:
            self.types.append(key)
        return self.types.index(key)

    def add_import(self, field, params=(), results=()):
        assert not self.functions, "imports come first"
        self.imports.append((field, self.type_of(params, results)))
        return len(self.imports) - 1

    def add_function(self, label, code=b"", params=(), results=()):
        self.functions.append((label, self.type_of(params, results), code))
        return len(self.imports) + len(self.functions) - 1

    def bytes(self):
        out = b"\0asm" + b"\x01\0\0\0"
        out += section(1, vec([b"\x60" + vec([bytes([p]) for p in params]) +
                               vec([bytes([r]) for r in results])
                               for params, results in self.types]))
        out += section(2, vec([name("env") + name(field) + b"\x00" + uleb(t)
                               for field, t in self.imports]))
        out += section(3, vec([uleb(t) for _, t, _ in self.functions]))
        out += section(7, vec([name(field) + b"\x00" + uleb(f) for field, f in self.exports]))
        if self.table:
            out += section(9, vec([uleb(0) + const(0) + b"\x0b" + vec([uleb(f) for f in self.table])]))
        bodies = []
        for _, _, code in self.functions:
            body = vec([]) + code + b"\x0b"
            bodies.append(uleb(len(body)) + body)
        out += section(10, vec(bodies))
        if self.names:
            labels = [(i, field) for i, (field, _) in enumerate(self.imports)]
            labels += [(len(self.imports) + k, label) for k, (label, _, _) in enumerate(self.functions)]
            functions = vec([uleb(i) + name(label) for i, label in labels])
            out += section(0, name("name") + b"\x01" + uleb(len(functions)) + functions)
        return out


def run_tool(module_bytes, also=None, source=None):
    """Runs the analyser; returns (exit status, listed names, stderr)."""
    with tempfile.TemporaryDirectory() as folder:
        wasm = os.path.join(folder, "app.wasm")
        output = os.path.join(folder, "out.txt")
        with open(wasm, "wb") as f:
            f.write(module_bytes)
        command = [sys.executable, TOOL, wasm, output]
        if also is not None:
            path = os.path.join(folder, "also.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("".join(line + "\n" for line in also))
            command += ["--also", path]
        if source is not None:
            path = os.path.join(folder, "backend.cpp")
            with open(path, "w", encoding="utf-8") as f:
                f.write(source)
            command.append(path)
        done = subprocess.run(command, capture_output=True, text=True)
        listed = []
        if done.returncode == 0:
            with open(output, encoding="utf-8") as f:
                listed = [line.rstrip("\n") for line in f]
        return done.returncode, listed, done.stderr


# A source declaring one suspending import of its own.
SOURCE = "EM_ASYNC_JS(int, pop_wait_key, (), {\n  return await Module.page.key();\n});\n"


def call_graph_module():
    """Functions that reach a suspension in each way the analyser follows,
    beside functions that do not."""
    m = Module()
    sleep = m.add_import("emscripten_sleep")
    own_wait = m.add_import("pop_wait_key", results=(I32,))
    invoke = m.add_import("invoke_vi", params=(I32, I32))
    m.add_import("print_number", params=(I32,))
    sleeper = m.add_function("sleeper", call(sleep))
    waiter = m.add_function("waiter", call(own_wait) + DROP)
    m.add_function("calls_sleeper", call(sleeper))
    leaf = m.add_function("leaf")
    m.add_function("calls_leaf", call(leaf))
    # Table entries 0 and 1, of type (i32) -> (): one reaches a sleep.
    entry_sleeps = m.add_function("entry_sleeps", call(sleeper), params=(I32,))
    entry_quiet = m.add_function("entry_quiet", params=(I32,))
    m.table = [entry_sleeps, entry_quiet]
    one_arg = m.type_of((I32,), ())
    m.add_function("indirect_unknown", const(5) + local_get(0) + call_indirect(one_arg), params=(I32,))
    m.add_function("indirect_quiet_entry", const(5) + const(1) + call_indirect(one_arg))
    m.add_function("indirect_sleeping_entry", const(5) + const(0) + call_indirect(one_arg))
    # Through the exception wrapper: the index is its first argument.
    m.add_function("invokes_quiet_entry", const(1) + const(7) + call(invoke))
    m.add_function("invokes_sleeping_entry", const(0) + const(7) + call(invoke))
    # A dispatcher calls through its parameter: a caller's constant chooses.
    dispatcher = m.add_function("dispatcher", const(3) + local_get(0) + call_indirect(one_arg),
                                params=(I32,))
    m.add_function("dispatches_quiet", const(1) + call(dispatcher))
    m.add_function("dispatches_sleeping", const(0) + call(dispatcher))
    # Names the list cannot carry, and names made by the optimizer.
    m.add_function("unpaired(bracket")
    m.add_function("with.dot")
    m.add_function("byn$merged")
    # Two functions of one base name: one reaches a sleep, so neither is listed.
    m.add_function("twin.1")
    m.add_function("twin.2", call(waiter))
    m.add_function("single.1")
    main = m.add_function("main", call(sleeper))
    m.exports = [("main", main)]
    return m


class CallGraph(unittest.TestCase):
    def test_lists_exactly_the_functions_that_cannot_reach_a_suspension(self):
        status, listed, error = run_tool(call_graph_module().bytes(), source=SOURCE)
        self.assertEqual(status, 0, error)
        cases = [
            ("sleeper", False),  # calls emscripten_sleep
            ("waiter", False),  # calls the source's EM_ASYNC_JS import
            ("calls_sleeper", False),
            ("leaf", True),
            ("calls_leaf", True),
            ("entry_sleeps", False),
            ("entry_quiet", True),
            ("indirect_unknown", False),  # any entry of its type
            ("indirect_quiet_entry", True),
            ("indirect_sleeping_entry", False),
            ("invokes_quiet_entry", True),
            ("invokes_sleeping_entry", False),
            ("dispatches_quiet", True),
            ("dispatches_sleeping", False),
            ("unpaired(bracket", False),
            ("with.dot", False),
            ("byn$merged", False),
            ("twin", False),
            ("single", True),  # listed by its base name
            ("main", False),
        ]
        for function, expected in cases:
            with self.subTest(function=function):
                self.assertEqual(function in listed, expected)
        # The imports are never listed.
        for imported in ("emscripten_sleep", "pop_wait_key", "invoke_vi", "print_number"):
            self.assertNotIn(imported, listed)

    def test_names_written_by_hand_follow_the_found_ones(self):
        status, listed, error = run_tool(call_graph_module().bytes(), also=["by_hand_a", "by_hand_b"],
                                         source=SOURCE)
        self.assertEqual(status, 0, error)
        self.assertEqual(listed[-2:], ["by_hand_a", "by_hand_b"])
        self.assertIn("leaf", listed[:-2])

    def test_without_the_source_its_import_does_not_suspend(self):
        status, listed, error = run_tool(call_graph_module().bytes())
        self.assertEqual(status, 0, error)
        self.assertIn("waiter", listed)
        self.assertNotIn("sleeper", listed)


class Refusals(unittest.TestCase):
    def refused(self, module_bytes, message, source=None):
        status, _, error = run_tool(module_bytes, source=source)
        self.assertNotEqual(status, 0)
        self.assertIn(message, error)

    def test_refuses_what_it_cannot_read_or_trust(self):
        unknown_instruction = Module()
        unknown_instruction.add_function("odd", b"\xfe\x00")
        no_names = Module()
        no_names.add_function("f")
        no_names.names = False
        missing_import = Module()
        missing_import.add_import("emscripten_sleep")
        missing_import.add_function("f", call(0))
        cases = [
            ("not a module", b"\x7fELF" + b"\0" * 12, "not a WebAssembly module", None),
            ("unknown instruction", unknown_instruction.bytes(), "unknown instruction 0xFE", None),
            ("no names", no_names.bytes(), "no function names", None),
            ("source import missing", missing_import.bytes(), "does not import pop_wait_key", SOURCE),
        ]
        for label, module_bytes, message, source in cases:
            with self.subTest(label):
                self.refused(module_bytes, message, source)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    TOOL = sys.argv.pop(1)
    unittest.main()
