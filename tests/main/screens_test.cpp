// Snapshots of the title, start and run screens checked at their cells, and
// the rewriting of the run's header and panel lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

class Screens : public testing::TestWithParam<Program> {};

TEST_P(Screens, TitleScreen) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const RunResult run = RunScript(which, "x<End><Enter>");
  ASSERT_EQ(run.Status, 0);
  ASSERT_FALSE(run.Frames.empty());
  const pc::Console& s = run.Frames.front().Text;  // waiting for the title's key
  EXPECT_EQ(RowText(s, 2, 18, 62), "************* POPULOKINETOSCOPE *************");
  EXPECT_EQ(RowText(s, 8, 18, 62),
            std::string(10, '*') + "Projection sans migrations" + std::string(9, '*'));
  for (int row = 3; row <= 7; ++row) {
    EXPECT_EQ(RowText(s, row, 18, 18), "«");
    EXPECT_EQ(RowText(s, row, 62, 62), "»");
  }
  EXPECT_EQ(RowText(s, 5, 21, 59), "Programme de projections démographiques");
  EXPECT_EQ(RowText(s, 12, 10, graph ? 72 : 67),
            graph ? "Ce programme permet de projeter la population de n'importe quel"
                  : "Ce programme permet de projeter la population de n'importe");
  EXPECT_EQ(RowText(s, 15, 10, graph ? 35 : 49),
            graph ? "évolution de la mortalité." : "(SNR), et une évolution de la mortalité.");
  EXPECT_EQ(RowText(s, 20, 32, 48), "CHOIX DES OPTIONS");
  EXPECT_EQ(RowText(s, 25, 19, 61), " Appuyez sur une touche pour continuer ... ");
  // Yellow on green, LightGreen on blue.
  const std::uint8_t attr = graph ? pc::MakeAttr(14, 2) : pc::MakeAttr(10, 1);
  EXPECT_EQ(s.At(32, 2).Attr, attr);
  EXPECT_EQ(s.At(1, 1).Attr, attr);  // the whole screen was cleared in those colours
  EXPECT_EQ(s.At(80, 24).Attr, attr);
}

TEST_P(Screens, StartScreenAndStaticFrame) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  RunOptions options;
  options.KeepGraphics = true;
  const RunResult run =
      RunScript(which, TypicalStart(which) + "<Polls 11>" + DeclineEverything(which), options);
  ASSERT_EQ(run.Status, 0);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  const pc::Graphics& g = polls.front()->Screen;
  ASSERT_EQ(g.Width, graph ? 640 : 320);
  const auto pixel = [&g](int x, int y) { return g.Pixels[static_cast<size_t>(y * g.Width + x)]; };
  if (graph) {
    EXPECT_EQ(pixel(481, 80), 15);  // graph box 1, left edge (3 pixels wide)
    EXPECT_EQ(pixel(480, 80), 15);
    EXPECT_EQ(pixel(639, 400), 15);  // graph box 3, right edge
    EXPECT_EQ(pixel(26, 169), 15);   // the men's marker box
    EXPECT_EQ(pixel(21, 175), 15);   // its H
    EXPECT_EQ(pixel(26, 178), 15);
    EXPECT_EQ(pixel(453, 172), 15);  // the F of the women's box
    EXPECT_EQ(pixel(26, 175), 0);
  } else {
    EXPECT_EQ(pixel(3, 100), 3);  // pyramid box, left edge, light grey
    EXPECT_EQ(pixel(316, 100), 3);
    EXPECT_EQ(pixel(15, 58), 3);   // the H
    EXPECT_EQ(pixel(300, 53), 3);  // the F
    EXPECT_EQ(pixel(20, 55), 0);
  }
  // The start screen is shown for 3000 ms before graphics start.
  EXPECT_GE(run.ClockMs, 3000u);
}

