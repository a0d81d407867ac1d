#include "report/period_table.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "common/cp437.h"
#include "common/errors.h"
#include "common/number_format.h"
#include "report/file_writes.h"

namespace pop {
namespace {

constexpr const char* kWhere = "WritePeriodTableRows";

std::string GroupColumns(const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    text += "," + prefix + "g" + (i < 10 ? "0" : "") + FormatInteger(i);
  }
  return text;
}

// A text cell: quoted when it holds a comma, a quote or a line end.
std::string TextCell(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string cell = "\"";
  for (char c : utf8) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

// The catalogue name without the blanks that indent it in the menus.
std::string EntryName(const std::string& cp437) {
  const std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::size_t last = cp437.find_last_not_of(' ');
  return Utf8FromCp437(cp437.substr(first, last - first + 1));
}

// The table holds numbers only: a value that is none (what data of absurd
// size make of a sum or a rate: an infinity, or no number at all) leaves
// its cell empty, as a value that does not apply does.
std::string Number(double value) {
  return std::isfinite(value) ? FormatPlainFullPrecision(value) : "";
}

// The UN's thousands at the three decimals of their file, so that a total
// is the sum of its groups as a spreadsheet adds the cells.
std::string UnNumber(double value) {
  return std::isfinite(value) ? FormatReal(value, 1, 3) : "";
}

double Sum(const AgeGroups& groups) {
  double sum = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) sum = sum + groups[i];
  return sum;
}

// The table's codes of the scenario's choices are part of its format, as its
// column names are: the same whatever language the program speaks.
const char* Code(Mortality mortality) {
  switch (mortality) {
    case Mortality::Constant:
      return "C";
    case Mortality::Variable:
      return "V";
    case Mortality::Un:
      return "O";
  }
  return "C";
}
const char* Code(Objective objective) {
  switch (objective) {
    case Objective::Fertility:
      return "F";
    case Objective::GrowthRate:
      return "T";
    case Objective::Un:
      return "O";
  }
  return "F";
}
const char* Code(Migration migration) {
  return migration == Migration::Un ? "O" : "N";
}
const char* Code(PyramidScale pyramid) {
  return pyramid == PyramidScale::Real ? "R" : "P";
}

}  // namespace

std::string FormatPeriodTableHeader(bool withReference) {
  std::string text =
      "projection,entree,nom,duree,mortalite,esperance_vie_finale,transition_mortalite,"
      "objectif,snr_final,taux_accroissement_cible_pct,transition_objectif";
  // The UN's migration is asked, and its figures exist, with the UN only.
  if (withReference) text += ",migrations";
  text += ",pyramide,annee,sexe";
  text += GroupColumns("");
  text +=
      ",total_sexe,total,moins_20_ans_pct,plus_65_ans_pct,esperance_vie,"
      "esperance_vie_m_depart,esperance_vie_f_depart,"
      "tx_brut_mortalite,tx_brut_natalite,tx_accroissement_pct";
  if (withReference) text += ",solde_migratoire,tx_migration_nette";
  text +=
      ",tx_global_fecondite,somme_naissances_reduites,crise_hommes_20_39_pct,"
      "crise_autres_groupes_pct,crise_natalite_pct";
  if (withReference) text += GroupColumns("onu_") + ",onu_total_sexe,onu_total";
  return text + "\n";
}

