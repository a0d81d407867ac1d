// Both programs in English: a whole session shows no French word on any
// screen or in the report, and its report holds the French report's numbers;
// the answer letters are the language's.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "main/options.h"
#include "main/profile.h"
#include "main/texts.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Language;
using pop::Program;

// Every screen of each program, typed with the language's letters: the
// region menu and a country menu, popgraph's graph menus, a scenario with a
// refused answer, a variable mortality, a growth objective and a real
// pyramid, two pauses (a crisis with the overlay, then a new pyramid type),
// the end of the run with the overlay and five more years, popgraph's speed
// change or popprint's print question, and the end.
std::string WholeSession(Program program, Language language) {
  const pop::AnswerLetters& l = pop::TextsOf(language).Letters;
  const std::string yes(1, l.Yes), no(1, l.No);
  const bool graph = program == Program::Popgraph;
  std::string keys = "x<Down><Down><Down><Down><Down><Down><Down><Enter><Enter>";
  if (graph) keys += yes + "<Enter><Enter><Enter>";
  keys += "zz<Enter>30<Enter>" + std::string(1, l.Variable) + "<Enter>75<Enter><Enter>" +
          std::string(1, l.Growth) + "<Enter>1<Enter><Enter>" + std::string(1, l.Real) + "<Enter>";
  if (graph) keys += yes;
  const std::string screenCopy = graph ? "" : no;
  keys += "<Polls 2>x" + no + yes + screenCopy + yes + l.Crisis + "10<Enter>5<Enter>20<Enter>";
  keys += "<Polls 2>x" + no + no + screenCopy + yes + l.Shape + l.Proportional + "<Enter>";
  keys += "<Polls 1000000>" + yes + yes + "5<Enter><Polls 1000000>" + no + no;
  keys += graph ? yes + l.Faster + "<Enter>" + no : no + no;
  return keys;
}

RunResult RunIn(Program program, Language language) {
  RunOptions options;
  options.Options.Speaks = language;
  return RunScript(program, WholeSession(program, language), options);
}

// Texts of the French table that no English screen or report holds (a French
// word, or a French letter choice).
const char* const kFrenchWords[] = {
    "APPUYEZ",
    "Appuyez",
    "TOUCHE",
    "PAYS",
    "Pays",
    "PROPOSES",
    "sélectionnez",
    "région",
    "FIN.",
    "GRAPHIQUES",
    "successivement",
    "EN PLUS",
    "L'EVOLUTION",
    "Par défaut",
    "Autres",
    "Espérance",
    "ESPERANCE",
    "Fécondité",
    "FECOND",
    "Taux",
    "TAUX",
    "accroiss",
    "ACCR",
    "Proportion >",
    "PROPORTION >",
    "Population totale",
    "SITUATION INITIALE",
    "milliers",
    "CHOIX",
    "choix",
    "DUREE",
    "durée",
    "défaut",
    "MORTALITE",
    "Mortalité",
    "OBJECTIF",
    "Objectif",
    "PYRAMIDE",
    "Pyramide",
    "REELLE",
    "Réelle",
    "ETES-VOUS",
    "ERREUR",
    "ON Y VA",
    "INTERROMPRE",
    "FRAPPER",
    "ANNEE",
    "Année",
    "Esp.Vie",
    "ans(",
    "a.(",
    "TGF",
    "SNR",
    " en ",
    " ans",
    "On continue",
    "on continue",
    "surimpression",
    "copie",
    "modifie",
    "paramètres",
    "termine",
    "CRISE",
    "DIMIN",
    "DEMOGRAPHIQUE",
    "MODIF",
    "Votre",
    "Nouvelle",
    "supplémentaire",
    "Une autre",
    "une autre",
    "impression",
    "Modifier",
    "vitesse",
    "Accélérer",
    "Ralentir",
    "(O/N)",
    "(0/N)",
    "Programme",
    "démograph",
    "sans migr",
    "Sans migr",
    "SANS MIGR",
    "AUCUNE",
    "CELLES",
    "SOLDE",
    "MONDE",
    "HOMMES",
    "FEMMES",
    "PERIODE",
    "SOMME",
    "NAISSANCES",
    "APRES",
    "ANNEES",
    "CSTE",
    "ESP. VIE",
    "TX ",
    "POPUL. TOTALE",
    "et +",
    "ONU",
};

