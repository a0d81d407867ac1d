#pragma once
// The request to end the program as the user's own end does (report kept,
// status 0): set by the end signals and by the window's close button, seen by
// every call of the machine's backend and by the file readers between their
// reads, which then throw ProgramEnd{0}.

namespace pop {

void RequestEnd();  // safe in a signal handler
bool EndRequested();
void ClearEndRequest();
// Throws ProgramEnd{0} when the end was requested.
void CheckEndRequest();

}  // namespace pop