std::string FormatPeriodTableRows(const ReportValues& r, const PeriodTableValues& v,
                                  bool withReference) {
  const bool variable = r.MortalityType == Mortality::Variable;
  const bool fertility = r.ObjectiveType == Objective::Fertility;
  const bool growth = r.ObjectiveType == Objective::GrowthRate;
  std::string scenario = FormatInteger(v.Projection) + "," + FormatInteger(v.CountryCode) + "," +
                         TextCell(EntryName(r.CountryName)) + "," + FormatInteger(v.Duration) +
                         "," + Code(r.MortalityType) + ",";
  if (variable) {
    scenario += Number(v.FinalLifeExpectancy) + "," + FormatInteger(r.MortalityTransitionYears);
  } else {
    scenario += ",";
  }
  scenario += "," + std::string(Code(r.ObjectiveType)) + ",";
  // The UN's fertility asks no target and no transition: empty cells.
  if (fertility) scenario += Number(v.FinalFertility);
  scenario += ",";
  if (growth) scenario += Number(v.TargetGrowthRate);
  scenario += ",";
  if (fertility || growth) scenario += FormatInteger(r.ObjectiveTransitionYears);
  if (withReference) scenario += "," + std::string(Code(r.MigrationType));
  scenario += "," + std::string(Code(v.PyramidType)) + "," + FormatInteger(r.StartYear + r.Elapsed);

  std::string indicators = Number(r.Total) + "," + Number(100 * r.Under20Share) + "," +
                           Number(100 * r.Over65Share) + "," + Number(v.LifeExpectancy) + "," +
                           Number(r.MaleLifeExpectancy0) + "," + Number(r.FemaleLifeExpectancy0) +
                           "," + Number(r.DeathRate) + "," + Number(r.BirthRate) + "," +
                           Number(100 * r.GrowthRate);
  if (withReference) {
    indicators += "," + Number(r.Migrants) + "," + Number(r.NetMigrationRate);
  }
  indicators += "," + Number(r.GeneralFertilityRate) + "," + Number(r.Fertility);
  for (int i = 0; i < 3; ++i) {
    indicators += ",";
    if (v.CrisisPercents) indicators += Number((*v.CrisisPercents)[static_cast<std::size_t>(i)]);
  }

  const bool hasReference = v.ReferenceFemale.has_value() && v.ReferenceMale.has_value();
  const double referenceTotal =
      hasReference ? Sum(*v.ReferenceFemale) + Sum(*v.ReferenceMale) : 0.0;

  std::string rows;
  for (const bool women : {true, false}) {
    const AgeGroups& groups = women ? r.Female : r.Male;
    std::string row = scenario + (women ? ",F" : ",M");
    for (int i = 1; i <= AgeGroupCount; ++i) row += "," + Number(groups[i]);
    row += "," + Number(Sum(groups)) + "," + indicators;
    if (withReference) {
      if (hasReference) {
        const AgeGroups& un = women ? *v.ReferenceFemale : *v.ReferenceMale;
        for (int i = 1; i <= AgeGroupCount; ++i) row += "," + UnNumber(un[i]);
        row += "," + UnNumber(Sum(un)) + "," + UnNumber(referenceTotal);
      } else {
        row += std::string(AgeGroupCount + 2, ',');
      }
    }
    rows += row + "\n";
  }
  return rows;
}

PeriodTable::~PeriodTable() {
  if (Handle >= 0) close(Handle);
}

void CreatePeriodTable(PeriodTable& table, const std::string& path, bool withReference) {
  ClosePeriodTable(table);
  table.Path = path;
  table.WithReference = withReference;
  try {
    table.Handle = CreateWholeFile(path, "CreatePeriodTable");
  } catch (FileError& error) {
    NameFile(error, path);
    throw;
  }
  table.HeaderPending = true;
  table.CompleteBytes = 0;
}

void WritePeriodTableRows(PeriodTable& table, const ReportValues& report,
                          const PeriodTableValues& values) {
  if (table.Handle < 0) throw FileError(FileNotOpen, kWhere, {}, table.Path);
  std::string text = table.HeaderPending ? FormatPeriodTableHeader(table.WithReference) : "";
  text += FormatPeriodTableRows(report, values, table.WithReference);
  try {
    AppendWhole(table.Handle, table.CompleteBytes, text, kWhere);
  } catch (FileError& error) {
    NameFile(error, table.Path);
    throw;
  }
  table.HeaderPending = false;
}

void ClosePeriodTable(PeriodTable& table) {
  if (table.Handle < 0) return;
  const int handle = table.Handle;
  if (table.HeaderPending) {
    table.HeaderPending = false;
    try {
      AppendWhole(handle, table.CompleteBytes, FormatPeriodTableHeader(table.WithReference),
                  "ClosePeriodTable");
    } catch (FileError& error) {
      NameFile(error, table.Path);
      table.Handle = -1;
      close(handle);
      throw;
    } catch (...) {
      table.Handle = -1;
      close(handle);
      throw;
    }
  }
  table.Handle = -1;
  if (close(handle) != 0) {
    throw FileError(FileErrorFromErrno(errno, WriteFailed), "ClosePeriodTable", {}, table.Path);
  }
}

}  // namespace pop
