#pragma once
// A headless machine with the kit started on it, and ways to read the console
// back: cell characters, attributes, and the console as it was each time the
// code under test asked for a key.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main/session.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "screen/kit.h"

namespace screentest {

// Keeps a copy of the console (and what the platform was told) at every key
// read, and can poke a character
// into a cell just before a given read (to see whether the code redraws it).
class RecordingBackend : public pc::HeadlessBackend {
 public:
  // A blocking wait that brings a key is that key's read (the headless
  // machine hands the script's keys on one code at a time).
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    if (wait == pc::InputWait::Poll) {
      HeadlessBackend::GatherInput(machine, wait);
      return;
    }
    if (static_cast<int>(Seen.size()) == PokeAtRead) {
      machine.Text.At(PokeColumn, PokeRow).Char = PokeChar;
    }
    const pc::Console before = machine.Text;
    const std::size_t size = machine.Input.size();
    HeadlessBackend::GatherInput(machine, wait);
    if (machine.Input.size() > size && machine.Input.back().Type == pc::InputEvent::Kind::Key) {
      Seen.push_back(before);
      TargetsSeen.push_back(machine.PointerTargets);
      AnyKeySeen.push_back(machine.AnyKeyAwaited);
    }
  }
  std::vector<pc::Console> Seen;
  // At every key read: the list menu's items the platform knew, and whether
  // the read was a wait for any key.
  std::vector<std::vector<pc::PointerTarget>> TargetsSeen;
  std::vector<bool> AnyKeySeen;
  int PokeAtRead = -1;
  int PokeColumn = 1, PokeRow = 1;
  std::uint8_t PokeChar = '#';
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.Io = &keys;
    pc::SetTextMode(machine);
    pop::StartKit(kit, machine, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));
  }

  // Characters of `length` cells from (column, row), absolute cells.
  static std::string Chars(const pc::Console& console, int column, int row, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
      text += static_cast<char>(console.At(c, row).Char);
    }
    return text;
  }
  std::string Chars(int column, int row, int length) const {
    return Chars(machine.Text, column, row, length);
  }
  std::uint8_t Attr(int column, int row) const { return machine.Text.At(column, row).Attr; }

  // True when every cell of the range has the attribute.
  static bool AllAttr(const pc::Console& console, int column, int row, int length,
                      std::uint8_t attr) {
    for (int c = column; c < column + length; ++c) {
      if (console.At(c, row).Attr != attr) return false;
    }
    return true;
  }
  bool AllAttr(int column, int row, int length, std::uint8_t attr) const {
    return AllAttr(machine.Text, column, row, length, attr);
  }

  // True when the whole screen holds only blanks (or code 0) in one attribute.
  bool ScreenEmpty(std::uint8_t attr) const {
    for (const pc::Cell& cell : machine.Text.Cells) {
      if ((cell.Char != ' ' && cell.Char != 0) || cell.Attr != attr) return false;
    }
    return true;
  }

  pc::Machine machine;
  RecordingBackend keys;
  pop::Kit kit;
};

}  // namespace screentest
