// The scenario dialogue: answers, defaults, bounds and re-prompts.

#include <gtest/gtest.h>

#include "common/cp437.h"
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
  s.MortalityType = mortality == 'V'   ? pop::Mortality::Variable
                    : mortality == 'O' ? pop::Mortality::Un
                                       : pop::Mortality::Constant;
  s.FinalLifeExpectancy = finalLife;
  s.MortalityTransitionYears = lifeYears;
  s.ObjectiveType = objective == 'T'   ? pop::Objective::GrowthRate
                    : objective == 'O' ? pop::Objective::Un
                                       : pop::Objective::Fertility;
  s.FinalFertility = fertility;
  s.TargetGrowthRatePercent = growth;
  s.ObjectiveTransitionYears = objectiveYears;
  s.PyramidType = pyramid == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
  return s;
}

// The same plan with the UN's migrations.
pop::Scenario Migrating(pop::Scenario s) {
  s.MigrationType = pop::Migration::Un;
  return s;
}

// Every field that the dialogue fills, as expected.
void ExpectScenario(const pop::Scenario& got, const pop::Scenario& want) {
  EXPECT_EQ(got.DurationYears, want.DurationYears);
  EXPECT_EQ(got.MortalityType, want.MortalityType);
  EXPECT_DOUBLE_EQ(got.FinalLifeExpectancy, want.FinalLifeExpectancy);
  EXPECT_EQ(got.MortalityTransitionYears, want.MortalityTransitionYears);
  EXPECT_EQ(got.ObjectiveType, want.ObjectiveType);
  EXPECT_DOUBLE_EQ(got.FinalFertility, want.FinalFertility);
  EXPECT_DOUBLE_EQ(got.TargetGrowthRatePercent, want.TargetGrowthRatePercent);
  EXPECT_EQ(got.ObjectiveTransitionYears, want.ObjectiveTransitionYears);
  EXPECT_EQ(got.MigrationType, want.MigrationType);
  EXPECT_EQ(got.PyramidType, want.PyramidType);
}

class ScenarioAnswers : public testing::TestWithParam<Answers> {};

