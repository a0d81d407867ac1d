#pragma once
// The request to end the program as the user's own end does (report kept,
// status 0): set by the end signals, it reaches the program as the end of its
// input stream (platform/machine.h), and stops a file read or write that a
// signal interrupted (which then throws ProgramEnd{0}).

#include <cstdint>

namespace pop {

// What a step of the program tells its caller: go on, or the program ends
// (the user chose to stop, closed the window, or an end signal came).
enum class Next : std::uint8_t { Go, End };

void RequestEnd();  // safe in a signal handler
bool EndRequested();
void ClearEndRequest();
// Throws ProgramEnd{0} when the end was requested.
void CheckEndRequest();

}  // namespace pop
