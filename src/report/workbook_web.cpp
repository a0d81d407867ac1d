// The browser's programs write the workbook's record as text (its source,
// WriteWorkbookSource) in place of the workbook: the page's workbook module,
// loaded only when a workbook is asked for, reads it back and writes the
// workbook, so that the programs' module carries no spreadsheet library.

#include <cstdio>

#include "report/workbook.h"

namespace pop {

bool WorkbookSupported() {
  return true;
}

bool WriteWorkbook(const WorkbookData& data, const std::string& path, std::string& failure) {
  const std::string text = WriteWorkbookSource(data);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    failure = "cannot create " + path;
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    failure = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace pop
