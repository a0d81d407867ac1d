// The page's workbook module: a program of its own, loaded by the page only
// when a workbook is asked for, so that the programs' module carries no
// spreadsheet library. `workbook IN OUT` reads the workbook's record as the
// page's program wrote it (its --xlsx file, the record as text) and writes
// the workbook OUT with libxlsxwriter; status 0 when OUT is whole, 1 with a
// line on stderr otherwise.

#include <cstdio>
#include <string>

#include "report/workbook.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "workbook: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: workbook IN OUT");
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return Fail(std::string("cannot read ") + argv[1]);
  std::string text;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    text.append(buffer, got);
  }
  std::fclose(in);
  pop::WorkbookData data;
  if (!pop::ReadWorkbookSource(text, data)) {
    return Fail(std::string(argv[1]) + " is not a workbook's record");
  }
  std::string failure;
  if (!pop::WriteWorkbook(data, argv[2], failure)) return Fail(failure);
  return 0;
}
