#include "common/end_request.h"

#include <csignal>

#include "common/errors.h"

namespace pop {
namespace {

volatile std::sig_atomic_t gEndRequested = 0;

}  // namespace

void RequestEnd() {
  gEndRequested = 1;
}

bool EndRequested() {
  return gEndRequested != 0;
}

void ClearEndRequest() {
  gEndRequested = 0;
}

void CheckEndRequest() {
  if (gEndRequested != 0) throw ProgramEnd{0};
}

}  // namespace pop