// The French words found in a text, one line per word with where it stands.
std::string FrenchWordsIn(const std::string& utf8, const std::string& where) {
  std::string found;
  for (const char* word : kFrenchWords) {
    const std::size_t at = utf8.find(word);
    if (at != std::string::npos) {
      found += where + ": \"" + word + "\" in \"" + utf8.substr(at > 20 ? at - 20 : 0, 60) + "\"\n";
    }
  }
  return found;
}

// The numbers of each line of a report, in order.
std::vector<std::vector<std::string>> NumbersByLine(const std::string& report) {
  static const std::regex number("[-+]?[0-9]+(\\.[0-9]+)?");
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
      numbers.push_back(it->str());
    }
    lines.push_back(numbers);
  }
  return lines;
}

// The report's labels that hold figures of their own.
std::vector<std::string> ReportLabels(Program program, Language language) {
  const pop::ReportLayout& layout = pop::ProfileOf(program, language).Report;
  return {std::string(layout.GeneralFertilityLabel)};
}

// A report with every occurrence of the given labels taken out.
std::string WithoutLabel(std::string report, const std::vector<std::string>& labels) {
  for (const std::string& label : labels) {
    for (std::size_t at = report.find(label); at != std::string::npos;
         at = report.find(label, at)) {
      report.erase(at, label.size());
    }
  }
  return report;
}

class WholeSessionInEnglish : public testing::TestWithParam<Program> {};

TEST_P(WholeSessionInEnglish, NoFrenchWordAndTheFrenchNumbers) {
  const Program program = GetParam();
  const RunResult english = RunIn(program, Language::English);
  const RunResult french = RunIn(program, Language::French);
  ASSERT_EQ(english.Status, 0) << english.Stderr;
  ASSERT_EQ(french.Status, 0) << french.Stderr;
  EXPECT_FALSE(english.ScriptLeft);
  EXPECT_FALSE(french.ScriptLeft);
  // The same keys of the same screens: as many reads and tests of the keys.
  EXPECT_EQ(english.Frames.size(), french.Frames.size());
  EXPECT_EQ(english.Polls, french.Polls);

  // Every row of every screen the English session showed.
  std::set<std::string> rows;
  for (const Frame& frame : english.Frames) {
    for (int row = 1; row <= 25; ++row) rows.insert(RowText(frame.Text, row));
  }
  std::string found;
  for (const std::string& row : rows) found += FrenchWordsIn(row, "screen");
  const std::string report = pop::Utf8FromCp437(english.Report);
  found += FrenchWordsIn(report, "report");
  EXPECT_EQ(found, "");
  // The list is a list of French words: the French session shows them.
  std::set<std::string> frenchRows;
  for (const Frame& frame : french.Frames) {
    for (int row = 1; row <= 25; ++row) frenchRows.insert(RowText(frame.Text, row));
  }
  std::string seen;
  for (const std::string& row : frenchRows) seen += row + "\n";
  EXPECT_NE(FrenchWordsIn(seen + pop::Utf8FromCp437(french.Report), "French"), "");
  EXPECT_NE(seen.find("ERREUR"), std::string::npos);
  std::string englishSeen;
  for (const std::string& row : rows) englishSeen += row + "\n";
  EXPECT_NE(englishSeen.find("ERROR"), std::string::npos);
  EXPECT_NE(englishSeen.find("MORTALITY CRISIS"), std::string::npos);

  // The report holds the same numbers, line by line.
  ASSERT_FALSE(english.Report.empty());
  // (The labels' own figures aside: the English label of births per 1000
  // females names their ages.)
  EXPECT_EQ(NumbersByLine(WithoutLabel(english.Report, ReportLabels(program, Language::English))),
            NumbersByLine(WithoutLabel(french.Report, ReportLabels(program, Language::French))));
  const std::size_t periods = program == Program::Popgraph ? 8u : 1u;
  EXPECT_EQ(ReportPeriods(french.Report).size(), periods);
  std::size_t englishPeriods = 0;
  for (std::size_t at = english.Report.find("PERIOD :"); at != std::string::npos;
       at = english.Report.find("PERIOD :", at + 1)) {
    ++englishPeriods;
  }
  EXPECT_EQ(englishPeriods, periods);
}

