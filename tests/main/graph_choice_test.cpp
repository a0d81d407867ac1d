#include "main/graph_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "main/session.h"
#include "platform/headless.h"
#include "popscript/key_script.h"
#include "screen/kit.h"

namespace {

const pop::GraphMenuTexts kFrench = pop::GraphMenuTextsOf(pop::TextsOf(pop::Language::French));

// The five variables as the menu lists them, trailing blanks included.
const char* const kLabels[] = {"Espérance de vie     ", "Fécondité            ",
                               "Taux d'accroissement", "Population totale    ",
                               "Proportion >65 ans   "};

struct ChoiceScreen {
  pc::HeadlessBackend Io;
  pc::Machine Machine;
  pop::Kit Kit;
  ChoiceScreen() {
    Machine.Io = &Io;
    pc::SetTextMode(Machine);
    pop::StartKit(Kit, Machine, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));
  }
  void Keys(const std::string& script) {
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    ASSERT_TRUE(pc::ParseKeyScript(script, events, error)) << error.Message;
    Io.PushEvents(events);
  }
  // The code page 437 text of `length` cells from (column, row).
  std::string TextAt(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
      text += static_cast<char>(Machine.Text.At(c, row).Char);
    return text;
  }
};

TEST(ChooseGraphVariables, KeysPickThreeVariables) {
  struct Case {
    const char* Keys;
    int First, Second, Third;
  };
  const Case cases[] = {
      // First pick 5: no further menu, the panels show 5, 1, 2.
      {"<End><Enter>", 5, 1, 2},
      {"<Up><Enter>", 5, 1, 2},
      // First pick 4: the second menu offers only variable 5; then 4, 5, 3.
      {"<Down><Down><Down><Enter><Enter>", 4, 5, 3},
      // The last variable as the second pick leaves nothing to pick: the
      // growth rate fills the third panel...
      {"<Enter><End><Enter>", 1, 5, 3},
      {"<Down><Enter><End><Enter>", 2, 5, 3},
      // ...or, when the growth rate is already the first pick, the total
      // population, so that no variable shows twice.
      {"<Down><Down><Enter><Down><Enter>", 3, 5, 4},
      // Three ordinary picks, each menu listing only what follows the last.
      {"<Enter><Enter><Enter>", 1, 2, 3},
      {"<Enter><Down><Down><Enter><Enter>", 1, 4, 5},
      {"<Down><Enter><Enter><End><Enter>", 2, 3, 5},
      {"<Down><Down><Enter><Enter><Enter>", 3, 4, 5},
      {"<Home><Down><Left><Right><F1>x<Enter><Down><Up><Enter><Down><Enter>", 2, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    ChoiceScreen screen;
    screen.Keys(c.Keys);
    pop::GraphChoice choice;
    pop::ChooseGraphVariables(screen.Kit, kFrench, choice);
    const int expected[] = {c.First, c.Second, c.Third};
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(static_cast<int>(choice.Variable[s]), expected[s - 1]) << "panel " << s;
      EXPECT_EQ(choice.Name[s], pop::Cp437(kLabels[expected[s - 1] - 1])) << "panel " << s;
    }
    // Exactly as many menus as the picks needed: every key was read.
    EXPECT_TRUE(screen.Io.QueueEmpty());
    // The menus leave the screen empty.
    EXPECT_EQ(screen.TextAt(30, 14, 21), std::string(21, ' '));
  }
}

TEST(ChooseGraphVariables, MenusListTheLabelsAtColumn30FromRow10) {
  ChoiceScreen screen;
  pop::GraphChoice choice;
  // No key: the first menu waits, and its screen can be read.
  EXPECT_THROW(pop::ChooseGraphVariables(screen.Kit, kFrench, choice), pc::ScriptExhausted);
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(screen.TextAt(30, 9 + v, 21),
              pop::Cp437(std::string(kLabels[v - 1]) + (v == 3 ? " " : "")));
    EXPECT_EQ(screen.Machine.Text.At(29, 9 + v).Char, ' ');
  }
  EXPECT_EQ(screen.TextAt(28, 2, 19), "GRAPHIQUES PROPOSES");
  // Items in light green on black; the bar on the first one.
  EXPECT_EQ(screen.Machine.Text.At(30, 11).Attr, pc::MakeAttr(10, 0));
  EXPECT_NE(screen.Machine.Text.At(30, 10).Attr, pc::MakeAttr(10, 0));
}

TEST(ChooseGraphVariables, PassedVariablesShowAsPlainTextAboveTheNextMenu) {
  for (int first = 1; first <= 4; ++first) {
    SCOPED_TRACE("first pick " + std::to_string(first));
    ChoiceScreen screen;
    pop::SetColours(screen.Kit, 14, 1, false);  // the colours of the screen before the menu
    std::string keys;
    for (int i = 1; i < first; ++i) keys += "<Down>";
    screen.Keys(keys + "<Enter>");
    pop::GraphChoice choice;
    EXPECT_THROW(pop::ChooseGraphVariables(screen.Kit, kFrench, choice), pc::ScriptExhausted);
    const std::uint8_t plain = pc::MakeAttr(14, 1);
    for (int v = 1; v <= 5; ++v) {
      SCOPED_TRACE(v);
      const std::string label = pop::Cp437(kLabels[v - 1]);
      EXPECT_EQ(screen.TextAt(30, 9 + v, static_cast<int>(label.size())), label);
      if (v <= first) {
        EXPECT_EQ(screen.Machine.Text.At(30, 9 + v).Attr, plain);
      } else {
        // On offer in the second menu, the bar on its first entry.
        EXPECT_NE(screen.Machine.Text.At(30, 9 + v).Attr, plain);
      }
    }
    EXPECT_EQ(screen.TextAt(28, 2, 19), "GRAPHIQUES PROPOSES");
  }
}

}  // namespace
