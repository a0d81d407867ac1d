// The program from its title screen to its exit status: start-up, the cycle
// of projections, the start screen, the graphics frame, the end-of-run
// questions and every way the program ends.

#include "main/flow.h"

#include <algorithm>
#include <new>
#include <optional>

#include "charts/pyramid.h"
#include "common/cp437.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/number_format.h"
#include "main/session.h"
#include "main/workbook_run.h"
#include "report/file_writes.h"
#include "screen/country_menu.h"
#include "screen/fields.h"

namespace pop {

Session::Session(Program program, pc::Machine& machine, const ProgramOptions& options,
                 std::filesystem::path folder)
    : Options(options),
      Folder(std::move(folder)),
      DataFolder(DataFolderOf(Folder, options.Base)),
      Profile(ProfileOf(program, options.Speaks)),
      Words(TextsOf(options.Speaks)),
      ProgramWords(ProgramTextsOf(Words, program)),
      Screen{.Machine = machine, .Kit = {}, .Header = {}, .Bars = {}} {
  for (std::size_t i = 0; i < Graphs.Curves.Titles.size(); ++i)
    Graphs.Curves.Titles[i] = std::string(Words.Graphs.Titles[i]);
  Run.Population.Path = files::FileIn(DataFolder, files::Population);
  Out.Report.Path = files::FileIn(Folder, files::Report);
}

Next ShowTitleScreen(Session& session) {
  const ProgramProfile& t = session.Profile;
  Kit& kit = session.Screen.Kit;
  PushColours(kit, t.Title.Foreground, t.Title.Background, true);
  WriteRun(kit, 18, 2, 13, '*');
  WriteAt(kit, 32, 2, "POPULOKINETOSCOPE");
  WriteRun(kit, 50, 2, 13, '*');
  WriteAt(kit, 21, 5, session.ProgramWords.Title.Subtitle);
  WriteRun(kit, 18, 8, 10, '*');
  WriteAt(kit, 28, 8, session.Words.Title.Credit);
  WriteRun(kit, 54, 8, 9, '*');
  WriteColumnRun(kit, 18, 3, 5, 174);
  WriteColumnRun(kit, 62, 3, 5, 175);
  for (int i = 0; i < 4; ++i) {
    WriteAt(kit, 10, 12 + i, session.ProgramWords.Title.Description[static_cast<size_t>(i)]);
  }
  WriteAt(kit, 32, 20, session.Words.Title.OptionsChoice);
  if (PressAnyKey(kit) == Next::End) return Next::End;
  PopColours(kit, true);
  return Next::Go;
}

KitWords KitWordsOf(const LanguageTexts& texts) {
  return KitWords{.ErrorMark = std::string(texts.Kit.ErrorMark),
                  .PressAnyKey = std::string(texts.Kit.PressAnyKey),
                  .Yes = static_cast<std::uint8_t>(texts.Letters.Yes),
                  .No = static_cast<std::uint8_t>(texts.Letters.No)};
}

GraphMenuTexts GraphMenuTextsOf(const LanguageTexts& texts) {
  GraphMenuTexts menu{.Title = {.Column = texts.Menus.GraphsTitle.Column,
                                .Text = std::string(texts.Menus.GraphsTitle.Text)},
                      .Subtitle = {.Column = texts.Menus.GraphsSubtitle.Column,
                                   .Text = std::string(texts.Menus.GraphsSubtitle.Text)},
                      .Labels = {}};
  for (std::size_t v = 0; v < menu.Labels.size(); ++v) {
    menu.Labels[v] = texts.Graphs.Labels[v];
  }
  return menu;
}

Next ChooseGraphs(Session& session) {
  Kit& kit = session.Screen.Kit;
  GraphChoice& choice = session.Graphs.Choice;
  const LanguageTexts::GraphsTexts& words = session.Words.Graphs;
  const GraphMenuTexts menu = GraphMenuTextsOf(session.Words);
  if (session.Run.ProjectionCount == 1) {
    // The first three variables, named by their labels without the blanks.
    for (int s = 1; s <= 3; ++s) {
      choice.Variable[s] = static_cast<GraphVariable>(s);
      const std::string& label = menu.Labels[static_cast<std::size_t>(s - 1)];
      choice.Name[s] = label.substr(0, label.find_last_not_of(' ') + 1);
    }
  }
  pc::ClearWindow(session.Screen.Machine);
  WriteAt(kit, 10, 7, words.Intro[0]);
  WriteAt(kit, 20, 8, words.Intro[1]);
  WriteAt(kit, 10, 10, words.Intro[2]);
  for (std::size_t line = 0; line < words.OrderRule.size(); ++line) {
    if (!words.OrderRule[line].empty()) {
      WriteAt(kit, 10, 16 + static_cast<int>(line), words.OrderRule[line]);
    }
  }
  for (int s = 1; s <= 3; ++s) {
    WriteAt(kit, 20, 11 + s, FormatInteger(s) + "-" + choice.Name[s]);
  }
  const Answer other = AskYesNo(kit, {.Column = 20,
                                      .Row = 20,
                                      .Colour = 13,
                                      .Prompt = words.OtherChoices,
                                      .Enter = EnterAnswers::No});
  if (other == Answer::End) return Next::End;
  if (other == Answer::Yes) {
    pc::ClearWindow(session.Screen.Machine);
    return ChooseGraphVariables(kit, menu, choice);
  }
  return Next::Go;
}

Next ShowStartScreen(Session& session) {
  const ProgramProfile& t = session.Profile;
  Kit& kit = session.Screen.Kit;
  PushColours(kit, t.Title.Foreground, t.Title.Background, true);
  WriteAt(kit, 23, 4, session.Words.Start.Go);
  WriteAt(kit, 19, 7, session.Words.Start.HowToInterrupt);
  if (pc::Delay(session.Screen.Machine, 3000) == Next::End) return Next::End;
  PopColours(kit, true);
  return Next::Go;
}

bool StartGraphicsAndFrame(Session& session) {
  pc::Machine& m = session.Screen.Machine;
  const ProgramProfile& t = session.Profile;
  if (!pc::StartGraphics(m, t.Mode)) return false;
  if (t.Loop.PlotsEvolutionGraphs) DrawGraphPanels(m);
  DrawPyramidFrame(m, t.Pyramid);
  return true;
}

void DrawInitialPyramidOverlay(Session& session, bool exchanged) {
  const RunScreenTable& run = session.Profile.Run;
  const PopulationState& state = session.Run.State;
  DrawInitialOutline(session.Screen.Machine, session.Profile.Pyramid,
                     {.Female = state.Initial.Female,
                      .Male = state.Initial.Male,
                      .ChartScale = session.Run.ChartScale,
                      .InitialTotal = state.InitialTotal,
                      .OuterColour = exchanged ? run.OtherColour : run.MiddleColour,
                      .InnerColour = exchanged ? run.MiddleColour : run.OtherColour});
}

Answer AskAt(Session& session, const Prompt& cell, std::string_view question) {
  return AskYesNo(session.Screen.Kit, {.Column = cell.Column,
                                       .Row = cell.Row,
                                       .Colour = 15,
                                       .Prompt = question,
                                       .Enter = EnterAnswers::Nothing});
}

std::int16_t ChangedDelay(std::int16_t delay, SpeedChange change) {
  const double factor = change == SpeedChange::Faster ? 0.6 : 1.7;
  const long long next = RoundHalfEven(static_cast<double>(delay) * factor);
  return static_cast<std::int16_t>(std::min<long long>(next, MaxAnimationDelayMs));
}

namespace {

Next SpeedPrompt(Session& session) {
  Kit& kit = session.Screen.Kit;
  const LanguageTexts& w = session.Words;
  const std::string_view speed = w.End.SpeedQuestion;
  const Answer change = AskYesNo(
      kit, {.Column = 5, .Row = 1, .Colour = 15, .Prompt = speed, .Enter = EnterAnswers::Nothing});
  if (change != Answer::Yes) return change == Answer::End ? Next::End : Next::Go;
  const std::optional<char> letter = UntilAccepted(kit, [&] {
    WriteAt(kit, 5, 1, w.End.FasterOrSlower);
    return ReadLetterChoice(kit, {.Column = 1,
                                  .Row = 1,
                                  .ErrorColumn = 45,
                                  .Other = w.Letters.Faster,
                                  .Default = w.Letters.Slower});
  });
  if (!letter) return Next::End;
  session.Run.AnimationDelayMs =
      ChangedDelay(session.Run.AnimationDelayMs,
                   *letter == w.Letters.Faster ? SpeedChange::Faster : SpeedChange::Slower);
  return Next::Go;
}

}  // namespace

std::string NothingPrintedLine(const LanguageTexts::PrintFailureTexts& t,
                               const pc::PrintResult& result) {
  using Outcome = pc::PrintResult::Outcome;
  std::string line(t.NothingPrinted);
  switch (result.What) {
    case Outcome::Sent:
      return "";
    case Outcome::NoCommand:
      return line += t.NoCommand;
    case Outcome::Failed:
      line += result.Command;
      line += t.Failed;
      if (result.Signal != 0) return (line += t.Signal) + FormatInteger(result.Signal) + ").";
      if (result.ExitStatus >= 0)
        return (line += t.ExitCode) + FormatInteger(result.ExitStatus) + ").";
      return line + ".";
    case Outcome::NoAnswer:
      line += result.Command;
      line += t.NoAnswer;
      return (line += FormatInteger(pc::kPrintWaitSeconds)) += t.Seconds;
  }
  return line;
}

Next ShowNothingPrinted(Session& session, const pc::PrintResult& result) {
  const LanguageTexts::PrintFailureTexts& words = session.Words.PrintFailure;
  const Prompt& t = session.Profile.End.PrintFailure;
  pc::Machine& m = session.Screen.Machine;
  // The two rows are given back as they were once the key is pressed, so
  // that the questions that follow see the screen they see after a job sent.
  const pc::Console before = m.Text;
  Kit& kit = session.Screen.Kit;
  WriteAt(kit, t.Column, t.Row, NothingPrintedLine(words, result));
  WriteAt(kit, t.Column, t.Row + 1, words.ResultsKept);
  // An extended key is taken whole: its scan code must not answer the next
  // question.
  if (!ReadAnyKeyCode(kit)) return Next::End;
  const int left = before.WindowLeft, top = before.WindowTop;
  for (int row = t.Row; row <= t.Row + 1; ++row) {
    pc::GotoCell(m, 1, row);
    for (int column = left; column <= before.WindowRight; ++column) {
      const pc::Cell& cell = before.At(column, top + row - 1);
      pc::SetTextColour(m, cell.Attr & 15);
      pc::SetTextBackground(m, (cell.Attr >> 4) & 7);
      pc::GotoCell(m, column - left + 1, row);
      pc::WriteChar(m, cell.Char);
    }
  }
  m.Text.Attr = before.Attr;
  pc::GotoCell(m, before.CursorColumn - left + 1, before.CursorRow - top + 1);
  return Next::Go;
}

Next EndOfRunPrompts(Session& session) {
  const ProgramProfile& t = session.Profile;
  const ProgramTexts::EndTexts& w = session.ProgramWords.End;
  Kit& kit = session.Screen.Kit;
  for (;;) {
    pc::SetWindow(session.Screen.Machine, 1, 1, t.Run.RunWindowRight, t.End.WindowBottom);
    WriteRun(kit, 1, 1, t.End.BlankWidth, 0);
    const std::int16_t durationBefore = session.Run.Plan.DurationYears;
    const Answer overlay = AskAt(session, t.End.Overlay, w.Overlay);
    if (overlay == Answer::End) return Next::End;
    if (overlay == Answer::Yes) {
      DrawInitialPyramidOverlay(session, false);
      session.Run.OverlayShown = true;
    }
    const Answer more = AskAt(session, t.End.MoreDuration, w.MoreDuration);
    if (more == Answer::End) return Next::End;
    if (more == Answer::Yes) {
      const std::optional<std::int16_t> extra = UntilAccepted(kit, [&] {
        WriteAt(kit, t.End.MoreDurationValue.Column, t.End.MoreDurationValue.Row,
                w.MoreDurationValue);
        return ReadInteger(kit, 5, 1);
      });
      if (!extra) return Next::End;
      // The sum stays within the 16-bit range instead of wrapping round.
      const int sum = std::clamp(session.Run.Plan.DurationYears + *extra, -32768, 32767);
      session.Run.Plan.DurationYears = static_cast<std::int16_t>(sum);
      if (session.Run.OverlayShown) {
        DrawInitialPyramidOverlay(session, true);
        session.Run.OverlayShown = false;
      }
    }
    if (!RunGoesOn(session)) break;
    // The graphs are drawn again for the new total duration, so that the
    // periods to come fit in the panels beside those already shown.
    if (t.Loop.PlotsEvolutionGraphs && session.Run.Plan.DurationYears != durationBefore) {
      RedrawGraphs(session.Screen.Machine, session.Graphs.Curves, session.Run.Plan.DurationYears);
    }
    if (RunProjection(session) == Next::End) return Next::End;
  }
  if (t.Report.FileUse == ReportFileUse::KeptOpenDuringRun) CloseReport(session.Out.Report);
  ClearRun(kit, 1, 1, 80);
  if (t.End.AfterRun == AfterRunQuestion::SpeedChange) {
    if (SpeedPrompt(session) == Next::End) return Next::End;
  } else {
    const Answer print = AskAt(session, t.End.Print, w.Print);
    if (print == Answer::End) return Next::End;
    if (print == Answer::Yes) {
      const pc::PrintResult printed =
          pc::PrintReport(session.Screen.Machine, session.Out.Report.Path);
      // The end coming while the print command ran ends the program here.
      if (pc::InputEnded(session.Screen.Machine)) return Next::End;
      if (printed.What != pc::PrintResult::Outcome::Sent &&
          ShowNothingPrinted(session, printed) == Next::End) {
        return Next::End;
      }
    }
  }
  if (AskAt(session, t.End.Another, w.Another) != Answer::Yes) return Next::End;
  if (t.Loop.CountsProjections) ++session.Run.ProjectionCount;
  return Next::Go;
}

namespace {

// The words of `text` in lines of at most `width` characters; a longer word,
// such as a long path, starts on the line where it stands and is cut.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty()) {
      if (line.size() + 1 + word.size() <= width) {
        line += ' ';
        line += word;
        continue;
      }
      if (word.size() <= width || line.size() + 1 >= width) {
        lines.push_back(line);
        line.clear();
      } else {
        line += ' ';
      }
    }
    while (line.size() + word.size() > width) {
      const std::size_t room = width - line.size();
      lines.push_back(line + std::string(word.substr(0, room)));
      line.clear();
      word.remove_prefix(room);
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string_view ReasonOf(const FileErrorTexts& t, const FileError& error) {
  if (error.Reading) return t.ReadFailure;
  for (const FileErrorReason& reason : t.Reasons) {
    if (reason.Code == error.Code) return reason.Text;
  }
  return t.OtherReason;
}

// Writes a UTF-8 text from column 5 of `row` on, in lines of 72 characters,
// in `colour` on black; `row` moves past it. Rows 23 to 25 stay free.
void WriteWrapped(Kit& kit, int& row, std::uint8_t colour, std::string_view utf8) {
  PushColours(kit, colour, 0, false);
  for (const std::string& line : WrapWords(Cp437(utf8), 72)) {
    if (row > 22) break;
    WriteAt(kit, 5, row++, line);
  }
  PopColours(kit, false);
}

// The folder of a file as the program opened it, as an absolute path.
std::string FolderOfFile(const std::string& file) {
  std::error_code failed;
  std::filesystem::path path = std::filesystem::absolute(file, failed);
  if (failed) path = file;
  path = path.lexically_normal().parent_path();
  return path.empty() ? std::string(".") : path.string();
}

}  // namespace

std::string FileErrorLine(const FileErrorTexts& t, const FileError& error) {
  if (!error.Detail.empty()) return error.Detail;
  if (error.File.empty()) return "";
  std::string line = std::filesystem::path(error.File).filename().string();
  line += t.NameSeparator;
  line += ReasonOf(t, error);
  line += t.FolderOnErrorLine;
  return line + FolderOfFile(error.File) + ")";
}

void ShowFileError(Session& session, const FileError& error) {
  const FileErrorTexts& t = session.Words.FileErrors;
  Kit& kit = session.Screen.Kit;
  int row = 3;
  WriteWrapped(kit, row, 12, error.File.empty() ? t.TitleWithoutFile : t.Title);
  ++row;
  if (!error.File.empty()) {
    WriteWrapped(kit, row, 15,
                 std::string(t.FileLabel) + std::filesystem::path(error.File).filename().string());
    WriteWrapped(kit, row, 15, std::string(t.FolderLabel) + FolderOfFile(error.File));
    ++row;
  }
  std::string reason = error.Detail.empty() ? std::string(ReasonOf(t, error)) : error.Detail;
  // The reason begins its own line on the screen (on standard error it
  // follows the file's name).
  if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
    reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
  WriteWrapped(kit, row, 14, reason);
  ++row;
  WriteWrapped(kit, row, 7, error.what());
  PushColours(kit, 15, 0, false);
  WriteCentred(kit, 1, 80, 25, t.PressKey, true);
  PopColours(kit, false);
  HideCursor(kit);
}

std::optional<int> RunOneProjection(Session& session) {
  const ProgramProfile& t = session.Profile;
  pc::SetTextMode(session.Screen.Machine);
  ReadCatalogue(files::FileIn(session.DataFolder, session.Words.Catalogue), session.Run.Names);
  const std::optional<std::uint8_t> country = ChooseCountry(
      session.Screen.Kit, t.Menu, session.Run.Names, {.Background = 0, .Item = 3, .Title = 14});
  if (!country) return 0;  // FIN, or the end of the input
  session.Run.CountryCode = *country;
  // The UN's pyramids are read once, when they are first needed, so that
  // the comparison does not slow the program's start; again whenever the
  // machine has just put the chosen entry's own rows in their place (both
  // files go by the catalogue's position, which is the country's code).
  if (session.Options.Onu && pc::EntryChosen(session.Screen.Machine, session.Run.CountryCode)) {
    session.Un.Read = false;
  }
  if (session.Options.Onu && !session.Un.Read) {
    session.Un.References = ReadReferencePyramids(files::FileIn(session.Folder, files::Reference),
                                                  session.Words.ReferenceFile);
    // One file of assumptions serves both data sets: its rows go by the
    // catalogue's position, which both sets share.
    session.Un.Assumptions = ReadUnAssumptions(files::FileIn(session.Folder, files::UnAssumptions),
                                               session.Words.ReferenceFile);
    session.Un.Read = true;
  }
  if (t.Loop.ChoosesGraphs && ChooseGraphs(session) == Next::End) return 0;
  LoadCountryData(session.Run.Population, session.Run.CountryCode, session.Run.Data);
  StartProjection(session.Run.Data, session.Run.State, session.DataFolder);
  session.Run.ChartScale =
      ChartScaleOf(t.Pyramid, session.Run.Data.Population, session.Run.State.InitialTotal);
  if (t.Loop.ClearsBeforeScenario) pc::ClearWindow(session.Screen.Machine);
  if (ScenarioDialogue(session) == Next::End) return 0;
  if (ShowStartScreen(session) == Next::End) return 0;
  if (!StartGraphicsAndFrame(session)) return 1;
  const PopulationState& state = session.Run.State;
  if (t.Loop.PlotsEvolutionGraphs) {
    GraphStart(session.Graphs.Curves, state.InitialLifeExpectancy, state.InitialFertility,
               state.InitialGrowthRate, state.InitialTotal);
  }
  session.Run.State.Elapsed = 0;
  session.Run.OverlayShown = false;
  ++session.Run.ProjectionNumber;
  StartWorkbookProjection(session);
  if (t.Report.FileUse == ReportFileUse::KeptOpenDuringRun) CreateReport(session.Out.Report);
  if (RunProjection(session) == Next::End) return 0;
  if (EndOfRunPrompts(session) == Next::End) return 0;
  return std::nullopt;
}

int RunProgram(Program program, pc::Machine& machine, const ProgramOptions& options,
               const std::filesystem::path& folder) {
  std::string refusal;
  if (const std::optional<int> refused = RefuseOwnFileAsOutput(program, options, folder, refusal)) {
    WriteMessage(2, refusal);
    return *refused;
  }
  Session session(program, machine, options, folder);
  int status = 0;
  std::optional<FileError> failure;
  try {
    // The temporary copies of a report left by a program killed while it
    // wrote one (those of a program running here stay).
    RemoveLeftoverTemporaries(session.Out.Report.Path);
    // A report whose last block a kill cut off ends with its last whole one.
    CutTornReportBlock(session.Profile.Report, session.Out.Report.Path);
    StartKit(session.Screen.Kit, machine, KitWordsOf(session.Words));
    pc::SetTextMode(machine);
    if (options.CsvPath) {
      CreatePeriodTable(session.Out.Periods, (session.Folder / *options.CsvPath).string(),
                        options.Onu);
    }
    if (options.XlsxPath) {
      RemoveLeftoverTemporaries((session.Folder / *options.XlsxPath).string());
      StartWorkbook(session, program);
      // Written at once, as the table is created: a name that cannot be
      // written fails now rather than after the first run.
      SaveSessionWorkbook(session);
    }
    if (ShowTitleScreen(session) == Next::Go) {
      std::optional<int> end;
      while (!end) end = RunOneProjection(session);
      status = *end;
    }
  } catch (const ProgramEnd& end) {
    // A file read or write that an end signal interrupted.
    status = end.Status;
  } catch (const FileError& error) {
    failure = error;
  } catch (const std::bad_alloc&) {
    // What had been built is given back on the way here, so the report can
    // still be closed and the error told.
    failure = FileError(OutOfMemory, "RunProgram");
  }
  // Every end closes the report (keeping the blocks written so far), the
  // table of periods and the population file; a failure to close them is a
  // file error too.
  try {
    CloseReport(session.Out.Report);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  try {
    ClosePeriodTable(session.Out.Periods);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  // The workbook, whole, with every period shown.
  try {
    SaveSessionWorkbook(session);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  } catch (const ProgramEnd&) {
  }
  try {
    ClosePopulationFile(session.Run.Population);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  if (pc::InGraphics(machine)) pc::LeaveGraphics(machine);
  pc::SetTextMode(machine);
  if (failure) {
    const std::string line = FileErrorLine(session.Words.FileErrors, *failure);
    if (!line.empty()) WriteMessage(2, line + "\n");
    WriteMessage(2, std::string(failure->what()) + "\n");  // "Runtime error N at X."
    // A window shows it too, until a key: a desktop user sees no standard
    // error. A screen that cannot be made (no memory left) is not shown. A
    // failure before the screen was set up sets it up now.
    try {
      if (session.Screen.Kit.Machine == nullptr) {
        StartKit(session.Screen.Kit, machine, KitWordsOf(session.Words));
      }
      ShowFileError(session, *failure);
      pc::HoldLastScreen(machine);
    } catch (const std::bad_alloc&) {
    }
    return failure->Code;
  }
  return status;
}

}  // namespace pop