INSTANTIATE_TEST_SUITE_P(Programs, WholeSessionInEnglish,
                         testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

// The English labels, where they stand: each text is on some screen (or in
// the report, or the help) of the English whole session.
TEST(EnglishLabels, StandWhereTheyAreExpected) {
  struct Case {
    Program Of;
    const char* Where;  // "screen", "report" or "help"
    const char* Text;
  };
  const Case cases[] = {
      {Program::Popgraph, "screen", "B19="},
      {Program::Popgraph, "screen", "65+yrs(%):"},
      {Program::Popgraph, "screen", "LifeExp="},
      {Program::Popgraph, "screen", "GR.RATE (%)="},
      {Program::Popgraph, "screen", "Total fertility rate (children per woman):"},
      {Program::Popgraph, "screen", "- LOSS OF MEN AGED 20-39 (%):"},
      {Program::Popgraph, "screen", "BIRTH CRISIS: FALL IN BIRTHS (%):"},
      {Program::Popgraph, "screen", "Overlay initial pyramid? (Y/N)"},
      {Program::Popgraph, "screen", "Continue? (Y/N)"},
      {Program::Popgraph, "screen", "(years, default 50):"},
      {Program::Popgraph, "screen", "TARGET: FERTILITY (F)"},
      {Program::Popgraph, "screen", "the graphs show:"},
      {Program::Popgraph, "screen", "Choose other graphs? (Y/N)"},
      {Program::Popgraph, "screen", "Share aged 65+"},
      {Program::Popgraph, "screen",
       "Other graphs are picked in the list's order, the top one first:"},
      {Program::Popgraph, "screen",
       "each menu offers only the variables below the last one picked."},
      {Program::Popgraph, "screen", "select 3 variables, in the list's order"},
      {Program::Popgraph, "report", "BIRTHS PER 1000 FEMALES 0-19: "},
      {Program::Popgraph, "report", "CRUDE DEATH RATE (per 1000): "},
      {Program::Popgraph, "report", "LIFE EXP. M (BASE YEAR): "},
      {Program::Popgraph, "report", "% aged 65+ : "},
      {Program::Popgraph, "help", "Users' guide: GUIDE.md (in French: LISEZMOI.md)"},
      {Program::Popprint, "screen", "Pop.(000s):"},
      {Program::Popprint, "screen", "65+y.(%):"},
      {Program::Popprint, "screen", "Gr.rate(%)="},
      {Program::Popprint, "screen", "continue? (Y/N)"},
      {Program::Popprint, "screen", "(years, default 50):"},
      {Program::Popprint, "report", "BIRTHS PER 1000 F. 0-19: "},
      {Program::Popprint, "report", "CONSTANT AFTER 20 YEARS."},
      {Program::Popprint, "help", "Users' guide: GUIDE.md (in French: LISEZMOI.md)"},
  };
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    const RunResult run = RunIn(program, Language::English);
    ASSERT_EQ(run.Status, 0) << run.Stderr;
    std::string screens;
    for (const Frame& frame : run.Frames) {
      for (int row = 1; row <= 25; ++row) screens += RowText(frame.Text, row) + "\n";
    }
    const std::string report = pop::Utf8FromCp437(run.Report);
    const std::string help = pop::HelpText(program, Language::English);
    for (const Case& c : cases) {
      if (c.Of != program) continue;
      const std::string where = c.Where;
      const std::string& text = where == "screen" ? screens : where == "report" ? report : help;
      EXPECT_NE(text.find(c.Text), std::string::npos)
          << pop::ProgramName(program) << " " << where << ": " << c.Text;
    }
  }
}

