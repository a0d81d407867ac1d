// The programs' command line: the options read, --help, and the one line a bad
// command line gives, through the parser and through the real binaries.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "main/options.h"
#include "report/workbook.h"
#include "support/run_dir.h"

namespace poptest {
namespace {

using pop::Program;

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, OptionsAreReadOrTheProgramDoesNotRun) {
  const struct Case {
    std::vector<std::string> Arguments;
    int Status;               // -1: the program runs
    bool Onu;                 // when it runs
    const char* Csv;          // when it runs, null for none
    const char* ErrorNaming;  // when it does not run with 2
  } cases[] = {
      {{}, -1, false, nullptr, nullptr},
      {{"--onu"}, -1, true, nullptr, nullptr},
      {{"--csv", "periodes.csv"}, -1, false, "periodes.csv", nullptr},
      {{"--csv", "periodes.csv", "--onu"}, -1, true, "periodes.csv", nullptr},
      {{"--onu", "--csv=b.csv"}, -1, true, "b.csv", nullptr},
      {{"--csv", "a.csv", "--csv", "b.csv"}, -1, false, "b.csv", nullptr},
      {{"--help"}, 0, false, nullptr, nullptr},
      {{"--onu", "--help", "--whatever"}, 0, false, nullptr, nullptr},
      {{"--bogus"}, 2, false, nullptr, "--bogus"},
      {{"--onu", "-x", "--help"}, 2, false, nullptr, "-x"},
      {{"fichier.csv"}, 2, false, nullptr, "fichier.csv"},
      {{"--csv"}, 2, false, nullptr, "--csv"},
      {{"--csv", "--onu"}, 2, false, nullptr, "--csv"},
      {{"--csv="}, 2, false, nullptr, "--csv"},
      {{"--ONU"}, 2, false, nullptr, "--ONU"},
  };
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    for (const Case& c : cases) {
      std::string shown;
      for (const std::string& a : c.Arguments) shown += a + " ";
      pop::ProgramOptions options;
      options.Onu = !c.Onu;  // left as it was unless the program runs
      std::string out, errors;
      const std::optional<int> status =
          pop::ParseCommandLine(program, c.Arguments, options, out, errors);
      if (c.Status < 0) {
        EXPECT_FALSE(status.has_value()) << shown;
        EXPECT_EQ(options.Onu, c.Onu) << shown;
        EXPECT_EQ(options.CsvPath.has_value(), c.Csv != nullptr) << shown;
        if (c.Csv != nullptr && options.CsvPath) {
          EXPECT_EQ(*options.CsvPath, c.Csv) << shown;
        }
        EXPECT_EQ(out + errors, "") << shown;
        continue;
      }
      ASSERT_TRUE(status.has_value()) << shown;
      EXPECT_EQ(*status, c.Status) << shown;
      if (c.Status == 0) {
        EXPECT_EQ(out, pop::HelpText(program)) << shown;
        EXPECT_EQ(errors, "") << shown;
      } else {
        EXPECT_EQ(out, "") << shown;
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_EQ(errors.rfind(pop::ProgramName(program), 0), 0u) << errors;
        EXPECT_NE(errors.find(c.ErrorNaming), std::string::npos) << errors;
      }
    }
  }
}

