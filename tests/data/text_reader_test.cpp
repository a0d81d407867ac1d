/*
 * Checks the reader that takes numbers and lines from a data file piece by piece. Large generated
 * files make tokens cross the border between two reads, and small ones probe the longest token and
 * line, an end request and the Ctrl-Z end mark. Open and ErrorOf do the common work. The reader
 * does not outlive a test's run directory, and each test closes its File itself.
 */
#include "data/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/end_request.h"
#include "common/errors.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// Opens `name` in the run directory.
pop::TextReader Open(const ScopedRunDir& dir, const std::string& name) {
  pop::TextReader reader;
  pop::OpenTextReader(reader, (dir.Path() / name).string(), "Test");
  return reader;
}

// The error number of what `read` throws, 0 when it throws nothing.
template <typename Read>
int ErrorOf(const ScopedRunDir& dir, const std::string& bytes, Read read) {
  // Each call overwrites data.txt. The error is caught before CloseDataFile, so the file is closed
  // whether or not `read` throws a FileError.
  dir.WriteFile("data.txt", bytes);
  pop::TextReader reader = Open(dir, "data.txt");
  int code = 0;
  try {
    read(reader);
  } catch (const pop::FileError& error) {
    code = error.Code;
  }
  pop::CloseDataFile(reader.File);
  return code;
}

// Reals in every written form, also beyond the range of the reals and below
// its smallest step, read from a file large enough to be read in parts (so
// that tokens straddle two reads), must be the values strtod gives.
TEST(TextReaderTest, RealsReadAsStrtodReadsThemAlsoAcrossReads) {
  // A fixed seed gives the same tokens at each run, so a failure can be repeated.
  std::mt19937 random(17);
  std::vector<std::string> tokens = {"0",      "-0",     "+1",    "1.",
                                     ".5",     "-.5e-3", "1e308", "1e-400",
                                     "4e-320", "2.675",  "1E+5",  "123456789012345678901234567890"};
  // `form` serves as a die with five faces: a minus sign comes up in one case of five, a fraction
  // in three, an exponent in two. Exponents up to 330 either way pass both ends of the range of a
  // double.
  std::uniform_int_distribution<int> digit(0, 9), length(1, 18), exponent(-330, 330), form(0, 4);
  while (tokens.size() < 120000) {
    std::string t = form(random) == 0 ? "-" : (form(random) == 0 ? "+" : "");
    for (int i = length(random); i > 0; --i) t += static_cast<char>('0' + digit(random));
    if (form(random) < 3) {
      t += '.';
      for (int i = length(random); i > 0; --i) t += static_cast<char>('0' + digit(random));
    }
    if (form(random) < 2) t += "e" + std::to_string(exponent(random));
    tokens.push_back(t);
  }
  const char* separators[] = {" ", "\r\n", "\t", "   ", "\n"};
  std::string bytes;
  for (std::size_t i = 0; i < tokens.size(); ++i) bytes += tokens[i] + separators[i % 5];
  ASSERT_GT(bytes.size(), std::size_t{2} << 20);  // beyond the size read at once

  ScopedRunDir dir(false);
  dir.WriteFile("reals.txt", bytes);
  pop::TextReader reader = Open(dir, "reals.txt");
  for (const std::string& token : tokens) {
    const double expected = std::strtod(token.c_str(), nullptr);
    // Too large a number must throw but still be consumed, or the following tokens would be
    // compared one place off. Too small a number does not throw and reads as strtod gives it.
    if (std::isinf(expected)) {
      EXPECT_THROW(pop::ReadRealItem(reader), pop::FileError) << token;
      continue;
    }
    const double read = pop::ReadRealItem(reader);
    // Compares the bytes because == would take -0 and 0 as equal.
    ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << token;
  }
  EXPECT_FALSE(pop::SkipSpace(reader));
  pop::CloseDataFile(reader.File);
}

TEST(TextReaderTest, TokensAndLinesUpToTheirBoundsAndNotBeyond) {
  ScopedRunDir dir(false);
  const auto real = [](pop::TextReader& r) { pop::ReadRealItem(r); };
  const auto skipLine = [](pop::TextReader& r) { pop::SkipLine(r); };
  // Zeros keep the value at 0 whatever the length, so only the bound can make such a token fail.
  const std::string longest(pop::MaxTokenLength, '0');
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Real;  // read a real, else skip a line
    int Code;
  };
  // The line feed is not counted in a line's length: MaxLineLength - 1 blanks and the digit just
  // fit, and one blank more fails. The last case has far more bytes than the bound but no long
  // line, so the count must restart at each line.
  const Case cases[] = {
      {"a token of the longest length", longest + " ", true, 0},
      {"a token one longer", longest + "0 ", true, pop::BadNumber},
      {"a token of NULs without end", std::string(100000, '\0'), true, pop::BadNumber},
      {"a line of the longest length before the number",
       std::string(pop::MaxLineLength - 1, ' ') + "1\n", true, 0},
      {"a line one longer", std::string(pop::MaxLineLength, ' ') + "1\n", true, pop::BadNumber},
      {"a skipped line of the longest length", std::string(pop::MaxLineLength, 'x') + "\n", false,
       0},
      {"a skipped line one longer", std::string(pop::MaxLineLength + 1, 'x') + "\n", false,
       pop::BadNumber},
      {"many short lines", std::string(3 * pop::MaxLineLength, '\n') + "1", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Real ? ErrorOf(dir, c.Bytes, real) : ErrorOf(dir, c.Bytes, skipLine), c.Code);
  }
}

TEST(TextReaderTest, AnEndRequestEndsAReadBetweenTwoReads) {
  ScopedRunDir dir(false);
  // Blank lines beyond what the first read takes, then a number.
  dir.WriteFile("data.txt", std::string(3 << 20, '\n') + "7");
  pop::TextReader reader = Open(dir, "data.txt");
  // Asked for after the file is opened, so it is the reading that has to notice the request.
  pop::RequestEnd();
  EXPECT_THROW(pop::ReadRealItem(reader), pop::ProgramEnd);
  // The request stays set until it is cleared and would otherwise end the next read too. That read
  // then shows that the reader can carry on to the 7 after the interruption.
  pop::ClearEndRequest();
  EXPECT_EQ(pop::ReadRealItem(reader), 7);
  pop::CloseDataFile(reader.File);
}

TEST(TextReaderTest, ACtrlZEndsTheFileInsideAToken) {
  ScopedRunDir dir(false);
  // The literal is split because a hexadecimal escape takes in as many hex digits as follow, so 34
  // would become part of it.
  dir.WriteFile("data.txt",
                "12\x1a"
                "34 56");
  pop::TextReader reader = Open(dir, "data.txt");
  // The mark ends the token as a blank would, giving 12 and not an error; the 34 and 56 behind it
  // are never seen.
  EXPECT_EQ(pop::ReadRealItem(reader), 12);
  EXPECT_FALSE(pop::SkipSpace(reader));
  pop::CloseDataFile(reader.File);
}

}  // namespace
