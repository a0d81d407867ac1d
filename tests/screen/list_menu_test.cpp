#include "screen/list_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/errors.h"
#include "platform/frame.h"
#include "popscript/key_script.h"
#include "screen_fixture.h"

namespace screentest {
namespace {

using pc::MakeAttr;

// Key codes as the headless keyboard receives them.
const std::string kEnter = "\r";
const std::string kUp("\0\x48", 2), kDown("\0\x50", 2), kLeft("\0\x4B", 2), kRight("\0\x4D", 2),
    kHome("\0\x47", 2), kEnd("\0\x4F", 2), kF1("\0\x3B", 2);

// The two menus the programs show: places, whose last cell ends the chain,
// and graph variables.
enum class Kind { Places, Graphs };

// A menu of `rows` x `columns` cells in these colours, with the French titles
// of its kind and an inert cell when inertRow is not 0.
pop::ListMenuLayout Layout(Kind kind, pop::MenuColours colours, int rows, int columns, int inertRow,
                           int inertColumn) {
  const pop::LanguageTexts::MenusTexts& menus = pop::TextsOf(pop::Language::French).Menus;
  const bool places = kind == Kind::Places;
  const pop::PlacedText& title = places ? menus.PlacesTitle : menus.GraphsTitle;
  const pop::PlacedText& subtitle = places ? menus.PlacesSubtitle : menus.GraphsSubtitle;
  return {.Title = {.Column = title.Column, .Text = std::string(title.Text)},
          .Subtitle = {.Column = subtitle.Column, .Text = std::string(subtitle.Text)},
          .LastCellEnds = places,
          .Colours = colours,
          .Rows = rows,
          .Columns = columns,
          .InertRow = inertRow,
          .InertColumn = inertColumn};
}

// Keeps the cell a menu picked; true when it was FIN.
bool Pick(const pop::MenuPick& pick, int& row, int& column) {
  row = pick.Row;
  column = pick.Column;
  return pick.FinChosen;
}

class ListMenuTest : public ScreenTest {
 protected:
  // Three rows; labels end in blanks and dots, as the fixed labels do.
  void SetUp() override {
    ScreenTest::SetUp();
    pop::SetEntry(grid, 1, 1, "Un", 1, 25, 11);
    pop::SetEntry(grid, 2, 1, "Deux   ", 2, 25, 12);
    pop::SetEntry(grid, 3, 1, "Trois..", 3, 25, 13);
    pop::SetEntry(grid, 1, 2, "Quatre", 4, 45, 11);
    pop::SetEntry(grid, 2, 2, "Cinq", 5, 45, 12);
    pop::SetEntry(grid, 3, 2, "FIN", 0, 45, 13);
  }
  // Runs a menu of graphs (no FIN) on the keys.
  std::pair<int, int> Run(const std::string& keyCodes, int columns, bool graphMode = true) {
    keys.PushKeys(keyCodes);
    int row = 0;
    int column = 0;
    Pick(pop::ListMenu(
             kit, grid,
             Layout((graphMode ? Kind::Graphs : Kind::Places), {0, 3, 14}, 3, columns, 0, 0)),
         row, column);
    EXPECT_TRUE(keys.QueueEmpty());
    return {row, column};
  }
  // The console when the menu read its last key (Enter).
  const pc::Console& LastSeen() const { return keys.Seen.back(); }

