#include "main/options.h"

#include "main/session.h"

namespace pop {

std::string HelpText(Program program) {
  const std::string name = ProgramName(program);
  std::string text = "Usage : " + name + " [--help]\n\n";
  text += ProfileOf(program).HelpSummary;
  text +=
      "\nLes fichiers de données (codonufr.dat, poponu90.dat, mlt100.f, mlt100.m) sont lus\n"
      "dans le répertoire courant, où le rapport fichout.dat est écrit.\n\n"
      "Options :\n"
      "  --help         affiche cette aide.\n";
  return text;
}

std::optional<int> ParseCommandLine(Program program, const std::vector<std::string>& arguments,
                                    ProgramOptions& options, std::ostream& out,
                                    std::ostream& errors) {
  const std::string name = ProgramName(program);
  const auto refuse = [&](const std::string& line) {
    errors << name << " : " << line << " (" << name << " --help donne les options)\n";
    errors.flush();
    return BadCommandLineStatus;
  };
  ProgramOptions read;
  for (const std::string& a : arguments) {
    if (a == "--help") {
      out << HelpText(program);
      out.flush();
      return 0;
    }
    if (!a.empty() && a[0] == '-') return refuse("option inconnue : " + a);
    return refuse("argument inconnu : " + a);
  }
  options = read;
  return std::nullopt;
}

}  // namespace pop