TEST(CommandLine, TheBaseYearIs1990Or2020) {
  const struct Case {
    std::vector<std::string> Arguments;
    bool Runs;
    pop::BaseYear Base;  // when it runs
  } cases[] = {
      {{}, true, pop::BaseYear::From1990},
      {{"--base", "2020"}, true, pop::BaseYear::From2020},
      {{"--base=2020", "--onu"}, true, pop::BaseYear::From2020},
      {{"--base", "2020", "--base", "1990"}, true, pop::BaseYear::From1990},
      {{"--base", "2021"}, false, {}},
      {{"--base=90"}, false, {}},
      {{"--base="}, false, {}},
      {{"--base"}, false, {}},
      {{"--base", "--onu"}, false, {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.Arguments) shown += a + " ";
    pop::ProgramOptions options;
    std::string out, errors;
    const std::optional<int> status =
        pop::ParseCommandLine(Program::Popprint, c.Arguments, options, out, errors);
    EXPECT_EQ(!status.has_value(), c.Runs) << shown;
    if (c.Runs) {
      EXPECT_EQ(options.Base, c.Base) << shown;
      continue;
    }
    EXPECT_EQ(status.value_or(-1), pop::BadCommandLineStatus) << shown;
    EXPECT_EQ(LineCount(errors), 1u) << errors;
    EXPECT_NE(errors.find("--base demande 1990 ou 2020"), std::string::npos) << errors;
  }
  EXPECT_EQ(pop::DataFolderOf("run", pop::BaseYear::From1990), std::filesystem::path("run"));
  EXPECT_EQ(pop::DataFolderOf("run", pop::BaseYear::From2020), std::filesystem::path("run/2020"));
}

// --xlsx takes a file name as --csv does, joined or as the next argument;
// a build without the workbook's library refuses it, in the command line's
// language.
TEST(CommandLine, TheWorkbookOptionNamesItsFile) {
  const struct Case {
    std::vector<std::string> Arguments;
    const char* Xlsx;  // null: refused
  } cases[] = {
      {{"--xlsx", "classeur.xlsx"}, "classeur.xlsx"},
      {{"--xlsx=b.xlsx", "--onu"}, "b.xlsx"},
      {{"--xlsx", "a.xlsx", "--xlsx=b.xlsx"}, "b.xlsx"},
      {{"--xlsx"}, nullptr},
      {{"--xlsx="}, nullptr},
      {{"--xlsx", "--onu"}, nullptr},
      {{"--xlsx", ""}, nullptr},
  };
  for (const Case& c : cases) {
    for (const char* language : {"fr", "en"}) {
      std::vector<std::string> arguments = c.Arguments;
      arguments.insert(arguments.begin(), {"--langue", language});
      std::string shown;
      for (const std::string& a : arguments) shown += a + " ";
      pop::ProgramOptions options;
      std::string out, errors;
      const std::optional<int> status =
          pop::ParseCommandLine(Program::Popgraph, arguments, options, out, errors);
      if (c.Xlsx != nullptr && pop::WorkbookSupported()) {
        EXPECT_FALSE(status.has_value()) << shown << errors;
        EXPECT_EQ(options.XlsxPath.value_or("none"), c.Xlsx) << shown;
        EXPECT_FALSE(options.CsvPath.has_value()) << shown;
        continue;
      }
      EXPECT_EQ(status.value_or(-1), pop::BadCommandLineStatus) << shown;
      EXPECT_EQ(LineCount(errors), 1u) << errors;
      const bool french = std::string(language) == "fr";
      const char* expected = c.Xlsx == nullptr
                                 ? (french ? "l'option --xlsx demande un nom de fichier"
                                           : "the option --xlsx needs a file name")
                                 : (french ? "l'option --xlsx n'est pas disponible"
                                           : "the option --xlsx is not available");
      EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    }
  }
  const std::string english = pop::HelpText(Program::Popprint, pop::Language::English);
  for (const char* word : {"--xlsx FILE", "--xlsx=FILE", "workbook"}) {
    EXPECT_NE(english.find(word), std::string::npos) << word;
  }
}

TEST(CommandLine, HelpIsFrenchAndNamesEveryOption) {
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    const std::string help = pop::HelpText(program);
    EXPECT_EQ(help.rfind(std::string("Usage : ") + pop::ProgramName(program), 0), 0u) << help;
    for (const char* word : {"--onu", "--csv FICHIER", "--help", "popref.csv",
                             "Options :", "pour cent", "répertoire courant", "--base ANNEE",
                             "comprennent les migrations", "--xlsx FICHIER", "--xlsx=FICHIER"}) {
      EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // Only popgraph has the population graph that --onu adds a curve to.
    EXPECT_EQ(help.find("graphe de la population totale") != std::string::npos,
              program == Program::Popgraph);
  }
}

// What --onu adds to a scenario, in the words and letters of each language:
// the file read, the three UN answers beside the others, no final value or
// transition after one, the projection that follows the UN's with all three,
// and the last period held after 2100. The help's lines fit the terminal.
TEST(CommandLine, HelpTellsTheUnAnswersInEachLanguage) {
  const struct {
    pop::Language Speaks;
    std::vector<const char*> Words;
  } cases[] = {
      {pop::Language::French,
       {"hyponu.csv", "mortalité de\n                 l'ONU (O, à côté de C et V)",
        "fécondité de l'ONU (O, à côté de\n                 F et T)",
        "migrations de l'ONU (O ; N, aucune, par défaut)", "ni valeur finale ni durée de",
        "la projection suit celle de l'ONU", "reste près de 0", "changer une seule",
        "Après 2100, les hypothèses de l'ONU\n                 de 2095-2100 sont gardées"}},
      {pop::Language::English,
       {"hyponu.csv", "UN mortality (U, beside\n                 C and V)",
        "UN fertility (U, beside F and G)",
        "UN migration (U;\n                 N, none, the default)",
        "asks no final value and no\n                 transition length",
        "the projection follows the\n                 UN's", "stays near 0", "changing one answer",
        "Past 2100 the UN's 2095-2100 assumptions are held"}},
  };
  for (const auto& c : cases) {
    for (const Program program : {Program::Popgraph, Program::Popprint}) {
      const std::string help = pop::HelpText(program, c.Speaks);
      SCOPED_TRACE(pop::ProgramName(program));
      for (const char* words : c.Words) EXPECT_NE(help.find(words), std::string::npos) << words;
      // Told after what --onu compares and before the next option.
      EXPECT_LT(help.find("hyponu.csv"), help.find("\n  --csv ")) << help;
      EXPECT_GT(help.find("hyponu.csv"), help.find("popref.csv")) << help;
      const std::size_t start = help.find("\n  --onu ") + 1;
      const std::size_t end = help.find("\n  --csv ");
      for (std::size_t at = start; at < end; at = help.find('\n', at) + 1) {
        const std::string line = help.substr(at, help.find('\n', at) - at);
        const std::size_t characters =
            static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char b) {
              return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
            }));
        EXPECT_LE(characters, 80u) << line;
      }
    }
  }
}