// With --onu and the UN's answers in English: the UN's letter is the
// language's (the French one refused), and neither the dialogue nor the run
// shows a French word; the French session takes as many keys.
class UnSessionInEnglish : public testing::TestWithParam<Program> {};

TEST_P(UnSessionInEnglish, NoFrenchWord) {
  const Program program = GetParam();
  const auto run = [&](Language language) {
    const pop::AnswerLetters& other =
        pop::TextsOf(language == Language::English ? Language::French : Language::English).Letters;
    const std::string un(1, pop::TextsOf(language).Letters.Un);
    RunOptions options;
    options.Options.Speaks = language;
    options.Options.Onu = true;
    options.Prepare = [](const ScopedRunDir& dir) { dir.CopyUnFiles(); };
    const std::string scenario = "<Enter>" + std::string(1, other.Un) + "<Enter>" + un + "<Enter>" +
                                 un + "<Enter>" + un + "<Enter><Enter>" +
                                 (program == Program::Popgraph ? "<Enter>" : "");
    return RunScript(
        program,
        RoadOf(program).ToCountry1 + scenario + "<Polls 1000000>" + DeclineEverything(program),
        options);
  };
  const RunResult english = run(Language::English);
  const RunResult french = run(Language::French);
  ASSERT_EQ(english.Status, 0) << english.Stderr;
  ASSERT_EQ(french.Status, 0) << french.Stderr;
  EXPECT_FALSE(english.ScriptLeft);
  EXPECT_EQ(english.Frames.size(), french.Frames.size());
  std::set<std::string> rows;
  for (const Frame& frame : english.Frames) {
    for (int row = 1; row <= 25; ++row) rows.insert(RowText(frame.Text, row));
  }
  std::string found, seen;
  for (const std::string& row : rows) {
    found += FrenchWordsIn(row, "screen");
    seen += row + "\n";
  }
  EXPECT_EQ(found, "");
  EXPECT_NE(seen.find("ERROR"), std::string::npos) << "the French letter was not refused";
  EXPECT_NE(seen.find(program == Program::Popgraph ? "UN MORTALITY" : "Mortality : UN"),
            std::string::npos);
  EXPECT_NE(seen.find(program == Program::Popgraph ? "UN MIGRATION" : "Migr.="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, UnSessionInEnglish,
                         testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

// Each language's yes and no, at the question of another projection: the
// other language's yes does nothing.
TEST(AnswerLetters, AnotherProjectionTakesOnlyTheLanguagesYes) {
  struct Case {
    Language Speaks;
    const char* Answer;  // after no to the other end-of-run questions
    bool Another;        // the region menu shows again (then FIN ends the program)
  };
  const Case cases[] = {
      {Language::English, "oy", true}, {Language::English, "On", false},
      {Language::English, "Y", true},  {Language::French, "yo", true},
      {Language::French, "Yn", false}, {Language::French, "O", true},
  };
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(pop::ProgramName(program)) + " " + c.Answer);
      RunOptions options;
      options.Options.Speaks = c.Speaks;
      const std::string script = TypicalStart(program) + "<Polls 1000000>NNN" + c.Answer +
                                 (c.Another ? "<End><Enter>" : "");
      const RunResult run = RunScript(program, script, options);
      EXPECT_EQ(run.Status, 0);
      EXPECT_FALSE(run.ScriptLeft);
      const std::string title(pop::TextsOf(c.Speaks).Menus.PlacesTitle.Text);
      int menus = 0;
      for (int at = FindFrame(run.Frames, 2, title); at >= 0;
           at = FindFrame(run.Frames, 2, title, at + 1)) {
        // One frame per key read in a menu: count the menus' first frames.
        if (at == 0 || RowText(run.Frames[static_cast<std::size_t>(at - 1)].Text, 2).find(title) ==
                           std::string::npos) {
          ++menus;
        }
      }
      EXPECT_EQ(menus, c.Another ? 2 : 1);
    }
  }
}

