// The scenario dialogue: answers, defaults, bounds and re-prompts.

#include <gtest/gtest.h>

#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

struct Answers {
  const char* Name;
  Program Which;
  std::string Keys;
  pop::Scenario Expected;
  int Row = 0;  // a row that must have shown "ERREUR" at some key read (0: none)
};

pop::Scenario Plan(std::int16_t duration, char mortality, double finalLife, std::int16_t lifeYears,
                   char objective, double fertility, double growth, std::int16_t objectiveYears,
                   char pyramid) {
  pop::Scenario s;
  s.DurationYears = duration;
  s.MortalityType = mortality == 'V' ? pop::Mortality::Variable : pop::Mortality::Constant;
  s.FinalLifeExpectancy = finalLife;
  s.MortalityTransitionYears = lifeYears;
  s.ObjectiveType = objective == 'T' ? pop::Objective::GrowthRate : pop::Objective::Fertility;
  s.FinalFertility = fertility;
  s.TargetGrowthRatePercent = growth;
  s.ObjectiveTransitionYears = objectiveYears;
  s.PyramidType = pyramid == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
  return s;
}

class ScenarioAnswers : public testing::TestWithParam<Answers> {};

TEST_P(ScenarioAnswers, FillTheScenario) {
  const Answers& a = GetParam();
  SessionRig rig(a.Which);
  rig.Keys(a.Keys);
  pop::ScenarioDialogue(*rig.Flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  const pop::Scenario& got = rig.Flow->Plan;
  const pop::Scenario& want = a.Expected;
  EXPECT_EQ(got.DurationYears, want.DurationYears);
  EXPECT_EQ(got.MortalityType, want.MortalityType);
  EXPECT_DOUBLE_EQ(got.FinalLifeExpectancy, want.FinalLifeExpectancy);
  EXPECT_EQ(got.MortalityTransitionYears, want.MortalityTransitionYears);
  EXPECT_EQ(got.ObjectiveType, want.ObjectiveType);
  EXPECT_DOUBLE_EQ(got.FinalFertility, want.FinalFertility);
  EXPECT_DOUBLE_EQ(got.TargetGrowthRatePercent, want.TargetGrowthRatePercent);
  EXPECT_EQ(got.ObjectiveTransitionYears, want.ObjectiveTransitionYears);
  EXPECT_EQ(got.PyramidType, want.PyramidType);
  EXPECT_FALSE(pc::CursorShown(rig.Machine));
  if (a.Row != 0) {
    EXPECT_GE(FindFrame(rig.Backend.Frames, a.Row, "ERREUR"), 0) << "no ERREUR on row " << a.Row;
  } else {
    EXPECT_LT(FindFrame(rig.Backend.Frames, 11, "ERREUR"), 0);
  }
}

const Program G = Program::Popgraph;
const Program P = Program::Popprint;

INSTANTIATE_TEST_SUITE_P(
    Flow, ScenarioAnswers,
    testing::Values(
        Answers{"PopgraphEnterEverywhere", G, "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P')},
        Answers{"PopgraphZeroDurationIsFifty", G,
                "0<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P')},
        Answers{"NegativeDurationIsRefused", G,
                "-5<Enter>30<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(30, 'C', 0, 0, 'F', 2.1, 0, 20, 'P'), 11},
        Answers{"PopgraphVariableDefaults", G,
                "10<Enter>v<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(10, 'V', 70.5, 25, 'F', 2.1, 0, 20, 'P')},
        Answers{"TransitionEqualToDurationPassesOneMoreDoesNot", G,
                "30<Enter>V<Enter>65.5<Enter>31<Enter>30<Enter>T<Enter><Enter>"
                "31<Enter>30<Enter>R<Enter><Enter>",
                Plan(30, 'V', 65.5, 30, 'T', 0, 1.5, 30, 'R'), 15},
        Answers{"ObjectiveRejectionIsMarkedOnItsRow", G,
                "30<Enter><Enter><Enter><Enter>31<Enter>30<Enter><Enter><Enter>",
                Plan(30, 'C', 0, 0, 'F', 2.1, 0, 30, 'P'), 19},
        Answers{"FertilityZeroIsStoredAsTenThousandth", G,
                "<Enter><Enter>f<Enter>0<Enter><Enter><Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 0.0001, 0, 20, 'P')},
        Answers{"ShortObjectiveTransitionIsAccepted", G,
                "<Enter><Enter><Enter>1,5<Enter>3<Enter>p<Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 1.5, 0, 3, 'P')},
        Answers{"OutOfBoundsRealIsAskedAgain", G,
                "<Enter>V<Enter>19.99<Enter>99<Enter><Enter>T<Enter>4.5<Enter>-2<Enter>"
                "<Enter><Enter><Enter>",
                Plan(50, 'V', 99, 25, 'T', 0, -2, 20, 'P'), 14},
        Answers{"WrongLetterIsAskedAgain", G,
                "<Enter>X<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P'), 13},
        // Declining the confirmation asks everything again: Enter gives the
        // defaults, not the earlier answers; constant mortality keeps the
        // earlier final life expectancy and transition.
        Answers{"DeclinedConfirmationGivesTheDefaultsAgain", G,
                "30<Enter>V<Enter>65<Enter>10<Enter>T<Enter>1<Enter>10<Enter>R<Enter>N"
                "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                Plan(50, 'C', 65, 10, 'F', 2.1, 1, 20, 'P')},
        Answers{"ConfirmationIgnoresTheDigitZero", G,
                "<Enter><Enter><Enter><Enter><Enter><Enter>0o",
                Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P')},
        Answers{"PopprintRequiresTheRealAnswers", P,
                "<Enter>V<Enter><Enter>70<Enter><Enter>T<Enter><Enter>0.5<Enter><Enter><Enter>",
                Plan(50, 'V', 70, 25, 'T', 0, 0.5, 20, 'P'), 15},
        Answers{"PopprintFertilityRequired", P,
                "<Enter><Enter><Enter><Enter>0<Enter><Enter><Enter>",
                Plan(50, 'C', 0, 0, 'F', 0.0001, 0, 20, 'P'), 20},
        Answers{"PopprintNegativeDurationIsRefused", P,
                "-1<Enter>5<Enter><Enter><Enter>3<Enter>6<Enter>5<Enter><Enter>",
                Plan(5, 'C', 0, 0, 'F', 3, 0, 5, 'P'), 11}),
    [](const testing::TestParamInfo<Answers>& info) { return std::string(info.param.Name); });

// Every number question whose answer can reach column 70: after a wrong try,
// an accepted answer that runs into the columns of the mark stays on the
// screen as it was typed, and the mark is gone.
struct LongAnswer {
  const char* Name;
  Program Which;
  std::string Before, After;  // keys up to the question, and after its answer
  std::string Answer;
  int Column, Row;  // where the answer is echoed
};

class LongAnswers : public testing::TestWithParam<LongAnswer> {};

TEST_P(LongAnswers, StayWholeOnTheScreen) {
  const LongAnswer& a = GetParam();
  SessionRig rig(a.Which);
  rig.Keys(a.Before + "x<Enter>" + a.Answer + "<Enter>" + a.After);
  pop::ScenarioDialogue(*rig.Flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  // the wrong try was marked on the question's row
  EXPECT_GE(FindFrame(rig.Backend.Frames, a.Row, "ERREUR"), 0);
  const pc::Console& screen = rig.Machine.Text;
  const int end = a.Column + static_cast<int>(a.Answer.size()) - 1;
  ASSERT_GE(end, 70);
  EXPECT_EQ(RowText(screen, a.Row, a.Column, end), a.Answer);
  EXPECT_EQ(RowText(screen, a.Row).find("ERREUR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, LongAnswers,
    testing::Values(LongAnswer{"PopgraphDuration", G, "",
                               "<Enter><Enter><Enter><Enter><Enter><Enter>", "1000", 67, 11},
                    LongAnswer{"PopgraphFinalLife", G, "<Enter>V<Enter>",
                               "<Enter><Enter><Enter><Enter><Enter><Enter>", "70.125", 65, 14},
                    LongAnswer{"PopgraphMortalityYears", G, "<Enter>V<Enter><Enter>",
                               "<Enter><Enter><Enter><Enter><Enter>", "000000000025", 60, 15},
                    LongAnswer{"PopgraphFertility", G, "<Enter><Enter><Enter>",
                               "<Enter><Enter><Enter>", "2,55", 69, 18},
                    LongAnswer{"PopgraphGrowth", G, "<Enter><Enter>T<Enter>",
                               "<Enter><Enter><Enter>", "-1.234567", 63, 18},
                    LongAnswer{"PopgraphObjectiveYears", G, "<Enter><Enter><Enter><Enter>",
                               "<Enter><Enter>", "0020", 67, 19},
                    LongAnswer{"PopprintDuration", P, "", "<Enter><Enter>2.1<Enter><Enter><Enter>",
                               "000000050", 62, 11},
                    LongAnswer{"PopprintFinalLife", P, "<Enter>V<Enter>",
                               "<Enter><Enter>2.1<Enter><Enter><Enter>",
                               "000000000000000000000000000070", 42, 15},
                    LongAnswer{"PopprintMortalityYears", P, "<Enter>V<Enter>70<Enter>",
                               "<Enter>2.1<Enter><Enter><Enter>", "000000000025", 59, 16},
                    LongAnswer{"PopprintFertility", P, "<Enter><Enter><Enter>", "<Enter><Enter>",
                               "2.12345", 64, 20},
                    LongAnswer{"PopprintGrowth", P, "<Enter><Enter>T<Enter>", "<Enter><Enter>",
                               "-000000000000000000000000001.5", 42, 20},
                    LongAnswer{"PopprintObjectiveYears", P, "<Enter><Enter><Enter>2.1<Enter>",
                               "<Enter>", "0000000020", 61, 21}),
    [](const testing::TestParamInfo<LongAnswer>& info) { return std::string(info.param.Name); });

TEST(ScenarioScreen, InitialSituationAndPreviewStandAtTheirCells) {
  for (Program which : {G, P}) {
    SCOPED_TRACE(pop::ProgramName(which));
    const bool graph = which == G;
    SessionRig rig(which);
    rig.Keys(graph ? "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                   : "<Enter><Enter><Enter>2.1<Enter><Enter><Enter>");
    pop::ScenarioDialogue(*rig.Flow);
    // The first key read is the duration's: the whole screen is drawn.
    ASSERT_FALSE(rig.Backend.Frames.empty());
    const pc::Console& s = rig.Backend.Frames.front().Text;
    EXPECT_EQ(RowText(s, 1, 6, 65), std::string(60, '*'));
    EXPECT_EQ(s.At(6, 1).Attr, pc::MakeAttr(13, 0));
    const int nameRow = graph ? 3 : 2;
    EXPECT_EQ(RowText(s, nameRow, 12, 23), " MONDE(1990)");
    EXPECT_EQ(RowText(s, 4, 10, 43), "Population totale (en milliers) : ");
    EXPECT_EQ(RowText(s, 5, 10, 39), "Taux d'accroissement (%): 1.76");
    EXPECT_EQ(RowText(s, 6, 10, 58 + (graph ? 0 : 2)),
              graph ? "Taux de fécondité (nbre enfants par femme) : 3.31"
                    : "Taux de fécondité (nbre d'enfants par femme) : 3.31");
    EXPECT_EQ(RowText(s, 7, 10, graph ? 40 : 32),
              graph ? "Espérance de vie (années): 64.0" : "Espérance de vie : 64.0");
    EXPECT_EQ(RowText(s, graph ? 8 : 9, 6, 65), std::string(60, '*'));
    if (graph) {
      EXPECT_EQ(RowText(s, 2, 25, 44), "SITUATION INITIALE :");
      EXPECT_EQ(RowText(s, 9, 25, 45), "CHOIX DES OBJECTIFS :");
    } else {
      EXPECT_EQ(RowText(s, 3, 1, 80), std::string(80, ' '));
    }
    // The preview in LightGray; the question being asked in White.
    const int previewRow = graph ? 13 : 14;
    EXPECT_EQ(RowText(s, previewRow, 1, 13), "- MORTALITE C");
    EXPECT_EQ(s.At(1, previewRow).Attr, pc::MakeAttr(7, 0));
    EXPECT_EQ(RowText(s, 11, 1, 26), "- DUREE DE LA PROJECTION (");
    EXPECT_EQ(s.At(1, 11).Attr, pc::MakeAttr(15, 0));
    EXPECT_EQ(RowText(s, graph ? 21 : 24, 1, 13), "- PYRAMIDE RE");
    if (graph) {
      // The confirmation at (15, 24), read last.
      EXPECT_EQ(RowText(rig.Backend.Frames.back().Text, 24, 15, 57),
                "ETES-VOUS SATISFAIT(E) DE VOS CHOIX (0/N) ?");
    }
  }
}

}  // namespace
}  // namespace poptest
