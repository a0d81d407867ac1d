// Key scripts: every token, comments and line ends, and the errors with the
// line they stand on.

#include "popscript/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = pc::ScriptEvent::Kind;

// The key codes of a script that holds keys only.
std::vector<int> Codes(const std::string& script) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  EXPECT_TRUE(pc::ParseKeyScript(script, events, error))
      << script << ": line " << error.Line << ": " << error.Message;
  std::vector<int> codes;
  for (const auto& e : events) {
    EXPECT_EQ(e.Type, Kind::Key) << script;
    codes.push_back(e.Code);
  }
  return codes;
}

TEST(KeyScript, EveryKeyToken) {
  const struct {
    const char* Script;
    std::vector<int> Codes;
  } cases[] = {
      {"a", {'a'}},
      {"A b", {'A', ' ', 'b'}},
      {"<Enter>", {13}},
      {"<Esc>", {27}},
      {"<Backspace>", {8}},
      {"<Tab>", {9}},
      {"<lt>", {'<'}},
      {">", {'>'}},
      {"<Home>", {0, 71}},
      {"<Up>", {0, 72}},
      {"<PgUp>", {0, 73}},
      {"<Left>", {0, 75}},
      {"<Right>", {0, 77}},
      {"<End>", {0, 79}},
      {"<Down>", {0, 80}},
      {"<PgDn>", {0, 81}},
      {"<Ins>", {0, 82}},
      {"<Del>", {0, 83}},
      {"<F1>", {0, 59}},
      {"<F2>", {0, 60}},
      {"<F3>", {0, 61}},
      {"<F4>", {0, 62}},
      {"<F5>", {0, 63}},
      {"<F6>", {0, 64}},
      {"<F7>", {0, 65}},
      {"<F8>", {0, 66}},
      {"<F9>", {0, 67}},
      {"<F10>", {0, 68}},
      {"<F11>", {0, 133}},
      {"<F12>", {0, 134}},
      {"<Code 0>", {0}},
      {"<Code 255>", {255}},
      {"<Code  65 >", {65}},
      {"<enter><ESC>", {13, 27}},  // names in any case
      {"é«»", {130, 174, 175}},    // UTF-8, converted to code page 437
      {"■ç", {254, 135}},
      {"x#y", {'x', '#', 'y'}},  // '#' inside a line is a key
      {"ab\ncd\r\nef\n", {'a', 'b', 'c', 'd', 'e', 'f'}},
      {"# a comment <Nonsense>\n1\n  # not a comment\n",
       {'1', ' ', ' ', '#', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Codes(c.Script), c.Codes) << c.Script;
}

TEST(KeyScript, PollsAndSnapTokens) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  ASSERT_TRUE(pc::ParseKeyScript("<Polls 3>x<Snap fin-01><Polls 0>", events, error));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].Type, Kind::HoldPolls);
  EXPECT_EQ(events[0].Count, 3);
  EXPECT_EQ(events[1].Type, Kind::Key);
  EXPECT_EQ(events[1].Code, 'x');
  EXPECT_EQ(events[2].Type, Kind::Snap);
  EXPECT_EQ(events[2].Name, "fin-01");
  EXPECT_EQ(events[3].Type, Kind::HoldPolls);
  EXPECT_EQ(events[3].Count, 0);
}

TEST(KeyScript, MouseTokens) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  ASSERT_TRUE(pc::ParseKeyScript("<Click 80 25><click 1  1><Wheel 3><Wheel -100>", events, error));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].Type, Kind::Click);
  EXPECT_EQ(events[0].Column, 80);
  EXPECT_EQ(events[0].Row, 25);
  EXPECT_EQ(events[1].Type, Kind::Click);
  EXPECT_EQ(events[1].Column, 1);
  EXPECT_EQ(events[1].Row, 1);
  EXPECT_EQ(events[2].Type, Kind::Wheel);
  EXPECT_EQ(events[2].Count, 3);
  EXPECT_EQ(events[3].Type, Kind::Wheel);
  EXPECT_EQ(events[3].Count, -100);
}

TEST(KeyScript, ErrorsGiveTheirLine) {
  const struct {
    const char* Script;
    int Line;
    const char* InMessage;
  } cases[] = {
      {"<Foo>", 1, "<Foo>"},
      {"ab\n\ncd<Enter\n", 3, "'<'"},
      {"ok\r\n<Code 256>", 2, "0 to 255"},
      {"<Code>", 1, "0 to 255"},
      {"<Code -1>", 1, "0 to 255"},
      {"<Code 1x>", 1, "0 to 255"},
      {"<Polls>", 1, "polls"},
      {"<Polls -2>", 1, "polls"},
      {"# fine\n<Polls two>", 2, "polls"},
      {"<Snap>", 1, "file name"},
      {"<Snap a b>", 1, "file name"},
      {"<Snap ../x>", 1, "file name"},
      {"<Enter 2>", 1, "<Enter 2>"},
      {"<>", 1, "<>"},
      {"a\nb\n€", 3, "€"},
      {"x\n\xff", 2, "UTF-8"},
      {"<lt><LT><Lt>\n<F13>", 2, "<F13>"},
      {"<Click 81 1>", 1, "column from 1 to 80"},
      {"<Click 1 26>", 1, "row from 1 to 25"},
      {"<Click 0 5>", 1, "column"},
      {"<Click 5>", 1, "column"},
      {"<Click 5 5 5>", 1, "column"},
      {"<Wheel 0>", 1, "notches"},
      {"<Wheel>", 1, "notches"},
      {"<Wheel 101>", 1, "notches"},
      {"<Wheel --1>", 1, "notches"},
  };
  for (const auto& c : cases) {
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    EXPECT_FALSE(pc::ParseKeyScript(c.Script, events, error)) << c.Script;
    EXPECT_EQ(error.Line, c.Line) << c.Script;
    EXPECT_NE(error.Message.find(c.InMessage), std::string::npos)
        << c.Script << ": " << error.Message;
  }
}

}  // namespace
