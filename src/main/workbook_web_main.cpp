// The page's workbook module: a program of its own, loaded by the page only
// when a workbook is asked for, so that the programs' module carries no
// spreadsheet library. `workbook IN OUT` reads the file IN that the session
// left and writes the workbook OUT; status 0 when OUT is whole, 1 with a line
// on stderr otherwise.
//
// INTERIM: until the session's own workbook record can be read here, IN is the
// table of periods (the --csv table) and OUT holds it as one sheet, cells as
// numbers where they are numbers, with the total's curve. This is not the
// finished workbook (one sheet per projection, one row per period, the
// pyramid): it stands in so that the page's download can be built and tested.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "xlsxwriter.h"

namespace {

// One line of the table split at its commas; a field in double quotes keeps
// its commas, and "" in it stands for one quote.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// True with the value when the whole field is a plain decimal number.
bool ReadNumber(const std::string& field, double& value) {
  if (field.empty()) return false;
  for (const char c : field) {
    if ((c < '0' || c > '9') && c != '.' && c != '-') return false;
  }
  char* end = nullptr;
  errno = 0;
  value = std::strtod(field.c_str(), &end);
  return errno == 0 && end == field.c_str() + field.size();
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "workbook: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: workbook IN OUT");
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return Fail(std::string("cannot read ") + argv[1]);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  for (int c = std::fgetc(in);; c = std::fgetc(in)) {
    if (c == EOF || c == '\n') {
      if (!line.empty()) rows.push_back(SplitCsvLine(line));
      line.clear();
      if (c == EOF) break;
    } else {
      line += static_cast<char>(c);
    }
  }
  std::fclose(in);
  if (rows.size() < 2) return Fail(std::string(argv[1]) + " holds no period");

  lxw_workbook* book = workbook_new(argv[2]);
  if (book == nullptr) return Fail(std::string("cannot create ") + argv[2]);
  const char* kSheet = "Tableau";
  lxw_worksheet* sheet = workbook_add_worksheet(book, kSheet);
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  int yearColumn = -1;
  int totalColumn = -1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      const std::string& field = rows[r][c];
      double value = 0;
      if (r == 0) {
        worksheet_write_string(sheet, row, column, field.c_str(), bold);
        if (field == "annee") yearColumn = static_cast<int>(c);
        if (field == "total") totalColumn = static_cast<int>(c);
      } else if (ReadNumber(field, value)) {
        worksheet_write_number(sheet, row, column, value, nullptr);
      } else if (!field.empty()) {
        worksheet_write_string(sheet, row, column, field.c_str(), nullptr);
      }
    }
  }
  worksheet_freeze_panes(sheet, 1, 0);
  if (yearColumn >= 0 && totalColumn >= 0) {
    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_LINE);
    const auto last = static_cast<lxw_row_t>(rows.size() - 1);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, kSheet, 1, static_cast<lxw_col_t>(yearColumn), last,
                                static_cast<lxw_col_t>(yearColumn));
    chart_series_set_values(series, kSheet, 1, static_cast<lxw_col_t>(totalColumn), last,
                            static_cast<lxw_col_t>(totalColumn));
    chart_title_set_name(chart, "total");
    worksheet_insert_chart(sheet, 1, static_cast<lxw_col_t>(rows[0].size() + 1), chart);
  }
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) return Fail(lxw_strerror(closed));
  return 0;
}
