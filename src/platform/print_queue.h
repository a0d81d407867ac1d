#pragma once
// The desktop's print queue: a file goes to the system's print queue when
// there is one (lp, else lpr, looked up on PATH and run directly, without a
// shell, its output discarded); otherwise nothing happens.

#include <string>

namespace pc {

// False when there is no queue or it refused the job.
bool SendToPrintQueue(const std::string& fileName);

}  // namespace pc
