// The headless machine: keys from the queue, held polls, snapshots at the next
// key read or test, the virtual clock; and the pictures it writes.

#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "common/cp437.h"
#include "common/end_request.h"
#include "platform/font.h"
#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/png_file.h"
#include "popscript/key_script.h"
#include "support/golden.h"
#include "support/run_dir.h"

namespace {

struct HeadlessTest : ::testing::Test {
  poptest::ScopedRunDir Dir{false};
  pc::HeadlessBackend Keys;
  pc::Machine M;
  HeadlessTest() {
    M.Io = &Keys;
    Keys.SnapDirectory = Dir.Path().string();
    pc::SetTextMode(M);
  }
  void Script(const std::string& text) {
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    ASSERT_TRUE(pc::ParseKeyScript(text, events, error)) << error.Message;
    Keys.PushEvents(events);
  }
  bool Snapped(const std::string& name) const {
    return std::filesystem::exists(Dir.Path() / (name + ".png")) &&
           std::filesystem::exists(Dir.Path() / (name + ".txt"));
  }
};

TEST_F(HeadlessTest, KeysComeInOrderAndAnEmptyQueueEndsTheScript) {
  Keys.PushKeys("ab");
  Keys.PushExtended(72);
  EXPECT_TRUE(pc::KeyPressed(M));
  EXPECT_EQ(pc::ReadKey(M), 'a');
  EXPECT_EQ(pc::ReadKey(M), 'b');
  EXPECT_EQ(pc::ReadKey(M), 0);
  EXPECT_EQ(pc::ReadKey(M), 72);
  EXPECT_TRUE(Keys.QueueEmpty());
  EXPECT_FALSE(pc::KeyPressed(M)) << "an empty queue just answers no";
  EXPECT_THROW(pc::ReadKey(M), pc::ScriptExhausted);
  EXPECT_EQ(Keys.Polls(), 2u);
}

TEST_F(HeadlessTest, WaitsAdvanceTheVirtualClock) {
  pc::Delay(M, 3000);
  pc::Delay(M, 1000);
  pc::Delay(M, 0);
  pc::Delay(M, -5);
  EXPECT_EQ(Keys.ClockMs(), 4000u);
}

TEST_F(HeadlessTest, HeldPollsAnswerNoThenTheKeysAreSeen) {
  Script("<Polls 3>x");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(pc::KeyPressed(M)) << "test " << i;
  EXPECT_TRUE(pc::KeyPressed(M));
  EXPECT_TRUE(pc::KeyPressed(M)) << "a waiting key stays waiting";
  EXPECT_EQ(pc::ReadKey(M), 'x');
  EXPECT_EQ(Keys.Polls(), 5u);
}

TEST_F(HeadlessTest, ABlockingReadReleasesHeldKeysAtOnce) {
  Script("<Polls 5>x<Polls 2><Polls 4>y");
  EXPECT_EQ(pc::ReadKey(M), 'x');
  EXPECT_EQ(pc::ReadKey(M), 'y');
  EXPECT_EQ(Keys.Polls(), 0u);
}

TEST_F(HeadlessTest, PointerEventsReachOnlyAListener) {
  // Nobody listens: clicks and wheel turns are dropped on the way to the keys.
  Script("<Click 3 4>a<Wheel 2>");
  EXPECT_EQ(pc::ReadKey(M), 'a');
  EXPECT_FALSE(pc::KeyPressed(M));
  EXPECT_TRUE(Keys.QueueEmpty());
  EXPECT_TRUE(M.Input.empty());

  // A listener waits for a key or an event and takes the events one at a
  // time, in order; the keys behind them stay for the key reads.
  pc::ListenToPointer(M, true);
  Script("<Click 3 4><Wheel -2>b<Click 9 9>");
  pc::WaitForInput(M);
  pc::PointerEvent event;
  ASSERT_TRUE(pc::TakePointer(M, event));
  EXPECT_EQ(event.Type, pc::PointerEvent::Kind::Click);
  EXPECT_EQ(event.Column, 3);
  EXPECT_EQ(event.Row, 4);
  EXPECT_FALSE(pc::TakePointer(M, event));
  pc::WaitForInput(M);
  ASSERT_TRUE(pc::TakePointer(M, event));
  EXPECT_EQ(event.Type, pc::PointerEvent::Kind::Wheel);
  EXPECT_EQ(event.Steps, -2);
  EXPECT_FALSE(pc::TakePointer(M, event));
  pc::WaitForInput(M);  // a key is waiting
  EXPECT_FALSE(pc::TakePointer(M, event));
  EXPECT_EQ(pc::ReadKey(M), 'b');
  pc::WaitForInput(M);
  pc::ListenToPointer(M, false);  // the events not taken are dropped
  EXPECT_TRUE(M.Input.empty());
  EXPECT_THROW(pc::WaitForInput(M), pc::ScriptExhausted);
}

// The end of the program, pushed by a backend (a closed window) or asked for
// by an end signal, comes before what was typed ahead and stays: every later
// read gives it, a wait ends at once, no pointer event is taken.
TEST_F(HeadlessTest, TheEndComesFirstAndStays) {
  const struct {
    const char* Name;
    void (*End)(pc::Machine&);
  } cases[] = {
      {"window closed", [](pc::Machine& m) { pc::PushEnd(m); }},
      {"end signal", [](pc::Machine&) { pop::RequestEnd(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    pc::Machine m;
    m.Io = &Keys;
    pc::ListenToPointer(m, true);
    Script("ab<Click 3 4>");
    ASSERT_EQ(pc::ReadKey(m), 'a');
    pc::PushPointer(m, pc::PointerEvent{});
    c.End(m);
    EXPECT_TRUE(pc::InputEnded(m));
    EXPECT_EQ(pc::ReadKey(m), std::nullopt);
    EXPECT_TRUE(pc::KeyPressed(m)) << "the end is waiting";
    EXPECT_EQ(pc::ReadLine(m), std::nullopt);
    pc::PointerEvent event;
    pc::WaitForInput(m);  // returns at once
    EXPECT_FALSE(pc::TakePointer(m, event));
    const std::uint64_t clock = Keys.ClockMs();
    EXPECT_EQ(pc::Delay(m, 5000), pop::Next::End);
    EXPECT_EQ(Keys.ClockMs(), clock);
    EXPECT_EQ(pc::ReadKey(m), std::nullopt) << "the end stays";
    EXPECT_FALSE(Keys.QueueEmpty()) << "the keys behind the end are not read";
    pop::ClearEndRequest();
    // What the script still held is for the next machine.
    pc::Machine next;
    next.Io = &Keys;
    EXPECT_EQ(pc::ReadKey(next), 'b');
    EXPECT_EQ(pc::Delay(next, 10), pop::Next::Go);
  }
}

TEST_F(HeadlessTest, PicturePixelsMapToConsoleCells) {
  struct Case {
    pc::GraphicsMode Mode;
    int X, Y;
    bool Inside;
    int Column, Row;
  };
  const Case cases[] = {
      {pc::GraphicsMode::Text, 0, 0, true, 1, 1},
      {pc::GraphicsMode::Text, 639, 399, true, 80, 25},
      {pc::GraphicsMode::Text, 15, 16, true, 2, 2},
      {pc::GraphicsMode::Text, 640, 10, false, 0, 0},
      {pc::GraphicsMode::Text, 10, -1, false, 0, 0},
      {pc::GraphicsMode::Vga640x480, 639, 399, true, 80, 25},
      {pc::GraphicsMode::Vga640x480, 10, 400, false, 0, 0},  // below the 25 rows
      {pc::GraphicsMode::Cga320x200, 319, 199, true, 40, 25},
      {pc::GraphicsMode::Cga320x200, 8, 8, true, 2, 2},
  };
  for (const Case& c : cases) {
    pc::SetTextMode(M);
    if (c.Mode != pc::GraphicsMode::Text) {
      ASSERT_TRUE(pc::StartGraphics(M, c.Mode));
    }
    int column = 0, row = 0;
    EXPECT_EQ(pc::CellAtPicturePixel(M, c.X, c.Y, column, row), c.Inside) << c.X << "," << c.Y;
    if (c.Inside) {
      EXPECT_EQ(column, c.Column) << c.X << "," << c.Y;
      EXPECT_EQ(row, c.Row) << c.X << "," << c.Y;
    }
  }
}

// The page's buttons press the picture's pixel at the centre of a menu's
// cells: that pixel must lead back to the same cell on every screen, and a
// cell the picture does not show has no pixel.
TEST_F(HeadlessTest, TheCentrePixelOfACellLeadsBackToIt) {
  struct Case {
    pc::GraphicsMode Mode;
    int ShownColumns;
  };
  const Case cases[] = {{pc::GraphicsMode::Text, 80},
                        {pc::GraphicsMode::Vga640x480, 80},
                        {pc::GraphicsMode::Cga320x200, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    pc::SetTextMode(M);
    if (c.Mode != pc::GraphicsMode::Text) {
      ASSERT_TRUE(pc::StartGraphics(M, c.Mode));
    }
    for (int row = 1; row <= pc::kTextRows; ++row) {
      for (int column = 1; column <= pc::kTextColumns; ++column) {
        int x = -1, y = -1;
        const bool shown = pc::PicturePixelOfCell(M, column, row, x, y);
        ASSERT_EQ(shown, column <= c.ShownColumns) << column << "," << row;
        if (!shown) continue;
        int backColumn = 0, backRow = 0;
        ASSERT_TRUE(pc::CellAtPicturePixel(M, x, y, backColumn, backRow)) << x << "," << y;
        ASSERT_EQ(std::make_pair(backColumn, backRow), std::make_pair(column, row));
      }
    }
    // A run of cells: its middle, within the run (and within the picture).
    for (int width = 1; width <= 30; ++width) {
      int x = 0, y = 0, column = 0, row = 0;
      ASSERT_TRUE(pc::PicturePixelOfCells(M, 25, 11, width, x, y));
      ASSERT_TRUE(pc::CellAtPicturePixel(M, x, y, column, row));
      const int shownWidth = std::min(width, c.ShownColumns - 24);
      EXPECT_EQ(row, 11);
      EXPECT_EQ(column, 25 + shownWidth / 2) << width;
    }
    int x = 0, y = 0;
    EXPECT_FALSE(pc::PicturePixelOfCells(M, 0, 1, 1, x, y));
    EXPECT_FALSE(pc::PicturePixelOfCells(M, 1, 26, 1, x, y));
  }
}

// The menu's items as the page receives them: the labels in UTF-8 without
// their blanks, quotes and backslashes escaped, each at its centre pixel,
// the one under the cursor (the bar's) selected; an item the picture does
// not show is left out.
TEST_F(HeadlessTest, TheMenuItemsAsJson) {
  EXPECT_EQ(pc::PointerTargetsJson(M), "[]");
  std::string odd = "  \"a\\b\"";
  odd += '\x01';
  odd += '\x82';
  odd += "  ";
  pc::SetPointerTargets(M,
                        {{.LabelCp437 = " FIN....", .Column = 25, .Row = 24, .Width = 8},
                         {.LabelCp437 = odd, .Column = 1, .Row = 1, .Width = 11},
                         {.LabelCp437 = "Loin", .Column = 45, .Row = 2, .Width = 4}},
                        "TITRE");
  EXPECT_EQ(M.PointerTargetsTitleCp437, "TITRE");
  pc::GotoCell(M, 48, 2);  // the last cell of "Loin"
  EXPECT_EQ(pc::PointerTargetsJson(M),
            "[{\"label\":\"FIN....\",\"x\":224,\"y\":376},"
            "{\"label\":\"\\\"a\\\\b\\\"\xe2\x98\xba"
            "\xc3\xa9\",\"x\":44,\"y\":8},"
            "{\"label\":\"Loin\",\"x\":368,\"y\":24,\"selected\":true}]");
  pc::GotoCell(M, 49, 2);  // just past it: no item is selected
  EXPECT_EQ(pc::PointerTargetsJson(M).find("selected"), std::string::npos);
  // The graphics screen puts the cursor at (1, 1), in the second item.
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Cga320x200));
  EXPECT_EQ(pc::PointerTargetsJson(M),
            "[{\"label\":\"FIN....\",\"x\":224,\"y\":188},"
            "{\"label\":\"\\\"a\\\\b\\\"\xe2\x98\xba"
            "\xc3\xa9\",\"x\":44,\"y\":4,\"selected\":true}]");
  const std::uint64_t changes = M.PointerTargetsChanges;
  pc::SetPointerTargets(M, {});
  EXPECT_EQ(pc::PointerTargetsJson(M), "[]");
  EXPECT_EQ(M.PointerTargetsTitleCp437, "");
  EXPECT_GT(M.PointerTargetsChanges, changes);
}

TEST_F(HeadlessTest, SnapshotsAreTakenAtTheNextKeyReadOrTest) {
  Script("<Snap first>a<Snap second><Polls 2><Snap third>b");
  pc::WriteText(M, "before");
  EXPECT_FALSE(Snapped("first"));
  EXPECT_TRUE(pc::KeyPressed(M));
  EXPECT_TRUE(Snapped("first"));
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "first.txt").substr(0, 7), "before ");
  EXPECT_EQ(pc::ReadKey(M), 'a');
  EXPECT_FALSE(Snapped("second")) << "not before the program asks again";
  pc::WriteText(M, "!");
  EXPECT_FALSE(pc::KeyPressed(M));
  EXPECT_TRUE(Snapped("second"));
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "second.txt").substr(0, 7), "before!");
  EXPECT_FALSE(pc::KeyPressed(M));
  EXPECT_FALSE(Snapped("third")) << "a snapshot behind held polls waits for them";
  EXPECT_TRUE(pc::KeyPressed(M));
  EXPECT_TRUE(Snapped("third"));
  EXPECT_EQ(pc::ReadKey(M), 'b');
}

