#include "main/options.h"

#include "common/errors.h"
#include "main/session.h"

namespace pop {

std::string HelpText(Program program) {
  const std::string name = ProgramName(program);
  std::string text = "Usage : " + name + " [--onu] [--csv FICHIER] [--base 1990|2020] [--help]\n\n";
  text += ProfileOf(program).HelpSummary;
  text +=
      "\nLes fichiers de données (codonufr.dat, poponu90.dat, mlt100.f, mlt100.m) sont lus\n"
      "dans le répertoire courant (avec --base 2020, dans son sous-répertoire 2020), où\n"
      "le rapport fichout.dat est écrit.\n\n"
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
      "                 Les chiffres de l'ONU comprennent les migrations ; la\n"
      "                 projection n'en a pas : l'écart vient aussi de là.\n"
      "  --base ANNEE   l'année de départ des données : 1990 (par défaut) ou 2020\n"
      "                 (les quatre fichiers de données lus dans le sous-répertoire\n"
      "                 2020 ; popref.csv, le rapport et le tableau restent où ils\n"
      "                 sont).\n"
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
  const auto base = [&](const std::string& year) -> std::optional<BaseYear> {
    if (year == "1990") return BaseYear::From1990;
    if (year == "2020") return BaseYear::From2020;
    return std::nullopt;
  };
  const std::string badBase = "l'option --base demande 1990 ou 2020";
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
    } else if (a == "--base" || a.rfind("--base=", 0) == 0) {
      const bool joined = a != "--base";
      if (!joined && i + 1 >= arguments.size()) return refuse(badBase);
      const std::string year = joined ? a.substr(7) : arguments[++i];
      const std::optional<BaseYear> chosen = base(year);
      if (!chosen) return refuse(badBase + ", lu : " + year);
      read.Base = *chosen;
    } else if (!a.empty() && a[0] == '-') {
      return refuse("option inconnue : " + a);
    } else {
      return refuse("argument inconnu : " + a);
    }
  }
  options = read;
  return std::nullopt;
}

std::filesystem::path DataFolderOf(const std::filesystem::path& folder, BaseYear base) {
  return base == BaseYear::From2020 ? folder / "2020" : folder;
}

namespace {

// The path with its links followed, a link to a file not yet there
// included, and its "." and ".." taken away.
std::filesystem::path Resolved(std::filesystem::path path) {
  namespace fs = std::filesystem;
  std::error_code failed;
  path = fs::absolute(path, failed);
  for (int depth = 0; depth < 40 && fs::is_symlink(path, failed); ++depth) {
    const fs::path target = fs::read_symlink(path, failed);
    if (failed) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path canonical = fs::weakly_canonical(path, failed);
  return failed ? path.lexically_normal() : canonical;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code failed;
  if (std::filesystem::equivalent(a, b, failed) && !failed) return true;
  return Resolved(a) == Resolved(b);
}

}  // namespace

std::optional<int> RefuseOwnFileAsTable(Program program, const ProgramOptions& options,
                                        const std::filesystem::path& folder, std::string& errors) {
  if (!options.CsvPath) return std::nullopt;
  const std::filesystem::path table = folder / *options.CsvPath;
  std::vector<std::filesystem::path> own = {"fichout.dat", "popref.csv"};
  for (const BaseYear base : {BaseYear::From1990, BaseYear::From2020}) {
    const std::filesystem::path data = DataFolderOf({}, base);
    for (const char* name : {"codonufr.dat", "poponu90.dat", "mlt100.f", "mlt100.m"}) {
      own.push_back(data / name);
    }
  }
  for (const std::filesystem::path& file : own) {
    if (!SameFile(table, folder / file)) continue;
    const std::string name = ProgramName(program);
    errors += name + " : l'option --csv ne peut pas remplacer un fichier du programme (" +
              file.generic_string() + ") : " + *options.CsvPath + " (" + name +
              " --help donne les options)\n";
    return BadCommandLineStatus;
  }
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