TEST_P(Screens, RunHeaderAndPanel) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const RunResult run =
      RunScript(which, TypicalStart(which) + "<Polls 11>" + DeclineEverything(which));
  ASSERT_EQ(run.Status, 0);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  const pc::Console& s = polls.front()->Text;
  const pc::Console& later = polls[1]->Text;
  const std::uint8_t green = pc::MakeAttr(10, 0);
  if (graph) {
    EXPECT_EQ(RowText(s, 1, 5, 46), "APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE...");
    EXPECT_EQ(RowText(s, 3, 1, 36), "PAYS : MONDE (1990)      PYR=Propor.");
    EXPECT_EQ(RowText(s, 4, 1, 39), "OBJECTIF : FECOND.(SNR)=2.10 en 20 ans ");
    EXPECT_EQ(RowText(s, 5, 1, 19), "MORTALITE CONSTANTE");
    EXPECT_EQ(s.At(1, 3).Attr, green);
    EXPECT_EQ(s.At(1, 5).Attr, green);
    EXPECT_EQ(RowText(s, 7, 1, 42), "ANNEE : 1990        POPULATION (millions):");
    EXPECT_EQ(s.At(1, 7).Attr, pc::MakeAttr(15, 0));
    EXPECT_EQ(RowText(later, 7, 1, 12), "ANNEE : 1995");
    EXPECT_EQ(RowText(s, 8, 1, 56), "TX.ACCR.(%)=1.76         Esp.Vie=64.0           SNR=3.31");
    EXPECT_EQ(RowText(s, 9, 1, 10), "<20ans(%):");
    EXPECT_EQ(RowText(s, 9, 15, 34), "          >65ans(%):");
    EXPECT_EQ(s.At(1, 8).Attr, pc::MakeAttr(15, 0));
    // Nothing is written past column 60, where the graph boxes stand.
    EXPECT_EQ(RowText(s, 3, 61, 80), std::string(20, ' '));
  } else {
    EXPECT_EQ(RowText(s, 1, 1, 39), "APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE");
    EXPECT_EQ(RowText(s, 3, 1, 20), " Pays : MONDE (1990)");
    EXPECT_EQ(RowText(s, 4, 1, 39), "Objectif : Fécond.(SNR)=2.10 en 20 ans ");
    EXPECT_EQ(RowText(s, 5, 1, 39), "Mortalité : Const.   Pyramide : Propor.");
    EXPECT_EQ(RowText(s, 23, 1, 29), "Année : 1990    Population : ");
    EXPECT_EQ(RowText(later, 23, 1, 12), "Année : 1995");
    EXPECT_EQ(RowText(s, 24, 1, 34), "Tx.acc.(%)=1.76  EV=64.0  SNR=3.31");
    EXPECT_EQ(RowText(s, 25, 1, 9), "<20a.(%):");
    for (int row : {3, 4, 5, 23, 24, 25}) EXPECT_EQ(s.At(1, row).Attr, green) << row;
    // Every line fits in the 40 visible columns.
    for (int row : {1, 3, 4, 5, 23, 24, 25}) {
      EXPECT_EQ(RowText(s, row, 41, 80), std::string(40, ' ')) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flow, Screens, testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

// Bulgaria (entry 147: Europe is the region menu's row 7, the country the
// seventh of its list) shrinks at first; a constant-growth objective of 4 %
// reached in 5 years turns its growth rate positive at the second period, so
// the growth rate takes one character less and every later item of the line
// moves one cell to the left.
class LineRewriting : public testing::TestWithParam<Program> {};

TEST_P(LineRewriting, LeavesNothingOfTheLongerLineBefore) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const std::string choose =
      "<Down><Down><Down><Down><Down><Down><Enter>"
      "<Down><Down><Down><Down><Down><Down><Enter>";
  const std::string script =
      graph ? "x" + choose + "<Enter>" + "<Enter><Enter>T<Enter>4<Enter>5<Enter><Enter>" + "<Enter>"
            : "x" + choose + "<Enter><Enter>T<Enter>4<Enter>5<Enter><Enter>";
  const RunResult run = RunScript(which, script + "<Polls 11>" + DeclineEverything(which));
  ASSERT_EQ(run.Status, 0);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  const pc::Console& first = polls[0]->Text;
  const pc::Console& second = polls[1]->Text;
  const int panelRow = graph ? 8 : 24;
  ASSERT_NE(RowText(first, panelRow).find("=-1.36"), std::string::npos) << RowText(first, panelRow);
  ASSERT_EQ(RowText(second, panelRow).find("=-"), std::string::npos) << RowText(second, panelRow);

  // The same period written on an empty screen.
  SessionRig rig(which, 147);
  pop::Session& fresh = *rig.Flow;
  fresh.Run.Plan.DurationYears = 50;
  fresh.Run.Plan.MortalityType = pop::Mortality::Constant;
  fresh.Run.Plan.ObjectiveType = pop::Objective::GrowthRate;
  fresh.Run.Plan.TargetGrowthRatePercent = 4;
  fresh.Run.Plan.ObjectiveTransitionYears = 5;
  fresh.Run.Plan.PyramidType = pop::PyramidScale::Proportional;
  pop::ProjectStep(fresh.Run.State, fresh.Run.Plan, {});
  rig.StartGraphics();
  pop::WriteHeader(fresh);
  pop::UpdateIndicators(fresh, fresh.Profile.Run.PanelForeground, 0);

  const int right = graph ? 60 : 40;
  const std::vector<int> rows =
      graph ? std::vector<int>{3, 4, 5, 6, 7, 8, 9} : std::vector<int>{3, 4, 5, 23, 24, 25};
  for (int row : rows) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(RowText(second, row, 1, right), RowText(rig.Machine.Text, row, 1, right));
    for (int c = 1; c <= right; ++c) {
      EXPECT_EQ(second.At(c, row).Attr, rig.Machine.Text.At(c, row).Attr) << "column " << c;
    }
  }
  // The panel's first line did get shorter, so its old last character was
  // blanked in the line's colours.
  const std::string before = RowText(first, panelRow, 1, right);
  const std::string after = RowText(second, panelRow, 1, right);
  const size_t oldEnd = before.find_last_not_of(' ');
  const size_t newEnd = after.find_last_not_of(' ');
  ASSERT_LT(newEnd, oldEnd);
  EXPECT_EQ(second.At(static_cast<int>(oldEnd) + 1, panelRow).Char, ' ');
  EXPECT_EQ(second.At(static_cast<int>(oldEnd) + 1, panelRow).Attr,
            pc::MakeAttr(fresh.Profile.Run.PanelForeground, 0));
}

