#include "platform/signals.h"

#include <signal.h>

#include <initializer_list>

#include "common/end_request.h"

namespace pc {
namespace {

void OnEndSignal(int) {
  pop::RequestEnd();
}

}  // namespace

void InstallProgramSignals() {
  struct sigaction end {};
  end.sa_handler = OnEndSignal;
  sigemptyset(&end.sa_mask);
  end.sa_flags = 0;  // no SA_RESTART: a blocked read returns with EINTR
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &end, nullptr);
  IgnoreWriteSignals();
}

void IgnoreWriteSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (const int signal : {SIGPIPE, SIGXFSZ}) sigaction(signal, &ignore, nullptr);
}

}  // namespace pc