TEST_F(HeadlessTest, ASnapshotIsThePictureAndTheTextOfTheScreen) {
  pc::SetTextColour(M, 14);
  pc::SetTextBackground(M, 1);
  pc::GotoCell(M, 2, 3);
  pc::WriteText(M, pop::Cp437("Fécondité «x»"));
  Script("<Snap shot>");
  EXPECT_FALSE(pc::KeyPressed(M));

  pc::Picture picture;
  ASSERT_TRUE(pc::ReadPng((Dir.Path() / "shot.png").string(), picture));
  const pc::Picture rendered = pc::RenderScreen(M);
  EXPECT_EQ(picture.Width, 640);
  EXPECT_EQ(picture.Height, 400);
  EXPECT_EQ(picture.Rgb, rendered.Rgb);

  const std::string text = poptest::ReadBytes(Dir.Path() / "shot.txt");
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[2], " Fécondité «x»" + std::string(80 - 14, ' '));
  EXPECT_EQ(lines[0], std::string(80, ' '));
}

TEST_F(HeadlessTest, TheTextScreenIsRenderedWithThe8x16FontAndTheTextColours) {
  pc::SetTextColour(M, 14);
  pc::SetTextBackground(M, 9);  // shows as 1 Blue
  pc::GotoCell(M, 3, 2);
  pc::WriteChar(M, 'A');
  pc::WriteChar(M, 0);
  const pc::Picture p = pc::RenderScreen(M);
  ASSERT_EQ(p.Width, 640);
  ASSERT_EQ(p.Height, 400);
  const std::uint8_t* glyph = pc::Glyph8x16('A');
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = glyph[dy] & (0x80 >> dx);
      ASSERT_EQ(p.Rgb[static_cast<std::size_t>((16 + dy) * 640 + 16 + dx)],
                set ? 0xFFFF55u : 0x0000AAu);
      ASSERT_EQ(p.Rgb[static_cast<std::size_t>((16 + dy) * 640 + 24 + dx)], 0x0000AAu) << "code 0";
    }
  EXPECT_EQ(p.Rgb[0], 0u) << "a blank cell in the start-up colours is black";
}