struct BinaryRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs a real program binary (built beside the tests) with `arguments`, with
// no display: the command line is dealt with before any window opens.
BinaryRun RunBinary(const std::string& program, const std::string& arguments) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path binary = self.parent_path().parent_path() / "src" / program;
  ScopedRunDir dir(false);
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + binary.string() + " " +
                              arguments + " > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  BinaryRun run;
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.Out = dir.ReadFile("out.txt");
  run.Err = dir.ReadFile("err.txt");
  return run;
}

TEST(CommandLine, TheProgramsAnswerHelpAndRefuseAnUnknownOption) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  if (!std::filesystem::exists(self.parent_path().parent_path() / "src" / "popgraph")) {
    GTEST_SKIP() << "the window programs are not built here";
  }
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    const std::string name = pop::ProgramName(program);
    const BinaryRun help = RunBinary(name, "--help");
    EXPECT_EQ(help.Status, 0) << name;
    EXPECT_EQ(help.Out, pop::HelpText(program));
    EXPECT_EQ(help.Err, "");

    const BinaryRun bad = RunBinary(name, "--onu --vite");
    EXPECT_EQ(bad.Status, 2) << name;
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(LineCount(bad.Err), 1u) << bad.Err;
    EXPECT_NE(bad.Err.find("--vite"), std::string::npos) << bad.Err;
  }
}

}  // namespace
}  // namespace poptest