  pop::EntryGrid grid;
};

TEST_F(ListMenuTest, OpeningDrawsTitlesRulesCellsAndTheBar) {
  Run(kEnter, 2, false);
  const pc::Console& seen = LastSeen();
  const std::uint8_t title = MakeAttr(14, 0), item = MakeAttr(3, 0), bar = MakeAttr(0, 3);
  EXPECT_EQ(Chars(seen, 31, 2, 13), "PAYS PROPOSES");
  EXPECT_EQ(Chars(seen, 17, 3, 47), pop::Cp437("sélectionnez un pays ou une région puis validez"));
  EXPECT_TRUE(AllAttr(seen, 31, 2, 13, title));
  EXPECT_TRUE(AllAttr(seen, 17, 3, 47, title));
  for (int row : {1, 4}) {
    EXPECT_EQ(Chars(seen, 15, row, 50), std::string(50, '\xFE'));
    EXPECT_TRUE(AllAttr(seen, 15, row, 50, title));
    EXPECT_EQ(Chars(seen, 14, row, 1), " ");
    EXPECT_EQ(Chars(seen, 65, row, 1), " ");
  }
  EXPECT_EQ(Chars(seen, 25, 11, 2), "Un");
  EXPECT_TRUE(AllAttr(seen, 25, 11, 2, bar));
  EXPECT_EQ(seen.At(27, 11).Attr, MakeAttr(15, 0));
  EXPECT_EQ(Chars(seen, 25, 12, 7), "Deux   ");
  EXPECT_TRUE(AllAttr(seen, 25, 12, 7, item));
  EXPECT_EQ(Chars(seen, 45, 13, 3), "FIN");
  EXPECT_TRUE(AllAttr(seen, 45, 13, 3, item));
  EXPECT_EQ(seen.CursorColumn, 25);
  EXPECT_EQ(seen.CursorRow, 11);
}

TEST_F(ListMenuTest, GraphModeTitles) {
  Run(kEnter, 1);
  const pc::Console& seen = LastSeen();
  EXPECT_EQ(Chars(seen, 28, 2, 19), "GRAPHIQUES PROPOSES");
  EXPECT_EQ(Chars(seen, 20, 3, 39), pop::Cp437("sélectionnez successivement 3 variables"));
  // One column: the cells of column 2 are not shown.
  EXPECT_EQ(Chars(seen, 45, 11, 6), std::string(6, ' '));
}

TEST_F(ListMenuTest, TitlesAreTheLayouts) {
  keys.PushKeys(kEnter);
  pop::ListMenu(kit, grid,
                {.Title = {.Column = 3, .Text = "TITLE"},
                 .Subtitle = {.Column = 70, .Text = "sub"},
                 .LastCellEnds = false,
                 .Colours = {0, 3, 14},
                 .Rows = 3,
                 .Columns = 1,
                 .InertRow = 0,
                 .InertColumn = 0});
  const pc::Console& seen = LastSeen();
  EXPECT_EQ(Chars(seen, 1, 2, 10), "  TITLE   ");
  EXPECT_EQ(Chars(seen, 68, 3, 6), "  sub ");
  EXPECT_EQ(Chars(seen, 28, 2, 19), std::string(19, ' '));
  EXPECT_EQ(Chars(seen, 31, 2, 13), std::string(13, ' '));
}

TEST_F(ListMenuTest, MovesWrapAndJump) {
  struct Case {
    const char* name;
    std::string keys;
    int columns;
    int row, column;
  };
  const Case cases[] = {
      {"Enter at once", kEnter, 1, 1, 1},
      {"Up on row 1 goes to the last row", kUp + kEnter, 1, 3, 1},
      {"Down on the last row goes to row 1", kDown + kDown + kDown + kEnter, 1, 1, 1},
      {"Down then Up", kDown + kDown + kUp + kEnter, 1, 2, 1},
      {"End", kEnd + kEnter, 1, 3, 1},
      {"End then Home", kEnd + kHome + kEnter, 1, 1, 1},
      {"Left and Right ignored with one column", kDown + kRight + kLeft + kEnter, 1, 2, 1},
      {"F1, letters, Esc and digits ignored", kF1 + "a\x1B" + "9" + kDown + kEnter, 2, 2, 1},
      {"Right on column 2 goes to column 1 of the row", kDown + kRight + kRight + kEnter, 2, 2, 1},
      {"Left on column 1 goes to column 2", kLeft + kEnter, 2, 1, 2},
      {"End in two columns", kEnd + kEnter, 2, 3, 2},
      {"Home from the last cell", kEnd + kHome + kEnter, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [row, column] = Run(c.keys, c.columns);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
  }
}

TEST_F(ListMenuTest, TheBarIsExactlyAsWideAsTheLabel) {
  Run(kDown + kDown + kEnter, 1);
  const pc::Console& seen = LastSeen();
  EXPECT_TRUE(AllAttr(seen, 25, 11, 2, MakeAttr(3, 0)));  // rows 1 and 2 drawn back normally
  EXPECT_TRUE(AllAttr(seen, 25, 12, 7, MakeAttr(3, 0)));
  EXPECT_EQ(Chars(seen, 25, 13, 7), "Trois..");
  EXPECT_TRUE(AllAttr(seen, 25, 13, 7, MakeAttr(0, 3)));
  EXPECT_EQ(seen.At(24, 13).Attr, MakeAttr(15, 0));
  EXPECT_EQ(seen.At(32, 13).Attr, MakeAttr(15, 0));
  EXPECT_EQ(seen.CursorColumn, 25);
  EXPECT_EQ(seen.CursorRow, 13);
}

TEST_F(ListMenuTest, IgnoredKeysDoNotRedrawTheCell) {
  // A mark poked into the current cell just before the second key read
  // survives Right (ignored with one column) but not Down.
  keys.PokeAtRead = 1;
  keys.PokeColumn = 25;
  keys.PokeRow = 11;
  Run(kRight + kEnter, 1);
  // Right is 0, 77: reads 0 and 1; the Enter read (2) sees the mark.
  EXPECT_EQ(keys.Seen.back().At(25, 11).Char, '#');

  keys.Seen.clear();
  Run(kDown + kEnter, 1);
  EXPECT_EQ(keys.Seen.back().At(25, 11).Char, 'U');
}

TEST_F(ListMenuTest, ClosingClearsTheScreenInThePreviousColours) {
  pop::SetColours(kit, 7, 1, true);
  const auto [row, column] = Run(kEnd + kEnter, 2);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);  // graph mode: the last cell is an ordinary choice
  EXPECT_TRUE(ScreenEmpty(MakeAttr(7, 1)));
  EXPECT_EQ(kit.Foreground, 7);
  EXPECT_EQ(kit.Background, 1);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(7, 1));
  EXPECT_EQ(pc::CursorColumn(machine), 1);
  EXPECT_EQ(pc::CursorRow(machine), 1);
}

TEST_F(ListMenuTest, LastCellOfAMenuOfPlacesIsFinAndLeavesAnEmptyScreen) {
  for (int columns : {1, 2}) {
    SCOPED_TRACE(columns);
    pop::SetColours(kit, 15, 0, true);
    keys.PushKeys(kEnd + kEnter);
    int row = 0;
    int column = 0;
    EXPECT_TRUE(Pick(pop::ListMenu(kit, grid, Layout(Kind::Places, {0, 3, 14}, 3, columns, 0, 0)),
                     row, column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(3, columns));
    EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));
    // The same cell of a menu of graphs is an ordinary pick.
    keys.PushKeys(kEnd + kEnter);
    EXPECT_FALSE(Pick(pop::ListMenu(kit, grid, Layout(Kind::Graphs, {0, 3, 14}, 3, columns, 0, 0)),
                      row, column));
  }
}