TEST_F(HeadlessTest, GraphicsScreensAreRenderedWithTheirPalettes) {
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Cga320x200));
  for (int colour = 0; colour < 4; ++colour) pc::PutPixel(M, colour, 0, colour);
  pc::Picture p = pc::RenderScreen(M);
  ASSERT_EQ(p.Width, 320);
  ASSERT_EQ(p.Height, 200);
  EXPECT_EQ(p.Rgb[0], 0x000000u);
  EXPECT_EQ(p.Rgb[1], 0x00AAAAu);
  EXPECT_EQ(p.Rgb[2], 0xAA00AAu);
  EXPECT_EQ(p.Rgb[3], 0xAAAAAAu);
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Vga640x480));
  const std::uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) pc::PutPixel(M, colour, 479, colour);
  p = pc::RenderScreen(M);
  ASSERT_EQ(p.Width, 640);
  ASSERT_EQ(p.Height, 480);
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(p.Rgb[static_cast<std::size_t>(479 * 640 + colour)], palette[colour]) << colour;
}

TEST_F(HeadlessTest, PngFilesRoundTripAndBadFilesAreRefused) {
  pc::Picture picture{3, 2, {0x000000, 0x123456, 0xFFFFFF, 0xAA5500, 0x010203, 0xFEDCBA}};
  const std::string path = (Dir.Path() / "p.png").string();
  ASSERT_TRUE(pc::WritePng(picture, path));
  pc::Picture back;
  ASSERT_TRUE(pc::ReadPng(path, back));
  EXPECT_EQ(back.Width, 3);
  EXPECT_EQ(back.Height, 2);
  EXPECT_EQ(back.Rgb, picture.Rgb);

  Dir.WriteFile("bad.png", "not a picture");
  EXPECT_FALSE(pc::ReadPng((Dir.Path() / "bad.png").string(), back));
  EXPECT_FALSE(pc::ReadPng((Dir.Path() / "missing.png").string(), back));
  EXPECT_FALSE(pc::WritePng(picture, (Dir.Path() / "no-such-dir" / "p.png").string()));
  EXPECT_FALSE(pc::WritePng(pc::Picture{2, 2, {1, 2, 3}}, path)) << "pixels do not fill the size";
}

