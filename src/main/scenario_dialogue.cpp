// The scenario dialogue: the country's initial situation, then the questions
// that fill the Scenario, with popgraph's confirmation.

#include <vector>

#include "common/cp437.h"
#include "common/number_format.h"
#include "main/session.h"
#include "screen/fields.h"

namespace pop {

namespace {

// A question: its cell (the profile's) and its text (the language's).
struct Question {
  int Column, Row;
  std::string_view Text;
};

Question At(const Prompt& cell, std::string_view text) {
  return {.Column = cell.Column, .Row = cell.Row, .Text = text};
}

void ShowInitialSituation(Session& session) {
  const ScenarioTable& t = session.Profile.Scenario;
  const LanguageTexts::ScenarioTexts& words = session.Words.Scenario;
  const ProgramTexts::ScenarioTexts& own = session.ProgramWords.Scenario;
  Kit& kit = session.Screen.Kit;
  const PopulationState& state = session.Run.State;
  PushColours(kit, 13, 0, false);
  WriteRun(kit, 6, 1, 60, '*');
  if (t.ShowsSituationTitles) {
    WriteAt(kit, 25, 2, words.SituationTitle);
    WriteLineEnd(kit);
  }
  const std::string& name = session.Run.Names[session.Run.CountryCode];
  WriteAt(kit, 12, t.NameRow, name.substr(0, 43));
  WriteText(kit, "(" + FormatInteger(session.Run.Data.StartYear) + ")");
  WriteLineEnd(kit);
  WriteAt(kit, 10, 4, words.TotalPopulationLabel);
  WriteText(kit, FormatReal(state.InitialTotal, 8, 0));
  WriteAt(kit, 10, 5, words.GrowthRateLabel);
  WriteText(kit, FormatReal(state.InitialGrowthRate * 100, 4, 2));
  WriteAt(kit, 10, 6, own.FertilityLabel);
  WriteText(kit, FormatReal(state.InitialFertility, 3, 2));
  WriteAt(kit, 10, 7, own.LifeExpectancyLabel);
  WriteText(kit, FormatReal(state.InitialLifeExpectancy, 4, 1));
  WriteRun(kit, 6, t.LowerStarRow, 60, '*');
  PopColours(kit, false);
  if (t.ShowsSituationTitles) {
    WriteAt(kit, 25, 9, words.ObjectivesTitle);
    WriteLineEnd(kit);
  }
  PushColours(kit, 7, 0, false);
  // With --onu the mortality and objective questions offer the UN's letter
  // and the migration question stands between the objective's and the
  // pyramid's.
  std::vector<Question> previews;
  for (std::size_t i = 0; i < t.Previews.size(); ++i)
    previews.push_back(At(t.Previews[i], own.Previews[i]));
  if (session.Options.Onu) {
    previews[1] = At(t.UnMortalityPreview, own.UnMortalityPreview);
    previews[2] = At(t.UnObjectivePreview, own.UnObjectivePreview);
    previews.insert(previews.begin() + 3, At(t.MigrationPreview, own.MigrationPreview));
  }
  for (const Question& preview : previews) WriteAt(kit, preview.Column, preview.Row, preview.Text);
  PopColours(kit, false);
}

void WritePrompt(Kit& kit, const Question& prompt) {
  WriteAt(kit, prompt.Column, prompt.Row, prompt.Text);
}

// A whole number of years; `check` is applied to an accepted number and a
// failed check is marked at the prompt like a rejected answer.
template <class Check>
std::optional<std::int16_t> AskYears(Kit& kit, const Question& prompt, Check check) {
  return UntilAccepted(kit, [&]() -> std::optional<std::int16_t> {
    WritePrompt(kit, prompt);
    const std::optional<std::int16_t> years = ReadInteger(kit, prompt.Column, prompt.Row);
    if (years && !check(*years)) {
      ShowError(kit, prompt.Column, prompt.Row);
      return std::nullopt;
    }
    return years;
  });
}

// One of two letters, or of three when `third` is not 0: the letter typed
// (upper case), or the default for Enter. Each question gives nothing when
// the input stream ends.
std::optional<char> AskLetter(Kit& kit, const Question& prompt, char other, char byDefault,
                              char third = 0) {
  return UntilAccepted(kit, [&] {
    WritePrompt(kit, prompt);
    return ReadLetterChoice(kit, {.Column = prompt.Column,
                                  .Row = prompt.Row,
                                  .ErrorColumn = ErrorMarkColumn,
                                  .Other = other,
                                  .Default = byDefault,
                                  .Third = third});
  });
}

// A real within [lo, hi]; an empty answer means what the profile says.
std::optional<double> AskReal(Session& session, const Question& prompt, double lo, double hi,
                              double byDefault) {
  Kit& kit = session.Screen.Kit;
  return UntilAccepted(kit, [&] {
    WritePrompt(kit, prompt);
    return ReadReal(kit, {.Column = prompt.Column,
                          .Row = prompt.Row,
                          .Lo = lo,
                          .Hi = hi,
                          .Empty = session.Profile.Scenario.EmptyReal,
                          .Default = byDefault});
  });
}

Next AskQuestions(Session& session) {
  const ScenarioTable& t = session.Profile.Scenario;
  const ProgramTexts::ScenarioTexts& w = session.ProgramWords.Scenario;
  Kit& kit = session.Screen.Kit;
  const AnswerLetters& letters = session.Words.Letters;
  Scenario& plan = session.Run.Plan;
  ShowCursor(kit);

  // A negative duration would show no period and leave no transition length
  // that passes the range test, so it is refused here.
  const std::optional<std::int16_t> duration =
      AskYears(kit, At(t.Duration, w.Duration), [](std::int16_t v) { return v >= 0; });
  if (!duration) return Next::End;
  plan.DurationYears = *duration == 0 ? std::int16_t{50} : *duration;
  auto withinDuration = [&plan](std::int16_t v) { return InRange(0, plan.DurationYears, v); };

  // With --onu each of mortality, objective and migrations may be the UN's;
  // a UN answer asks nothing more and leaves the other fields as they were.
  const bool onu = session.Options.Onu;
  const char un = onu ? letters.Un : '\0';
  const std::optional<char> mortality =
      AskLetter(kit, onu ? At(t.UnMortality, w.UnMortality) : At(t.Mortality, w.Mortality),
                letters.Variable, letters.Constant, un);
  if (!mortality) return Next::End;
  plan.MortalityType = *mortality == letters.Variable   ? Mortality::Variable
                       : *mortality == letters.Constant ? Mortality::Constant
                                                        : Mortality::Un;
  if (plan.MortalityType == Mortality::Variable) {
    const std::optional<double> life = AskReal(session, At(t.FinalLife, w.FinalLife), 20, 99, 70.5);
    if (!life) return Next::End;
    plan.FinalLifeExpectancy = *life;
    const std::optional<std::int16_t> years =
        AskYears(kit, At(t.MortalityYears, w.MortalityYears), withinDuration);
    if (!years) return Next::End;
    plan.MortalityTransitionYears = *years == 0 ? std::int16_t{25} : *years;
  }

  const std::optional<char> objective =
      AskLetter(kit, onu ? At(t.UnObjective, w.UnObjective) : At(t.Objective, w.Objective),
                letters.Growth, letters.Fertility, un);
  if (!objective) return Next::End;
  plan.ObjectiveType = *objective == letters.Growth      ? Objective::GrowthRate
                       : *objective == letters.Fertility ? Objective::Fertility
                                                         : Objective::Un;
  if (plan.ObjectiveType != Objective::Un) {
    if (plan.ObjectiveType == Objective::Fertility) {
      const std::optional<double> fertility =
          AskReal(session, At(t.FinalFertility, w.FinalFertility), 0, 10, 2.1);
      if (!fertility) return Next::End;
      plan.FinalFertility = *fertility == 0 ? 0.0001 : *fertility;
    } else {
      const std::optional<double> growth =
          AskReal(session, At(t.TargetGrowth, w.TargetGrowth), -2, 4, 1.5);
      if (!growth) return Next::End;
      plan.TargetGrowthRatePercent = *growth;
    }
    // Lengths of 1 to 4 years pass, as the range test says: the target is
    // then reached at the first five-year step.
    const std::optional<std::int16_t> years =
        AskYears(kit, At(t.ObjectiveYears, w.ObjectiveYears), withinDuration);
    if (!years) return Next::End;
    plan.ObjectiveTransitionYears = *years == 0 ? std::int16_t{20} : *years;
  }

  plan.MigrationType = Migration::None;
  if (onu) {
    const std::optional<char> migration =
        AskLetter(kit, At(t.Migration, w.Migration), letters.Un, letters.NoMigration);
    if (!migration) return Next::End;
    if (*migration == letters.Un) plan.MigrationType = Migration::Un;
  }

  const std::optional<char> pyramid =
      AskLetter(kit, At(t.Pyramid, w.Pyramid), letters.Real, letters.Proportional);
  if (!pyramid) return Next::End;
  plan.PyramidType = *pyramid == letters.Real ? PyramidScale::Real : PyramidScale::Proportional;
  return Next::Go;
}

}  // namespace

Next ScenarioDialogue(Session& session) {
  Kit& kit = session.Screen.Kit;
  for (;;) {
    ShowInitialSituation(session);
    if (AskQuestions(session) == Next::End) return Next::End;
    if (!session.Profile.Scenario.AsksConfirmation) break;
    const Answer confirmed = AskYesNo(kit, {.Column = 15,
                                            .Row = 24,
                                            .Colour = 15,
                                            .Prompt = session.Words.Scenario.Confirmation,
                                            .Enter = EnterAnswers::Yes});
    if (confirmed == Answer::End) return Next::End;
    if (confirmed == Answer::Yes) break;
    pc::ClearWindow(session.Screen.Machine);
  }
  HideCursor(kit);
  return Next::Go;
}

}  // namespace pop