// The command line in English: the help and the refusals.
TEST(EnglishCommandLine, HelpAndRefusals) {
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const std::string name = pop::ProgramName(program);
    pop::ProgramOptions options;
    std::string out, errors;
    EXPECT_EQ(pop::ParseCommandLine(program, {"--langue", "en", "--help"}, options, out, errors),
              0);
    EXPECT_EQ(out, pop::HelpText(program, Language::English));
    EXPECT_EQ(out.rfind("Usage: " + name + " [--onu]", 0), 0u) << out;
    EXPECT_NE(out.find("G (constant growth rate)"), std::string::npos);
    EXPECT_EQ(out.find("\u00e9"), std::string::npos) << "no French accent";
    // The language is the command line's wherever --langue stands.
    out.clear();
    EXPECT_EQ(pop::ParseCommandLine(program, {"--help", "--langue=en"}, options, out, errors), 0);
    EXPECT_EQ(out, pop::HelpText(program, Language::English));
    EXPECT_EQ(errors, "");

    errors.clear();
    EXPECT_EQ(pop::ParseCommandLine(program, {"--langue", "en", "--nothing"}, options, out, errors),
              pop::BadCommandLineStatus);
    EXPECT_EQ(errors,
              name + ": unknown option --nothing (" + name + " --help lists the options)\n");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--langue"}, {"--langue", "de"}, {"--langue="}}) {
      errors.clear();
      EXPECT_EQ(pop::ParseCommandLine(program, bad, options, out, errors),
                pop::BadCommandLineStatus);
      EXPECT_EQ(errors, name + " : l'option --langue demande fr ou en (" + name +
                            " --help donne les options)\n");
    }
    pop::ProgramOptions read;
    EXPECT_FALSE(pop::ParseCommandLine(program, {"--langue", "en", "--onu"}, read, out, errors));
    EXPECT_EQ(read.Speaks, Language::English);
    EXPECT_TRUE(read.Onu);
    EXPECT_FALSE(pop::ParseCommandLine(program, {"--langue=fr"}, read, out, errors));
    EXPECT_EQ(read.Speaks, Language::French);
  }
}

// An error line puts the language's separator after the program's or the
// file's name: no blank before the colon in English, one in French.
TEST(ErrorLines, SeparatorIsTheLanguages) {
  struct Case {
    Language Speaks;
    const char* Refusal;    // the start of a refused option's line
    const char* FileError;  // the start of a missing file's line
  };
  const Case cases[] = {
      {Language::English, ": unknown option --nothing (", "mlt100.f: file not found (folder /"},
      {Language::French, " : option inconnue : --nothing (",
       "mlt100.f : fichier introuvable (dossier /"},
  };
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    for (const Case& c : cases) {
      const std::string name = pop::ProgramName(program);
      SCOPED_TRACE(name + (c.Speaks == Language::English ? " en" : " fr"));
      pop::ProgramOptions options;
      std::string out, errors;
      const std::string code = c.Speaks == Language::English ? "en" : "fr";
      EXPECT_EQ(
          pop::ParseCommandLine(program, {"--langue", code, "--nothing"}, options, out, errors),
          pop::BadCommandLineStatus);
      EXPECT_EQ(errors.rfind(name + c.Refusal, 0), 0u) << errors;

      RunOptions run;
      run.Options.Speaks = c.Speaks;
      run.Prepare = [](const ScopedRunDir& dir) {
        std::filesystem::remove(dir.Path() / "mlt100.f");
      };
      const Road& road = RoadOf(program);
      const RunResult result =
          RunScript(program, road.ToCountry1 + road.Scenario + road.EndOfRun, run);
      EXPECT_EQ(result.Status, pop::FileNotFound);
      EXPECT_EQ(result.Stderr.rfind(c.FileError, 0), 0u) << result.Stderr;
    }
  }
}

}  // namespace
}  // namespace poptest
