// Whatever is typed, the programs neither crash nor hang: answers that the
// fields reject are asked again and leave no trace, keys that a question does
// not take are ignored, and keys typed during a run only pause it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/run_dir.h"

namespace {

using pop::Program;
using poptest::RoadOf;
using poptest::RunResult;

const Program kPrograms[] = {Program::Popgraph, Program::Popprint};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Lines that every number field rejects (each ends with Enter).
const std::vector<std::string>& RejectedNumberLines() {
  static const std::vector<std::string> kLines = {
      Repeat("9", 130) + "<Enter>",   // beyond the 126 characters a line takes
      Repeat("1", 100) + "x<Enter>",  // past the 79 characters that count: still a number?
      "1e400<Enter>",                 // beyond the range of a real
      "-1e400<Enter>",
      "12,5,5<Enter>",
      "7 <Enter>",                        // a blank after the number
      "   <Enter>",                       // blanks only
      "\xc3\xa9\xc2\xbb\xc3\xa7<Enter>",  // code page 437 letters above 127: é » ç
      "<Code 1>5<Code 2>x<Enter>",        // control codes are not taken; "5x" remains
      "5<Backspace><Backspace>x<Backspace>abc<Enter>",
      "nan<Enter>",
      "inf<Enter>",
      "0x10<Enter>",
      "--5<Enter>",
      "<F1><Up><Home><PgDn><Del>z<Enter>",  // extended keys are not taken by a line
  };
  return kLines;
}

// Lines that an integer field rejects on top of those.
const std::vector<std::string>& RejectedIntegerLines() {
  static const std::vector<std::string> kLines = {
      "32768<Enter>", "-32769<Enter>", "99999999999999999999<Enter>",
      "1e10<Enter>",  "12.5<Enter>",   "4,0<Enter>",
  };
  return kLines;
}

// Answers that a letter choice rejects (the first key decides, Enter confirms).
const std::vector<std::string>& RejectedLetterAnswers() {
  static const std::vector<std::string> kAnswers = {
      "<F1><Enter>",     "<Up><Enter>",          "<Home><Enter>", "x<Enter>", "\xc3\xa9<Enter>",
      "<Code 1><Enter>", "<Code 200>abc<Enter>", "<Esc><Enter>",  "5<Enter>",
  };
  return kAnswers;
}

// Keys that a yes/no question ignores (no Enter: some questions take it).
const std::string kIgnoredByYesNo =
    "x<F1><Up><Home><Down><Code 255>\xc3\xa9"
    "1 <Esc><Tab>";

std::string All(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += item;
  return out;
}

// The default road of each program with every kind of rejected answer before
// each accepted one.
std::string NoisyDefaultSession(Program program) {
  const std::string integers = All(RejectedNumberLines()) + All(RejectedIntegerLines());
  const std::string reals = All(RejectedNumberLines()) + "10.0001<Enter>-0.0001<Enter>";
  const std::string letters = All(RejectedLetterAnswers());
  // The title takes any key; an extended key leaves its second code (';')
  // for the region menu, which ignores it like the other keys here.
  const std::string menuNoise = "<F1>xyz<Code 255>\xc3\xa9<Esc><Tab><PgUp><PgDn><Ins><Del><F12>";
  std::string script = "<F1>" + menuNoise + "<Enter>";
  if (program == Program::Popgraph) {
    // Other graphs: yes, and the first variable of each of the three menus,
    // which gives the default graphs again.
    script += kIgnoredByYesNo + "o" + menuNoise + "<Enter>" + menuNoise + "<Enter>" + menuNoise +
              "<Enter>";
    script += integers + "<Enter>";                    // duration
    script += letters + "<Enter>";                     // mortality
    script += letters + "<Enter>";                     // objective
    script += reals + "<Enter>";                       // final fertility
    script += integers + "51<Enter>-1<Enter><Enter>";  // transition, beyond the duration
    script += letters + "<Enter>";                     // pyramid
    script += kIgnoredByYesNo + "<Enter>";             // satisfied? Enter means yes
  } else {
    script += integers + "<Enter>";
    script += letters + "<Enter>";
    script += letters + "<Enter>";
    script += reals + "<Enter>2.1<Enter>";  // required: an empty line is rejected too
    script += integers + "51<Enter>-1<Enter><Enter>";
    script += letters + "<Enter>";
  }
  // The end-of-run questions take no Enter.
  std::string end = "<Polls 1000000>";
  for (int i = 0; i < 4; ++i) end += "<Enter>" + kIgnoredByYesNo + "n";
  return script + end;
}

// The report of the plain default session.
std::string DefaultReport(Program program) {
  poptest::ScopedRunDir dir;
  const auto& road = RoadOf(program);
  const RunResult outcome =
      poptest::RunScriptHere(program, road.ToCountry1 + road.Scenario + road.EndOfRun);
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  EXPECT_FALSE(outcome.Exhausted);
  return dir.ReadFile("fichout.dat");
}

TEST(BadInput, RejectedAnswersEverywhereLeaveTheDefaultRunUnchanged) {
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const std::string expected = DefaultReport(program);
    ASSERT_FALSE(expected.empty());
    poptest::ScopedRunDir dir;
    const RunResult outcome = poptest::RunScriptHere(program, NoisyDefaultSession(program));
    EXPECT_FALSE(outcome.Exhausted) << "a rejected answer was taken, or an ignored key counted";
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(outcome.Stderr, "");
    EXPECT_EQ(dir.ReadFile("fichout.dat"), expected);
  }
}

