// The program from its title screen to its exit status: start-up, the cycle
// of projections, the start screen, the graphics frame, the end-of-run
// questions and every way the program ends.

#include "main/flow.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "charts/pyramid.h"
#include "common/cp437.h"
#include "common/errors.h"
#include "common/number_format.h"
#include "main/session.h"
#include "screen/country_menu.h"
#include "screen/fields.h"

namespace pop {

Session::Session(Program program, pc::Machine& machine, const ProgramOptions& options,
                 std::filesystem::path folder)
    : Which(program),
      Options(options),
      Folder(std::move(folder)),
      Table(TableFor(program)),
      Machine(machine) {
  Population.Path = (Folder / "poponu90.dat").string();
  Report.Path = (Folder / "fichout.dat").string();
}

void ShowTitleScreen(Session& session) {
  const FlowTable& t = session.Table;
  Kit& kit = session.Screen;
  PushColours(kit, t.TitleForeground, t.TitleBackground, true);
  WriteRun(kit, 18, 2, 13, '*');
  WriteAt(kit, 32, 2, "POPULOKINETOSCOPE");
  WriteRun(kit, 50, 2, 13, '*');
  WriteAt(kit, 21, 5, t.Subtitle);
  WriteRun(kit, 18, 8, 10, '*');
  WriteAt(kit, 28, 8, Cp437(CreditLine));
  WriteRun(kit, 54, 8, 9, '*');
  WriteColumnRun(kit, 18, 3, 5, 174);
  WriteColumnRun(kit, 62, 3, 5, 175);
  for (int i = 0; i < 4; ++i) WriteAt(kit, 10, 12 + i, t.Description[static_cast<size_t>(i)]);
  WriteAt(kit, 32, 20, "CHOIX DES OPTIONS");
  PressAnyKey(kit);
  PopColours(kit, true);
}

void ChooseGraphs(Session& session) {
  Kit& kit = session.Screen;
  GraphChoice& choice = session.Graphs;
  if (session.ProjectionCount == 1) {
    choice.Variable[1] = 1;
    choice.Variable[2] = 2;
    choice.Variable[3] = 3;
    choice.Name[1] = Cp437("Espérance de vie");
    choice.Name[2] = Cp437("Fécondité");
    choice.Name[3] = Cp437("Taux d'accroissement");
  }
  pc::ClearWindow(session.Machine);
  WriteAt(kit, 10, 7, "EN PLUS DE LA PYRAMIDE DES AGES, CE PROGRAMME PERMET DE VOIR");
  WriteAt(kit, 20, 8, "L'EVOLUTION DE CERTAINES VARIABLES.");
  WriteAt(kit, 10, 10, Cp437("Par défaut, vous verrez l'évolution de :"));
  for (int s = 1; s <= 3; ++s) {
    WriteAt(kit, 20, 11 + s, FormatInteger(s) + "-" + choice.Name[s]);
  }
  if (AskYesNo(kit, 20, 20, 13, "Autres choix (O/N) ? ", true, false)) {
    pc::ClearWindow(session.Machine);
    ChooseGraphVariables(kit, choice);
  }
}

void ShowStartScreen(Session& session) {
  const FlowTable& t = session.Table;
  Kit& kit = session.Screen;
  PushColours(kit, t.TitleForeground, t.TitleBackground, true);
  WriteAt(kit, 23, 4, " ******  O.K. ON Y VA ... ****** ");
  WriteAt(kit, 19, 7, " POUR INTERROMPRE,FRAPPER SUR UNE TOUCHE ");
  pc::Delay(session.Machine, 3000);
  PopColours(kit, true);
}

namespace {

struct Segment {
  int X1, Y1, X2, Y2;
};

void DrawMarkerBox(pc::Machine& machine, int left, int top) {
  // A 21 x 17 box with a letter drawn in it by three strokes.
  pc::DrawRectangle(machine, left, top, left + 20, top + 16);
}

void DrawSegments(pc::Machine& machine, std::initializer_list<Segment> segments) {
  for (const Segment& s : segments) pc::DrawLine(machine, s.X1, s.Y1, s.X2, s.Y2);
}

}  // namespace

void StartGraphicsAndFrame(Session& session) {
  pc::Machine& m = session.Machine;
  if (!pc::StartGraphics(m, session.Table.Mode)) throw ProgramEnd{1};
  if (session.Table.HasGraphs) {
    pc::SetLineWidth(m, 3);
    pc::DrawRectangle(m, 481, 1, 639, 160);
    pc::DrawRectangle(m, 481, 161, 639, 320);
    pc::DrawRectangle(m, 481, 321, 639, 479);
    pc::DrawText(m, 180, 158, "PYRAMIDE DES AGES");
    pc::DrawRectangle(m, 1, 151, 479, 479);
    pc::SetLineWidth(m, 1);
    DrawMarkerBox(m, 16, 169);
    DrawSegments(m, {{21, 172, 21, 182}, {31, 172, 31, 182}, {22, 178, 30, 178}});
    DrawMarkerBox(m, 443, 169);
    DrawSegments(m, {{448, 172, 448, 182}, {449, 172, 458, 172}, {449, 178, 454, 178}});
  } else {
    pc::SetLineWidth(m, 1);
    pc::DrawRectangle(m, 3, 45, 316, 172);
    DrawMarkerBox(m, 10, 50);
    DrawSegments(m, {{15, 53, 15, 63}, {25, 53, 25, 63}, {16, 59, 24, 59}});
    DrawMarkerBox(m, 290, 50);
    DrawSegments(m, {{295, 53, 295, 63}, {296, 53, 305, 53}, {296, 59, 301, 59}});
  }
}

std::int16_t ChangedDelay(std::int16_t delay, char letter) {
  const double factor = letter == 'A' ? 0.6 : 1.7;
  const long long next = RoundHalfEven(static_cast<double>(delay) * factor);
  return static_cast<std::int16_t>(std::min<long long>(next, MaxAnimationDelay));
}

namespace {

void DrawOverlay(Session& session, bool exchanged) {
  const FlowTable& t = session.Table;
  const std::uint8_t outer = exchanged ? t.OtherColour : t.MiddleColour;
  const std::uint8_t inner = exchanged ? t.MiddleColour : t.OtherColour;
  DrawInitialOutline(session.Machine, session.Which, session.State.Initial.Female,
                     session.State.Initial.Male, session.State.ChartScale,
                     session.State.InitialTotal, outer, inner);
}

bool Ask(Session& session, const Prompt& prompt) {
  return AskYesNo(session.Screen, prompt.Column, prompt.Row, 15, prompt.Text, false, false);
}

void SpeedPrompt(Session& session) {
  Kit& kit = session.Screen;
  if (!AskYesNo(kit, 5, 1, 15, Cp437("Modifier vitesse exécution ? (O/N):"), false, false)) return;
  char letter = 'R';
  int status = 1;
  while (status != 0) {
    WriteAt(kit, 5, 1, Cp437("Accélérer(A) ou Ralentir(R) ? "));
    ReadLetterChoice(kit, letter, status, 1, 45, 1, 'A', 'R');
  }
  session.AnimationDelay = ChangedDelay(session.AnimationDelay, letter);
}

}  // namespace

void EndOfRunPrompts(Session& session) {
  const FlowTable& t = session.Table;
  Kit& kit = session.Screen;
  for (;;) {
    pc::SetWindow(session.Machine, 1, 1, t.RunWindowRight, t.EndWindowBottom);
    WriteRun(kit, 1, 1, t.EndBlankWidth, 0);
    if (Ask(session, t.EndOverlayPrompt)) {
      DrawOverlay(session, false);
      session.OverlayShown = true;
    }
    if (Ask(session, t.MoreDurationPrompt)) {
      std::int16_t extra = 0;
      int status = 1;
      while (status != 0) {
        WriteAt(kit, t.MoreDurationValuePrompt.Column, t.MoreDurationValuePrompt.Row,
                t.MoreDurationValuePrompt.Text);
        ReadInteger(kit, extra, status, 5, 1);
      }
      // The sum stays within the 16-bit range instead of wrapping round.
      const int sum = std::clamp(session.Plan.Duration + extra, -32768, 32767);
      session.Plan.Duration = static_cast<std::int16_t>(sum);
      if (session.OverlayShown) {
        DrawOverlay(session, true);
        session.OverlayShown = false;
      }
    }
    if (!RunGoesOn(session)) break;
    RunProjection(session);
  }
  if (t.HasGraphs) CloseReport(session.Report);
  ClearRun(kit, 1, 1, 80);
  if (t.HasSpeedPrompt) {
    SpeedPrompt(session);
  } else if (Ask(session, t.PrintPrompt)) {
    session.PrintRequested = true;
    if (pc::PrintReport(session.Machine, session.Report.Path)) ++session.PrintJobsSent;
  }
  if (!Ask(session, t.AnotherPrompt)) throw ProgramEnd{0};
  if (t.HasGraphs) ++session.ProjectionCount;
}

void RunOneProjection(Session& session) {
  const FlowTable& t = session.Table;
  pc::SetTextMode(session.Machine);
  ReadCatalogue((session.Folder / "codonufr.dat").string(), session.Names);
  ChooseCountry(session.Screen, session.Which, session.Names, 0, 3, 14, session.CountryCode);
  if (t.HasGraphs) ChooseGraphs(session);
  LoadCountryData(session.Which, session.Population, session.CountryCode, session.Data,
                  session.State);
  if (t.HasGraphs) pc::ClearWindow(session.Machine);
  ScenarioDialogue(session);
  ShowStartScreen(session);
  StartGraphicsAndFrame(session);
  const PopulationState& state = session.State;
  if (t.HasGraphs) {
    GraphStart(session.Curves, state.InitialLifeExpectancy, state.InitialFertility,
               state.InitialGrowthRate, state.InitialTotal);
  }
  session.State.Elapsed = 0;
  session.OverlayShown = false;
  ++session.ProjectionNumber;
  if (t.HasGraphs) CreateReport(session.Report);
  RunProjection(session);
  EndOfRunPrompts(session);
}

int RunProgram(Program program, pc::Machine& machine, const ProgramOptions& options,
               const std::filesystem::path& folder) {
  Session session(program, machine, options, folder);
  int status = 0;
  std::optional<FileError> failure;
  try {
    StartKit(session.Screen, machine);
    pc::SetTextMode(machine);
    if (options.Onu) {
      session.References = ReadReferencePyramids((session.Folder / "popref.csv").string());
    }
    if (options.CsvPath) {
      CreatePeriodTable(session.Periods, (session.Folder / *options.CsvPath).string(), options.Onu);
    }
    ShowTitleScreen(session);
    for (;;) RunOneProjection(session);
  } catch (const ProgramEnd& end) {
    status = end.Status;
  } catch (const FileError& error) {
    failure = error;
  }
  // Every end closes the report (keeping the blocks written so far), the
  // table of periods and the population file; a failure to close them is a
  // file error too.
  try {
    CloseReport(session.Report);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  try {
    ClosePeriodTable(session.Periods);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  try {
    ClosePopulationFile(session.Population);
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  if (pc::InGraphics(machine)) pc::LeaveGraphics(machine);
  pc::SetTextMode(machine);
  if (failure) {
    if (!failure->Detail.empty()) std::cerr << failure->Detail << "\n";
    std::cerr << "Runtime error " << failure->Code << " at " << failure->Where << "." << std::endl;
    return failure->Code;
  }
  return status;
}

}  // namespace pop