TEST_F(ListMenuTest, OneCellInGraphModeReturnsAtTheFirstEnter) {
  keys.PushKeys(kEnter);
  int row = 0;
  int column = 0;
  Pick(pop::ListMenu(kit, grid, Layout(Kind::Graphs, {0, 10, 15}, 1, 1, 0, 0)), row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(keys.Seen.size(), 1u);
}

TEST_F(ListMenuTest, CursorIsLeftAsItWasAtEntry) {
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    if (visible) {
      pop::ShowCursor(kit);
    } else {
      pop::HideCursor(kit);
    }
    Run(kDown + kEnter, 1);
    // Hidden while waiting for a key, whatever it was at entry.
    for (const pc::Console& seen : keys.Seen) EXPECT_TRUE(seen.CursorStartLine & 0x20);
    EXPECT_EQ(pc::CursorShown(machine), visible);
    EXPECT_EQ(kit.CursorVisible, visible);
    keys.Seen.clear();
  }
}

TEST_F(ListMenuTest, EnterOnTheInertCellIsIgnored) {
  keys.PushKeys(kDown + kEnter + kEnter + kUp + kEnter);
  int row = 0;
  int column = 0;
  Pick(pop::ListMenu(kit, grid, Layout(Kind::Places, {0, 3, 14}, 3, 1, 2, 1)), row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  // Reads: Down (0, 1), Enter (2), Enter (3): the bar is still on row 2.
  ASSERT_EQ(keys.Seen.size(), 7u);
  EXPECT_TRUE(AllAttr(keys.Seen[3], 25, 12, 7, MakeAttr(0, 3)));
  EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));
}