TEST(BadInput, KeysTypedDuringARunOnlyPauseIt) {
  // Each pause throws its first key away; "o" then continues. An extended key
  // pauses with its first code; End's second code is 'O', which continues.
  const std::vector<std::string> typedAhead = {
      "xo",
      "<Polls 4>yo",
      "<End>",
      "<Up><F1>o",
      "<Polls 2><Home>o<Polls 1><Right>xo",
      "x" + kIgnoredByYesNo + "o",
  };
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const std::string expected = DefaultReport(program);
    const auto& road = RoadOf(program);
    for (const std::string& keys : typedAhead) {
      SCOPED_TRACE(keys);
      poptest::ScopedRunDir dir;
      const RunResult outcome =
          poptest::RunScriptHere(program, road.ToCountry1 + road.Scenario + keys + road.EndOfRun);
      EXPECT_FALSE(outcome.Exhausted);
      EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
      EXPECT_EQ(dir.ReadFile("fichout.dat"), expected);
    }
  }
}

TEST(BadInput, RejectedAnswersInThePauseAndEndOfRunDialogues) {
  const std::string integers = All(RejectedNumberLines()) + All(RejectedIntegerLines());
  const std::string percents = All(RejectedNumberLines()) + "150<Enter>100.5<Enter>-1<Enter>";
  const std::string letters = All(RejectedLetterAnswers());
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const auto& road = RoadOf(program);
    const bool popprint = program == Program::Popprint;
    // Pause 1: a crisis of 0/0/0 after rejected percentages. Pause 2: a new
    // duration after rejected ones (Enter keeps it). Pause 3: the pyramid
    // type after rejected letters. Pause 4: an option key that is none.
    const std::string pauseStart = std::string("xnn") + (popprint ? "n" : "") + "o";
    std::string during =
        pauseStart + "c" + percents + "<Enter>" + percents + "<Enter>" + percents + "<Enter>";
    during += "<Polls 1>" + pauseStart + "d" + integers + "<Enter>";
    during += "<Polls 1>" + pauseStart + "p" + letters + "<Enter>";
    during += "<Polls 1>" + pauseStart + "<F1>";
    std::string end = "<Polls 1000000>n";  // overlay
    end += "o" + integers + "0<Enter>";    // additional duration 0 ends the run
    if (popprint) {
      end += "n";  // print request
    } else {
      end += "o" + letters + "a<Enter>";  // speed: faster
    }
    end += "n";  // another projection
    poptest::ScopedRunDir dir;
    const RunResult outcome =
        poptest::RunScriptHere(program, road.ToCountry1 + road.Scenario + during + end);
    EXPECT_FALSE(outcome.Exhausted);
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
    const std::string report = dir.ReadFile("fichout.dat");
    if (!popprint) {
      EXPECT_EQ(poptest::CountBlocks(report), 11);
    }
    EXPECT_FALSE(report.empty());
  }
}

TEST(BadInput, APopulationWipedOutByACrisisRunsToTheEnd) {
  // 100 % for everyone at the first pause, or 100 % for all but the young men
  // (no women left, so no more births): the run goes on with an empty
  // population to its end and the program ends normally.
  for (const Program program : kPrograms) {
    for (const char* crisis : {"100<Enter>100<Enter>0<Enter>", "0<Enter>100<Enter>100<Enter>"}) {
      for (const char* objective : {"", "t"}) {
        SCOPED_TRACE(std::string(pop::ProgramName(program)) + " / " + crisis + " / " + objective);
        const auto& road = RoadOf(program);
        std::string scenario = road.Scenario;
        if (*objective) {
          // Objective T with its default growth rate (popprint: typed).
          scenario = program == Program::Popgraph
                         ? "<Enter><Enter>t<Enter><Enter><Enter><Enter><Enter>"
                         : "<Enter><Enter>t<Enter>1.5<Enter><Enter><Enter>";
        }
        const std::string pause =
            std::string("xnn") + (program == Program::Popprint ? "n" : "") + "oc" + crisis;
        poptest::ScopedRunDir dir;
        const RunResult outcome =
            poptest::RunScriptHere(program, road.ToCountry1 + scenario + pause + road.EndOfRun);
        EXPECT_FALSE(outcome.Exhausted);
        EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
      }
    }
  }
}

TEST(BadInput, TheLongestDurationEndsInBoundedTime) {
  // 32767 years, the largest duration the field takes: the years must not
  // wrap around past the 16-bit range and run for ever. The child process
  // gets four minutes.
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const auto& road = RoadOf(program);
    poptest::ScopedRunDir dir;
    const std::string script = road.ToCountry1 + "32767" + road.Scenario + road.EndOfRun;
    const RunResult outcome = poptest::RunScriptInChild(program, script, [] { alarm(240); });
    EXPECT_FALSE(outcome.Exhausted);
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  }
}

}  // namespace
