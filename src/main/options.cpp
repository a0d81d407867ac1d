#include "main/options.h"

#include "common/errors.h"
#include "main/session.h"

namespace pop {

std::string HelpText(Program program) {
  const std::string name = ProgramName(program);
  std::string text = "Usage : " + name + " [--onu] [--csv FICHIER] [--help]\n\n";
  text += ProfileOf(program).HelpSummary;
  text +=
      "\nLes fichiers de données (codonufr.dat, poponu90.dat, mlt100.f, mlt100.m) sont lus\n"
      "dans le répertoire courant, où le rapport fichout.dat est écrit.\n\n"
      "Options :\n"
      "  --onu          compare chaque période avec la pyramide des Nations unies de la\n"
      "                 même année (WPP 2024 : estimations jusqu'en 2020, variante\n"
      "                 moyenne ensuite, jusqu'en 2100), lue dans popref.csv : contour\n"
      "                 de la pyramide ONU sur les barres (" +
      ProfileOf(program).Reference.HelpLook +
      "), et la\n"
      "                 ligne du total ONU avec l'écart de la projection en pour cent\n"
      "                 (positif quand la projection dépasse l'ONU).\n" +
      ProfileOf(program).Reference.HelpGraph +
      "  --csv FICHIER  écrit aussi chaque période dans FICHIER, une ligne par période\n"
      "                 et par sexe (UTF-8, virgules, point décimal, pleine précision),\n"
      "                 pour un tableur, R ou pandas ; avec --onu, les colonnes de\n"
      "                 l'ONU en plus.\n"
      "  --help         affiche cette aide.\n";
  return text;
}

std::optional<int> ParseCommandLine(Program program, const std::vector<std::string>& arguments,
                                    ProgramOptions& options, std::string& out,
                                    std::string& errors) {
  const std::string name = ProgramName(program);
  const auto refuse = [&](const std::string& line) {
    errors += name + " : " + line + " (" + name + " --help donne les options)\n";
    return BadCommandLineStatus;
  };
  const std::string noFile = "l'option --csv demande un nom de fichier";
  ProgramOptions read;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help") {
      out += HelpText(program);
      return 0;
    }
    if (a == "--onu") {
      read.Onu = true;
    } else if (a == "--csv") {
      const bool named = i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                         arguments[i + 1].rfind("--", 0) != 0;
      if (!named) return refuse(noFile);
      read.CsvPath = arguments[++i];
    } else if (a.rfind("--csv=", 0) == 0) {
      if (a.size() == 6) return refuse(noFile);
      read.CsvPath = a.substr(6);
    } else if (!a.empty() && a[0] == '-') {
      return refuse("option inconnue : " + a);
    } else {
      return refuse("argument inconnu : " + a);
    }
  }
  options = read;
  return std::nullopt;
}

std::optional<int> ReadCommandLine(Program program, const std::vector<std::string>& arguments,
                                   ProgramOptions& options) {
  std::string out, errors;
  const std::optional<int> status = ParseCommandLine(program, arguments, options, out, errors);
  WriteMessage(1, out);
  WriteMessage(2, errors);
  return status;
}

}  // namespace pop