INSTANTIATE_TEST_SUITE_P(Flow, LineRewriting, testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

// With --onu, the run's header names the UN's assumptions the scenario takes:
// the UN's fertility on the objective's line, the UN's mortality on the
// mortality line, and the migrations (the UN's with their net rate per 1000
// per year, or none) on popgraph's row 6 or at the end of popprint's year
// line; without a UN answer the header stays as it is.
struct UnHeader {
  const char* Name;
  Program Which;
  pop::Language Speaks;
  pop::Mortality MortalityType;
  pop::Objective ObjectiveType;
  pop::Migration MigrationType;
  std::vector<std::pair<int, std::string>> Rows;  // row, the text it starts with
  std::string YearLineEnd;                        // what the year line ends with (empty: any)
};

class UnHeaders : public testing::TestWithParam<UnHeader> {};

TEST_P(UnHeaders, NameTheUnsAssumptions) {
  const UnHeader& c = GetParam();
  const bool graph = c.Which == Program::Popgraph;
  pop::ProgramOptions options;
  options.Onu = true;
  options.Speaks = c.Speaks;
  SessionRig rig(c.Which, 1, options);
  pop::Session& session = *rig.Flow;
  session.Run.Plan.DurationYears = 50;
  session.Run.Plan.MortalityType = c.MortalityType;
  session.Run.Plan.FinalLifeExpectancy = 75;
  session.Run.Plan.MortalityTransitionYears = 25;
  session.Run.Plan.ObjectiveType = c.ObjectiveType;
  session.Run.Plan.FinalFertility = 2.1;
  session.Run.Plan.ObjectiveTransitionYears = 20;
  session.Run.Plan.MigrationType = c.MigrationType;
  pop::ProjectStep(session.Run.State, session.Run.Plan, {});
  // The net migration rate of the step, -3.14 per 1000 per year, as its
  // indicators give it (Migrants / Total x 200).
  session.Run.State.DeathsCounted = pop::UsesUnAssumptions(session.Run.Plan);
  session.Run.State.Migrants = -3.14 * session.Run.State.Total / 200;
  session.Run.Values.NetMigrationRate = -3.14;
  rig.StartGraphics();
  pop::WriteHeader(session);
  const pc::Console& s = rig.Machine.Text;
  for (const auto& [row, text] : c.Rows) {
    EXPECT_EQ(RowText(s, row).rfind(text, 0), 0u) << "row " << row << ": " << RowText(s, row);
    if (row <= 6) {
      EXPECT_EQ(s.At(1, row).Attr, pc::MakeAttr(10, 0)) << "row " << row;
    }
  }
  const int yearRow = graph ? 7 : 23;
  const std::string year = RowText(s, yearRow);
  const std::size_t end = year.find_last_not_of(' ');
  if (!c.YearLineEnd.empty()) {
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(year.substr(0, end + 1).substr(end + 1 - std::min(end + 1, c.YearLineEnd.size())),
              c.YearLineEnd)
        << year;
  }
  // Every line within the program's columns.
  const int right = graph ? 60 : 40;
  for (int row = 1; row <= (graph ? 12 : 25); ++row) {
    EXPECT_EQ(RowText(s, row, right + 1, 80), std::string(80 - right, ' ')) << "row " << row;
  }
}

using pop::Migration;
using pop::Mortality;
using pop::Objective;
const pop::Language kFr = pop::Language::French;
const pop::Language kEn = pop::Language::English;

INSTANTIATE_TEST_SUITE_P(
    Flow, UnHeaders,
    testing::Values(UnHeader{"PopgraphAllThree",
                             Program::Popgraph,
                             kFr,
                             Mortality::Un,
                             Objective::Un,
                             Migration::Un,
                             {{4, "OBJECTIF : FECONDITE DE L'ONU "},
                              {5, "MORTALITE DE L'ONU "},
                              {6, "MIGRATIONS DE L'ONU : SOLDE (p.1000)=-3.1 "}},
                             ""},
                    UnHeader{"PopgraphUnMortalityAlone",
                             Program::Popgraph,
                             kFr,
                             Mortality::Un,
                             Objective::Fertility,
                             Migration::None,
                             {{4, "OBJECTIF : FECOND.(SNR)=2.10 en 20 ans "},
                              {5, "MORTALITE DE L'ONU "},
                              {6, "SANS MIGRATIONS "}},
                             ""},
                    UnHeader{"PopgraphUnMigrationsAlone",
                             Program::Popgraph,
                             kFr,
                             Mortality::Variable,
                             Objective::Fertility,
                             Migration::Un,
                             {{5, "MORTALITE VARIABLE. Espérance de vie : 75.00 en 25 ans"},
                              {6, "MIGRATIONS DE L'ONU : SOLDE (p.1000)=-3.1 "},
                              {7, "ANNEE : 1995        POPULATION (millions):"}},
                             ""},
                    UnHeader{"PopgraphNoUnAnswer",
                             Program::Popgraph,
                             kFr,
                             Mortality::Constant,
                             Objective::Fertility,
                             Migration::None,
                             {{5, "MORTALITE CONSTANTE "}, {6, std::string(60, ' ')}},
                             ""},
                    UnHeader{"PopgraphEnglish",
                             Program::Popgraph,
                             kEn,
                             Mortality::Un,
                             Objective::Un,
                             Migration::Un,
                             {{4, "TARGET:    UN FERTILITY "},
                              {5, "UN MORTALITY "},
                              {6, "UN MIGRATION: NET RATE (per 1000)   =-3.1 "}},
                             ""},
                    UnHeader{"PopprintAllThree",
                             Program::Popprint,
                             kFr,
                             Mortality::Un,
                             Objective::Un,
                             Migration::Un,
                             {{4, "Objectif : Fécondité de l'ONU "},
                              {5, "Mortalité : ONU   Pyramide : Propor. "},
                              {23, "Année : 1995 Pop. : "}},
                             " Migr.=-3.1"},
                    UnHeader{"PopprintUnFertilityWithoutMigrations",
                             Program::Popprint,
                             kFr,
                             Mortality::Variable,
                             Objective::Un,
                             Migration::None,
                             {{4, "Objectif : Fécondité de l'ONU "},
                              {5, "Mortalité : Var.   Pyramide : Propor. "},
                              {23, "Année : 1995 Pop. : "}},
                             " Sans migr."},
                    UnHeader{"PopprintNoUnAnswer",
                             Program::Popprint,
                             kFr,
                             Mortality::Constant,
                             Objective::Fertility,
                             Migration::None,
                             {{5, "Mortalité : Const.   Pyramide : Propor. "},
                              {23, "Année : 1995    Population : "}},
                             ""},
                    UnHeader{"PopprintEnglish",
                             Program::Popprint,
                             kEn,
                             Mortality::Un,
                             Objective::Un,
                             Migration::Un,
                             {{4, "Target:    UN fertility "},
                              {5, "Mortality : UN    Pyramid : Propor. "},
                              {23, "Year  : 1995 Pop. : "}},
                             " Migr.=-3.1"}),
    [](const testing::TestParamInfo<UnHeader>& info) { return std::string(info.param.Name); });

// Past the UN's last period the step holds the assumptions of 2095-2100: the
// UN line says so once the period shown is past 2100, and stays empty there
// when no step used the UN's rows.
TEST(UnLine, SaysWhenTheUnsLastPeriodIsHeld) {
  struct Case {
    Program Which;
    pop::Language Speaks;
    int UnYear;  // of the row the last step used
    int Year;    // of the period shown
    std::string Line;
  };
  const Case cases[] = {
      {Program::Popgraph, kFr, 2095, 2105, "ONU : hypothèses de 2095-2100 maintenues"},
      {Program::Popgraph, kFr, 2095, 2150, "ONU : hypothèses de 2095-2100 maintenues"},
      {Program::Popprint, kFr, 2095, 2105, "ONU : hypothèses de 2095-2100 maintenues"},
      {Program::Popgraph, kEn, 2095, 2105, "UN : assumptions of 2095-2100 held"},
      {Program::Popprint, kEn, 2095, 2105, "UN : assumptions of 2095-2100 held"},
      {Program::Popgraph, kFr, 0, 2105, ""},     // no UN row used
      {Program::Popprint, kFr, 2095, 2100, ""},  // the UN's own last period (no pyramid read here)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(pop::ProgramName(c.Which)) + " " + std::to_string(c.Year));
    pop::ProgramOptions options;
    options.Onu = true;
    options.Speaks = c.Speaks;
    SessionRig rig(c.Which, 1, options);
    pop::Session& session = *rig.Flow;
    session.Run.Plan.MortalityType = Mortality::Un;
    session.Run.State.Elapsed = static_cast<std::int16_t>(c.Year - session.Run.Data.StartYear);
    session.Run.State.UnAssumptionsYear = c.UnYear;
    rig.StartGraphics();
    pop::WriteHeader(session);
    const int right = c.Which == Program::Popgraph ? 60 : 40;
    const std::string row = RowText(rig.Machine.Text, 2, 1, right);
    EXPECT_EQ(row.substr(0, c.Line.size()), c.Line);
    EXPECT_EQ(row.find_first_not_of(' ', c.Line.size()), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace poptest