TEST_F(HeadlessTest, ScreenCopiesTakeTheNextFreeNumber) {
  const std::string dir = Dir.Path().string();
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran01.png");
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran02.png");
  std::filesystem::remove(Dir.Path() / "ecran01.png");
  Dir.WriteFile("ecran03.png", "taken");
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran01.png");
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran04.png");
  pc::Picture copy;
  ASSERT_TRUE(pc::ReadPng((Dir.Path() / "ecran04.png").string(), copy));
  EXPECT_EQ(copy.Rgb, pc::RenderScreen(M).Rgb);
  EXPECT_EQ(pc::SaveScreenCopy(M, (Dir.Path() / "missing").string()), "");
}

// A planted name is never written through: a link (leading nowhere or to a
// file), or the 4:3 name of a pair (which the window writes beside the
// copy), makes the copy take the next number, and what the links lead to
// stays as it was.
TEST_F(HeadlessTest, ScreenCopiesNeverWriteThroughALinkNorBesideATakenPairName) {
  namespace fs = std::filesystem;
  fs::create_directory(Dir.Path() / "outside");
  Dir.WriteFile("outside/kept.png", "precious");
  fs::create_symlink("outside/new.png", Dir.Path() / "ecran01.png");
  fs::create_symlink("outside/kept.png", Dir.Path() / "ecran02.png");
  Dir.WriteFile("ecran03-4x3.png", "a wide copy of another session");
  fs::create_symlink("outside/wide.png", Dir.Path() / "ecran04-4x3.png");
  const std::string dir = Dir.Path().string();
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran05.png");
  EXPECT_EQ(pc::SaveScreenCopy(M, dir), "ecran06.png");
  EXPECT_FALSE(fs::exists(Dir.Path() / "outside/new.png"));
  EXPECT_FALSE(fs::exists(Dir.Path() / "outside/wide.png"));
  EXPECT_EQ(Dir.ReadFile("outside/kept.png"), "precious");
  EXPECT_EQ(Dir.ReadFile("ecran03-4x3.png"), "a wide copy of another session");
  EXPECT_FALSE(fs::exists(Dir.Path() / "ecran03.png"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Dir.Path() / "ecran04.png")));
  pc::Picture copy;
  ASSERT_TRUE(pc::ReadPng((Dir.Path() / "ecran05.png").string(), copy));
  EXPECT_EQ(copy.Rgb, pc::RenderScreen(M).Rgb);
}

// Golden pictures of both fonts: every character the programs show, on the
// text screen and on the two graphics screens.
TEST_F(HeadlessTest, FontsMatchTheirReferencePictures) {
  const std::string sample = pop::Cp437(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ éèêëàâçùûôîïÉ «» ■");
  pc::WriteText(M, sample);
  EXPECT_TRUE(poptest::MatchesGolden(pc::RenderScreen(M), "platform/golden/text_font"));

  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Cga320x200));
  pc::SetTextColour(M, 15);
  pc::WriteText(M, sample);
  pc::SetDrawColour(M, 1);
  pc::DrawText(M, 0, 120, sample.substr(0, 40));
  pc::DrawText(M, 0, 130, sample.substr(40, 40));
  pc::DrawText(M, 0, 140, sample.substr(80));
  EXPECT_TRUE(poptest::MatchesGolden(pc::RenderScreen(M), "platform/golden/small_font"));
}

}  // namespace
