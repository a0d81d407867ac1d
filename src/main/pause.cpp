// The pause dialogue of a run: continue, overlay of the initial pyramid,
// popprint's screen copy, the option menu (crisis, duration, pyramid type) or
// the end of the program.

#include "common/cp437.h"
#include "main/session.h"
#include "screen/fields.h"

namespace pop {

namespace {

void BlankRow(Session& session, int row) {
  WriteRun(session.Screen.Kit, 1, row, session.Profile.Pause.BlankWidth, 0);
}

void BlankMenuArea(Session& session) {
  for (int row = 1; row <= session.Profile.Pause.MenuRows; ++row) BlankRow(session, row);
}

// One crisis percentage, 0 to 100, as a share; an empty answer is 0. The
// percentage as typed is kept for the table of periods. The error rows lie
// below the dialogue's window, so the field's mark lands at the cursor.
// Nothing when the input stream ends.
std::optional<double> AskCrisisShare(Session& session, int question) {
  const PauseTable& t = session.Profile.Pause;
  Kit& kit = session.Screen.Kit;
  const int row = 2 + question;
  const int errorRow = 15 + 2 * question;
  const std::optional<double> percent = UntilAccepted(kit, [&] {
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
  if (!percent) return std::nullopt;
  if (!session.Run.CrisisPercents) session.Run.CrisisPercents.emplace();
  (*session.Run.CrisisPercents)[static_cast<std::size_t>(question)] = *percent;
  return *percent / 100;
}

Next Crisis(Session& session) {
  WriteAt(session.Screen.Kit, 1, 1, session.Words.Pause.CrisisTitle);
  const std::optional<double> men20To39 = AskCrisisShare(session, 0);
  if (!men20To39) return Next::End;
  const std::optional<double> others = AskCrisisShare(session, 1);
  if (!others) return Next::End;
  const std::optional<double> births = AskCrisisShare(session, 2);
  if (!births) return Next::End;
  session.Run.State.NatalityCrisisShare = *births;
  ApplyMortalityCrisis(session.Run.State, *men20To39, *others);
  session.Run.State.NatalityCrisisPending = true;
  return Next::Go;
}

Next NewDuration(Session& session) {
  Kit& kit = session.Screen.Kit;
  WriteAt(kit, 3, 2, session.Words.Pause.DurationTitle);
  const std::optional<std::int16_t> years = UntilAccepted(kit, [&] {
    WriteAt(kit, 1, 4, session.Words.Pause.NewDuration);
    return ReadInteger(kit, 1, 4);
  });
  if (!years) return Next::End;
  if (*years != 0) session.Run.Plan.DurationYears = *years;
  return Next::Go;
}

Next NewPyramidType(Session& session) {
  const PauseTable& t = session.Profile.Pause;
  Kit& kit = session.Screen.Kit;
  const AnswerLetters& letters = session.Words.Letters;
  WriteAt(kit, 3, 2, session.Words.Pause.PyramidTitle);
  const std::optional<char> letter = UntilAccepted(kit, [&] {
    WriteAt(kit, 1, 4, session.Words.Pause.PyramidQuestion);
    return ReadLetterChoice(kit, {.Column = t.PyramidFieldColumn,
                                  .Row = 4,
                                  .ErrorColumn = t.PyramidErrorColumn,
                                  .Other = letters.Real,
                                  .Default = letters.Proportional});
  });
  if (!letter) return Next::End;
  session.Run.Plan.PyramidType =
      *letter == letters.Real ? PyramidScale::Real : PyramidScale::Proportional;
  return Next::Go;
}

Next OptionMenu(Session& session) {
  Kit& kit = session.Screen.Kit;
  const AnswerLetters& letters = session.Words.Letters;
  ShowCursor(kit);
  session.Run.State.NatalityCrisisShare = 0;
  session.Run.State.NatalityCrisisPending = false;
  BlankMenuArea(session);
  GotoCell(kit, 1, 2);
  for (std::string_view option : session.Words.Pause.Options) {
    WriteText(kit, option);
    WriteLineEnd(kit);
  }
  WriteAt(kit, 1, 5, session.Words.Pause.YourChoice);
  const std::optional<std::uint8_t> read = ReadKeyCode(kit);
  if (!read) return Next::End;
  std::uint8_t key = *read;
  // The three letters are taken in either case, and no other letter.
  for (const char letter : {letters.Crisis, letters.Duration, letters.Shape}) {
    if (key == static_cast<std::uint8_t>(letter - 'A' + 'a'))
      key = static_cast<std::uint8_t>(letter);
  }
  BlankMenuArea(session);
  Next next = Next::Go;
  if (key == static_cast<std::uint8_t>(letters.Crisis)) {
    next = Crisis(session);
  } else if (key == static_cast<std::uint8_t>(letters.Duration)) {
    next = NewDuration(session);
  } else if (key == static_cast<std::uint8_t>(letters.Shape)) {
    next = NewPyramidType(session);
  }
  if (next == Next::End) return Next::End;
  HideCursor(kit);
  BlankMenuArea(session);
  return Next::Go;
}

}  // namespace

Next PauseCheck(Session& session) {
  const PauseTable& t = session.Profile.Pause;
  pc::Machine& m = session.Screen.Machine;
  if (!pc::KeyPressed(m)) return Next::Go;
  if (pc::InputEnded(m)) return Next::End;
  // Only the first code of the key is taken: an extended key leaves its
  // second code for the first question.
  const RunScreenTable& run = session.Profile.Run;
  pc::SetWindow(m, 1, 1, run.RunWindowRight, run.RunWindowBottom);
  if (t.Blanking == InterruptLineBlanking::BeforeTheKey) BlankRow(session, 1);
  if (!pc::ReadKey(m)) return Next::End;
  pc::SetWindow(m, 1, 1, run.RunWindowRight, t.WindowBottom);
  if (t.Blanking == InterruptLineBlanking::AfterTheKey) BlankRow(session, 1);

  const Answer goOn = AskAt(session, t.Continue, session.ProgramWords.Pause.Continue);
  if (goOn != Answer::No) return goOn == Answer::Yes ? Next::Go : Next::End;
  const Answer overlay = AskAt(session, t.Overlay, session.ProgramWords.Pause.Overlay);
  if (overlay == Answer::End) return Next::End;
  if (overlay == Answer::Yes) DrawInitialPyramidOverlay(session, false);
  if (t.AsksScreenCopy) {
    const Answer copy = AskAt(session, t.ScreenCopy, session.ProgramWords.Pause.ScreenCopy);
    if (copy == Answer::End) return Next::End;
    // A copy that cannot be written is not told: the run goes on.
    if (copy == Answer::Yes) pc::SaveScreenCopy(m, session.Folder.string());
  }
  const Answer modify = AskAt(session, t.Modify, session.ProgramWords.Pause.Modify);
  if (modify == Answer::End) return Next::End;
  if (modify == Answer::Yes) {
    if (OptionMenu(session) == Next::End) return Next::End;
  } else if (AskAt(session, t.End, session.ProgramWords.Pause.End) != Answer::No) {
    return Next::End;  // the user's own end, or the input's
  }
  if (overlay == Answer::Yes) DrawInitialPyramidOverlay(session, true);
  return Next::Go;
}

}  // namespace pop