TEST_F(ListMenuTest, LabelsAreCutToThirtyCharacters) {
  pop::EntryGrid cut;
  pop::SetEntry(cut, 1, 1, std::string(40, 'L'), 7, 5, 6);
  EXPECT_EQ(cut(1, 1).Label, std::string(30, 'L'));
  EXPECT_EQ(cut(1, 1).Code, 7);
  EXPECT_EQ(cut(1, 1).Column, 5);
  EXPECT_EQ(cut(1, 1).Row, 6);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The mouse: a click on a label chooses it as moving there and Enter would;
// the wheel moves as Up and Down; clicks elsewhere are ignored.
TEST_F(ListMenuTest, MouseClicksAndWheel) {
  struct Case {
    const char* name;
    std::string script;  // key script
    int columns;
    std::pair<int, int> chosen;
  };
  const Case cases[] = {
      {"click on a label", "<Click 46 12>", 2, {2, 2}},
      {"click on the last cell of a label's bar", "<Click 31 12>", 2, {2, 1}},
      {"click just past a label", "<Click 32 12><Click 24 11><Enter>", 2, {1, 1}},
      {"click on a title or a rule", "<Click 35 2><Click 20 1><Enter>", 2, {1, 1}},
      {"click on column 2 of a one-column menu", "<Click 46 12><Enter>", 1, {1, 1}},
      {"wheel down then Enter", "<Wheel 2><Enter>", 2, {3, 1}},
      {"wheel up wraps to the last row", "<Right><Wheel -1><Enter>", 2, {3, 2}},
      {"wheel down wraps to the first row", "<Wheel 4><Enter>", 1, {2, 1}},
      {"keys after a wheel turn", "<Wheel 1><Down><Enter>", 1, {3, 1}},
      {"a click after keys", "<Down><Right><Click 26 13>", 2, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop::SetColours(kit, 15, 0, true);
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    ASSERT_TRUE(pc::ParseKeyScript(c.script, events, error)) << error.Message;
    keys.PushEvents(events);
    int row = 0;
    int column = 0;
    Pick(pop::ListMenu(kit, grid, Layout(Kind::Graphs, {0, 3, 14}, 3, c.columns, 0, 0)), row,
         column);
    EXPECT_TRUE(keys.QueueEmpty());
    EXPECT_EQ(std::make_pair(row, column), c.chosen);
    EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));
    EXPECT_FALSE(machine.PointerListening);
  }
}

// A press on one of the page's buttons: the click at the centre pixel of
// that item's cells, as the page queues it at the first wait for input.
class PressingBackend : public RecordingBackend {
 public:
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    Told.push_back(machine.PointerTargets);
    if (Press >= 0 && static_cast<std::size_t>(Press) < machine.PointerTargets.size()) {
      const pc::PointerTarget& target = machine.PointerTargets[static_cast<std::size_t>(Press)];
      Press = -1;
      int x = 0, y = 0;
      pc::PointerEvent click;
      if (pc::PicturePixelOfCells(machine, target.Column, target.Row, target.Width, x, y) &&
          pc::CellAtPicturePixel(machine, x, y, click.Column, click.Row)) {
        pc::PushPointer(machine, click);
        return;
      }
    }
    RecordingBackend::GatherInput(machine, wait);
  }
  int Press = -1;
  std::vector<std::vector<pc::PointerTarget>> Told;  // at every wait
};

