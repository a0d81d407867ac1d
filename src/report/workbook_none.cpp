// A build without libxlsxwriter writes no workbook (the programs refuse
// --xlsx before they start).

#include "report/workbook.h"

namespace pop {

bool WorkbookSupported() {
  return false;
}

bool WriteWorkbook(const WorkbookData&, const std::string&, std::string& failure) {
  failure = "built without libxlsxwriter";
  return false;
}

}  // namespace pop