TEST_P(ScenarioAnswers, FillTheScenario) {
  const Answers& a = GetParam();
  SessionRig rig(a.Which);
  rig.Keys(a.Keys);
  pop::ScenarioDialogue(*rig.Flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  ExpectScenario(rig.Flow->Run.Plan, a.Expected);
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

// With --onu (and without it): the UN's letter at the mortality and
// objective questions, each UN answer skipping its own questions, and the
// migration question between the objective's and the pyramid's.
struct OnuAnswers {
  const char* Name;
  Program Which;
  bool Onu;
  pop::Language Speaks;
  std::string Keys;
  pop::Scenario Expected;
  int Row = 0;  // a row that must have shown the error mark at some key read (0: none)
};

class UnAnswers : public testing::TestWithParam<OnuAnswers> {};

TEST_P(UnAnswers, FillTheScenario) {
  const OnuAnswers& a = GetParam();
  pop::ProgramOptions options;
  options.Onu = a.Onu;
  options.Speaks = a.Speaks;
  SessionRig rig(a.Which, 1, options);
  // A migration answer of an earlier projection: the dialogue replaces it.
  rig.Flow->Run.Plan.MigrationType = pop::Migration::Un;
  rig.Keys(a.Keys);
  pop::ScenarioDialogue(*rig.Flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  ExpectScenario(rig.Flow->Run.Plan, a.Expected);
  const std::string mark(pop::TextsOf(a.Speaks).Kit.ErrorMark);
  if (a.Row != 0) {
    EXPECT_GE(FindFrame(rig.Backend.Frames, a.Row, mark), 0)
        << "no " << mark << " on row " << a.Row;
  }
  for (int row = 11; row <= 24; ++row) {
    if (row != a.Row) {
      EXPECT_LT(FindFrame(rig.Backend.Frames, row, mark), 0) << "row " << row;
    }
  }
}

const pop::Language Fr = pop::Language::French;
const pop::Language En = pop::Language::English;

INSTANTIATE_TEST_SUITE_P(
    Flow, UnAnswers,
    testing::Values(
        OnuAnswers{"DefaultsAreConstantFertilityAndNoMigration", G, true, Fr,
                   "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                   Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P')},
        OnuAnswers{"UnMortalityAsksNoLifeExpectancyNorYears", G, true, Fr,
                   "<Enter>o<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                   Plan(50, 'O', 0, 0, 'F', 2.1, 0, 20, 'P')},
        OnuAnswers{"UnFertilityAsksNoTargetNorYears", G, true, Fr,
                   "<Enter><Enter>O<Enter><Enter><Enter><Enter>",
                   Plan(50, 'C', 0, 0, 'O', 0, 0, 0, 'P')},
        OnuAnswers{"UnMigrationsBesideTheUsersOwnAnswers", G, true, Fr,
                   "30<Enter>v<Enter>72<Enter>15<Enter>t<Enter>0.5<Enter>10<Enter>o<Enter>r<Enter>"
                   "<Enter>",
                   Migrating(Plan(30, 'V', 72, 15, 'T', 0, 0.5, 10, 'R'))},
        OnuAnswers{"AllThreeFromTheUn", G, true, Fr,
                   "<Enter>o<Enter>O<Enter>o<Enter><Enter><Enter>",
                   Migrating(Plan(50, 'O', 0, 0, 'O', 0, 0, 0, 'P'))},
        OnuAnswers{"TheEnglishLetterIsRefusedInFrench", G, true, Fr,
                   "<Enter>u<Enter>o<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                   Plan(50, 'O', 0, 0, 'F', 2.1, 0, 20, 'P'), 13},
        OnuAnswers{"WrongMigrationLetterIsAskedAgain", G, true, Fr,
                   "<Enter><Enter><Enter><Enter><Enter>x<Enter>o<Enter><Enter><Enter>",
                   Migrating(Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P')), 20},
        // Declining the confirmation asks everything again; the UN's answers
        // leave what they do not ask as the first round left it.
        OnuAnswers{"DeclinedConfirmationThenUnAnswersKeepTheEarlierTargets", G, true, Fr,
                   "30<Enter>V<Enter>65<Enter>10<Enter>T<Enter>1<Enter>10<Enter>O<Enter>R<Enter>N"
                   "<Enter>o<Enter>o<Enter><Enter><Enter><Enter>",
                   Plan(50, 'O', 65, 10, 'O', 0, 1, 10, 'P')},
        OnuAnswers{"EnglishTakesU", G, true, En,
                   "<Enter>o<Enter>u<Enter>U<Enter>u<Enter><Enter><Enter>",
                   Migrating(Plan(50, 'O', 0, 0, 'O', 0, 0, 0, 'P')), 13},
        OnuAnswers{"WithoutOnuTheUnLetterIsRefusedAndNoMigrationAsked", G, false, Fr,
                   "<Enter>o<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
                   Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P'), 13},
        OnuAnswers{"PopprintAllThreeFromTheUn", P, true, Fr,
                   "<Enter>o<Enter>o<Enter>o<Enter><Enter>",
                   Migrating(Plan(50, 'O', 0, 0, 'O', 0, 0, 0, 'P'))},
        OnuAnswers{"PopprintUnFertilitySkipsTheRequiredTarget", P, true, Fr,
                   "<Enter>v<Enter>70<Enter><Enter>o<Enter><Enter><Enter>",
                   Plan(50, 'V', 70, 25, 'O', 0, 0, 0, 'P')},
        OnuAnswers{"PopprintWrongMigrationLetterOnItsRow", P, true, Fr,
                   "<Enter><Enter><Enter>2.1<Enter><Enter>x<Enter><Enter><Enter>",
                   Plan(50, 'C', 0, 0, 'F', 2.1, 0, 20, 'P'), 22},
        OnuAnswers{"PopprintEnglish", P, true, En,
                   "<Enter>u<Enter><Enter>2.1<Enter><Enter>u<Enter><Enter>",
                   Migrating(Plan(50, 'O', 0, 0, 'F', 2.1, 0, 20, 'P'))}),
    [](const testing::TestParamInfo<OnuAnswers>& info) { return std::string(info.param.Name); });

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

// With --onu the preview offers the UN's letter at the mortality and
// objective questions and shows the migration question, in grey like the
// others; each of these prompts leaves its answer left of the error column.
// Without --onu the migration question's row stays empty.
TEST(ScenarioScreen, WithOnuThePreviewShowsTheUnsLettersAndTheMigrationQuestion) {
  for (Program which : {G, P}) {
    for (pop::Language language : {Fr, En}) {
      for (bool onu : {true, false}) {
        SCOPED_TRACE(std::string(pop::ProgramName(which)) + (language == En ? " en" : " fr") +
                     (onu ? " --onu" : ""));
        const bool graph = which == G;
        const pop::LanguageTexts& words = pop::TextsOf(language);
        const pop::ProgramTexts::ScenarioTexts& texts =
            graph ? words.Popgraph.Scenario : words.Popprint.Scenario;
        pop::ProgramOptions options;
        options.Onu = onu;
        options.Speaks = language;
        SessionRig rig(which, 1, options);
        const Road& road = RoadOf(which);
        rig.Keys(onu ? road.OnuScenario : road.Scenario);
        pop::ScenarioDialogue(*rig.Flow);
        EXPECT_TRUE(rig.Backend.QueueEmpty());
        ASSERT_FALSE(rig.Backend.Frames.empty());
        const pc::Console& s = rig.Backend.Frames.front().Text;
        const int mortalityRow = graph ? 13 : 14, objectiveRow = graph ? 17 : 19,
                  migrationRow = graph ? 20 : 22;
        const auto starts = [&](int row, std::string_view cp437) {
          return RowText(s, row).rfind(pop::Utf8FromCp437(cp437), 0) == 0;
        };
        if (!onu) {
          EXPECT_TRUE(starts(mortalityRow, texts.Previews[1]));
          EXPECT_EQ(RowText(s, migrationRow), std::string(80, ' '));
          continue;
        }
        EXPECT_TRUE(starts(mortalityRow, texts.UnMortalityPreview)) << RowText(s, mortalityRow);
        EXPECT_TRUE(starts(objectiveRow, texts.UnObjectivePreview)) << RowText(s, objectiveRow);
        EXPECT_TRUE(starts(migrationRow, texts.MigrationPreview)) << RowText(s, migrationRow);
        for (int row : {mortalityRow, objectiveRow, migrationRow}) {
          EXPECT_EQ(s.At(1, row).Attr, pc::MakeAttr(7, 0)) << row;
        }
        // At the last key read the migration question has been asked, in
        // White at its row.
        const pc::Console& last = rig.Backend.Frames.back().Text;
        EXPECT_EQ(RowText(last, migrationRow).rfind(pop::Utf8FromCp437(texts.Migration), 0), 0u);
        EXPECT_EQ(last.At(1, migrationRow).Attr, pc::MakeAttr(15, 0));
        for (std::string_view prompt : {texts.UnMortality, texts.UnObjective, texts.Migration}) {
          const std::size_t cells = prompt.size();
          EXPECT_LE(cells + 1, static_cast<std::size_t>(pop::ErrorMarkColumn) - 1) << prompt;
        }
      }
    }
  }
}

}  // namespace
}  // namespace poptest