// The items are told in absolute cells, whatever the window; pressing one
// chooses its cell as a click on it does.
TEST_F(ListMenuTest, EachItemPressedChoosesItsCell) {
  PressingBackend pressing;
  machine.Io = &pressing;
  const std::pair<int, int> cells[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
  for (int press = 0; press < 6; ++press) {
    SCOPED_TRACE(press);
    pc::SetWindow(machine, 4, 3, 80, 25);
    pop::SetColours(kit, 15, 0, true);
    pressing.Press = press;
    int row = 0;
    int column = 0;
    Pick(pop::ListMenu(kit, grid, Layout(Kind::Graphs, {0, 3, 14}, 3, 2, 0, 0)), row, column);
    EXPECT_EQ(std::make_pair(row, column), cells[press]);
    EXPECT_EQ(pressing.Press, -1);
    EXPECT_TRUE(machine.PointerTargets.empty());
  }
  ASSERT_EQ(pressing.Told.size(), 6U);
  const std::vector<pc::PointerTarget> told = {
      {.LabelCp437 = "Un", .Column = 28, .Row = 13, .Width = 2},
      {.LabelCp437 = "Quatre", .Column = 48, .Row = 13, .Width = 6},
      {.LabelCp437 = "Deux   ", .Column = 28, .Row = 14, .Width = 7},
      {.LabelCp437 = "Cinq", .Column = 48, .Row = 14, .Width = 4},
      {.LabelCp437 = "Trois..", .Column = 28, .Row = 15, .Width = 7},
      {.LabelCp437 = "FIN", .Column = 48, .Row = 15, .Width = 3},
  };
  for (const std::vector<pc::PointerTarget>& targets : pressing.Told) EXPECT_EQ(targets, told);
  machine.Io = &keys;
}

// What the page is told at every key the menu reads: the item the bar is on
// (the one selected in the items' JSON), and the menu's title.
class SelectionBackend : public RecordingBackend {
 public:
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    const std::string json = pc::PointerTargetsJson(machine);
    const std::size_t mark = json.find(",\"selected\":true");
    std::string label = "(none)";
    if (mark != std::string::npos && json.find("selected", mark + 16) == std::string::npos) {
      const std::size_t start = json.rfind("{\"label\":\"", mark) + 10;
      label = json.substr(start, json.find('"', start) - start);
    }
    // An extended key is read as two codes, the bar still on one item.
    if (Selected.empty() || Selected.back() != label) Selected.push_back(label);
    Titles.push_back(machine.PointerTargetsTitleCp437);
    RecordingBackend::GatherInput(machine, wait);
  }
  std::vector<std::string> Selected;
  std::vector<std::string> Titles;
};

TEST_F(ListMenuTest, ThePageIsToldTheBarsItemAndTheTitle) {
  SelectionBackend told;
  machine.Io = &told;
  pc::SetWindow(machine, 4, 3, 80, 25);
  told.PushKeys(kDown + kRight + kUp + kEnd + kEnter);
  int row = 0;
  int column = 0;
  Pick(pop::ListMenu(kit, grid, Layout(Kind::Graphs, {0, 3, 14}, 3, 2, 0, 0)), row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(3, 2));
  const std::vector<std::string> bar = {"Un", "Deux", "Cinq", "Quatre", "FIN"};
  EXPECT_EQ(told.Selected, bar);
  const std::string title(pop::TextsOf(pop::Language::French).Menus.GraphsTitle.Text);
  EXPECT_EQ(told.Titles, std::vector<std::string>(told.Titles.size(), title));
  EXPECT_EQ(told.Titles.size(), 9U);
  EXPECT_EQ(machine.PointerTargetsTitleCp437, "") << "the title goes with the menu";
  machine.Io = &keys;
}

TEST_F(ListMenuTest, MouseOnTheLastCellAndTheInertCell) {
  // A click on FIN in a menu of places chooses it.
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  ASSERT_TRUE(pc::ParseKeyScript("<Click 46 13>", events, error));
  keys.PushEvents(events);
  int row = 0;
  int column = 0;
  EXPECT_TRUE(
      Pick(pop::ListMenu(kit, grid, Layout(Kind::Places, {0, 3, 14}, 3, 2, 0, 0)), row, column));
  EXPECT_FALSE(machine.PointerListening);

  // A click on the inert cell moves the bar there and the menu stays open.
  ASSERT_TRUE(pc::ParseKeyScript("<Click 26 12><Up><Enter>", events, error));
  keys.PushEvents(events);
  Pick(pop::ListMenu(kit, grid, Layout(Kind::Places, {0, 3, 14}, 3, 1, 2, 1)), row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
  // The read of Up shows the bar on the inert cell and not on the first one.
  ASSERT_GE(keys.Seen.size(), 1u);
  EXPECT_TRUE(AllAttr(keys.Seen[0], 25, 12, 7, MakeAttr(0, 3)));
  EXPECT_TRUE(AllAttr(keys.Seen[0], 25, 11, 2, MakeAttr(3, 0)));
}

}  // namespace
}  // namespace screentest
