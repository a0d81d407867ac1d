#pragma once
// The one line that a reader of the UN's files says about a wrong file.

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"

namespace poptest {

// A wrong file: its bytes, the error's number and what its line says.
struct FileFaultCase {
  const char* What;
  std::string Bytes;
  int Code;
  const char* Says;  // in the line, after the file's name
};

// The error of reading `file`: its number, its reader, and a single line that
// starts with the file's name and holds `says`; `what` names the case.
inline void ExpectFaultLine(const pop::FileError& error, int code, const std::string& where,
                            const std::string& file, const std::string& says,
                            const std::string& what) {
  EXPECT_EQ(error.Code, code) << what;
  EXPECT_EQ(error.Where, where) << what;
  EXPECT_EQ(error.Detail.rfind(file, 0), 0u) << what << ": " << error.Detail;
  EXPECT_NE(error.Detail.find(says), std::string::npos) << what << ": " << error.Detail;
  EXPECT_EQ(error.Detail.find('\n'), std::string::npos) << what << ": " << error.Detail;
}

}  // namespace poptest
