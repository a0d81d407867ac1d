// The pause dialogue of a run: continue, overlay of the initial pyramid,
// popprint's screen copy, the option menu (crisis, duration, pyramid type) or
// the end of the program.

#include "common/cp437.h"
#include "common/errors.h"
#include "main/session.h"
#include "screen/fields.h"

namespace pop {

namespace {

void BlankRow(Session& session, int row) {
  WriteRun(session.Screen, 1, row, session.Profile.Pause.BlankWidth, 0);
}

void BlankMenuArea(Session& session) {
  for (int row = 1; row <= session.Profile.Pause.MenuRows; ++row) BlankRow(session, row);
}

// One crisis percentage, 0 to 100, as a share; an empty answer is 0. The
// percentage as typed is kept for the table of periods. The error rows lie
// below the dialogue's window, so the field's mark lands at the cursor.
double AskCrisisShare(Session& session, int question) {
  const PauseTable& t = session.Profile.Pause;
  Kit& kit = session.Screen;
  const int row = 2 + question;
  const int errorRow = 15 + 2 * question;
  const double percent = UntilAccepted([&] {
    WriteAt(kit, 1, row, session.ProgramWords.Pause.CrisisPrompts[static_cast<size_t>(question)]);
    const std::optional<double> share = ReadReal(
        kit,
        {.Column = 1, .Row = errorRow, .Lo = 0, .Hi = 100, .Empty = t.CrisisEmpty, .Default = 0});
    if (!share) {
      BlankRow(session, row);
    } else if (t.BlanksAfterCrisisAcceptance) {
      BlankRow(session, row + 2);
    }
    return share;
  });
  if (!session.CrisisPercents) session.CrisisPercents.emplace();
  (*session.CrisisPercents)[static_cast<std::size_t>(question)] = percent;
  return percent / 100;
}

void Crisis(Session& session) {
  WriteAt(session.Screen, 1, 1, session.Words.Pause.CrisisTitle);
  const double men20To39 = AskCrisisShare(session, 0);
  const double others = AskCrisisShare(session, 1);
  session.State.NatalityCrisisShare = AskCrisisShare(session, 2);
  ApplyMortalityCrisis(session.State, men20To39, others);
  session.State.NatalityCrisisPending = true;
}

void NewDuration(Session& session) {
  Kit& kit = session.Screen;
  WriteAt(kit, 3, 2, session.Words.Pause.DurationTitle);
  const std::int16_t years = UntilAccepted([&] {
    WriteAt(kit, 1, 4, session.Words.Pause.NewDuration);
    return ReadInteger(kit, 1, 4);
  });
  if (years != 0) session.Plan.DurationYears = years;
}

void NewPyramidType(Session& session) {
  const PauseTable& t = session.Profile.Pause;
  Kit& kit = session.Screen;
  const AnswerLetters& letters = session.Words.Letters;
  WriteAt(kit, 3, 2, session.Words.Pause.PyramidTitle);
  const char letter = UntilAccepted([&] {
    WriteAt(kit, 1, 4, session.Words.Pause.PyramidQuestion);
    return ReadLetterChoice(kit, {.Column = t.PyramidFieldColumn,
                                  .Row = 4,
                                  .ErrorColumn = t.PyramidErrorColumn,
                                  .Other = letters.Real,
                                  .Default = letters.Proportional});
  });
  session.Plan.PyramidType =
      letter == letters.Real ? PyramidScale::Real : PyramidScale::Proportional;
}

void OptionMenu(Session& session) {
  Kit& kit = session.Screen;
  const AnswerLetters& letters = session.Words.Letters;
  ShowCursor(kit);
  session.State.NatalityCrisisShare = 0;
  session.State.NatalityCrisisPending = false;
  BlankMenuArea(session);
  GotoCell(kit, 1, 2);
  for (std::string_view option : session.Words.Pause.Options) {
    WriteText(kit, option);
    WriteLineEnd(kit);
  }
  WriteAt(kit, 1, 5, session.Words.Pause.YourChoice);
  std::uint8_t key = ReadKeyCode(kit);
  // The three letters are taken in either case, and no other letter.
  for (const char letter : {letters.Crisis, letters.Duration, letters.Shape}) {
    if (key == static_cast<std::uint8_t>(letter - 'A' + 'a'))
      key = static_cast<std::uint8_t>(letter);
  }
  BlankMenuArea(session);
  if (key == static_cast<std::uint8_t>(letters.Crisis)) {
    Crisis(session);
  } else if (key == static_cast<std::uint8_t>(letters.Duration)) {
    NewDuration(session);
  } else if (key == static_cast<std::uint8_t>(letters.Shape)) {
    NewPyramidType(session);
  }
  HideCursor(kit);
  BlankMenuArea(session);
}

}  // namespace

void PauseCheck(Session& session) {
  const PauseTable& t = session.Profile.Pause;
  pc::Machine& m = session.Machine;
  if (!pc::KeyPressed(m)) return;
  // Only the first code of the key is taken: an extended key leaves its
  // second code for the first question.
  const RunScreenTable& run = session.Profile.Run;
  pc::SetWindow(m, 1, 1, run.RunWindowRight, run.RunWindowBottom);
  if (t.Blanking == InterruptLineBlanking::BeforeTheKey) BlankRow(session, 1);
  pc::ReadKey(m);
  pc::SetWindow(m, 1, 1, run.RunWindowRight, t.WindowBottom);
  if (t.Blanking == InterruptLineBlanking::AfterTheKey) BlankRow(session, 1);

  if (AskAt(session, t.Continue, session.ProgramWords.Pause.Continue)) return;
  bool overlay = false;
  if (AskAt(session, t.Overlay, session.ProgramWords.Pause.Overlay)) {
    DrawInitialPyramidOverlay(session, false);
    overlay = true;
  }
  if (t.AsksScreenCopy && AskAt(session, t.ScreenCopy, session.ProgramWords.Pause.ScreenCopy)) {
    session.PrintRequested = true;
    if (!pc::SaveScreenCopy(m, session.Folder.string()).empty()) ++session.ScreenCopiesSaved;
  }
  if (AskAt(session, t.Modify, session.ProgramWords.Pause.Modify)) {
    OptionMenu(session);
  } else if (AskAt(session, t.End, session.ProgramWords.Pause.End)) {
    throw ProgramEnd{0};
  }
  if (overlay) DrawInitialPyramidOverlay(session, true);
}

}  // namespace pop
