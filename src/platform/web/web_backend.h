#pragma once
// The browser page that is the PC's screen: the picture goes to the page's
// canvas, keys come from the page's key events, and every wait hands control
// back to the page (the program is suspended and resumed, so that the page
// stays responsive and redraws). The page's script (web/pop.js) holds the key
// queue and the canvas; this side renders, waits and reads.
//
// The work folder holds the four data files packed into the build and the
// report; after every block written, the report is kept in the browser's
// storage, and the stored one is put back at the start.

#include <cstdint>
#include <string>

#include "platform/frame.h"
#include "platform/machine.h"

namespace pc {

class WebBackend : public Backend {
 public:
  explicit WebBackend(std::string workFolder);

  // The page's keys and, while a list menu listens, its clicks, taps and
  // wheel turns on the canvas, into the machine's input stream: one key at a
  // time, when the stream holds none.
  void GatherInput(Machine& machine, InputWait wait) override;
  void Wait(Machine& machine, int milliseconds) override;
  bool CanStartGraphics(Machine& machine, GraphicsMode mode) override;
  // Opens the browser's print dialogue on the report's text.
  PrintResult PrintReport(Machine& machine, const std::string& path) override;
  // Downloads the picture as ecranNN.png (the folder has no meaning here).
  std::string SaveScreenCopy(Machine& machine, const std::string& folder) override;
  // Keeps the report in the browser's storage.
  void ReportBlockWritten(Machine& machine, const std::string& path) override;
  // Until a key typed on the page.
  void HoldLastScreen(Machine& machine) override;
  // The page puts the entry's own rows of the UN's two files in the work
  // folder (it ships them by entry); true when it did.
  bool EntryChosen(Machine& machine, int entry) override;

  // Hands the picture to the page when it changed since it was last shown.
  void Present(Machine& machine);
  // Brings the report kept in the browser's storage back into the work
  // folder (waits for the storage).
  void RestoreStoredReport();
  // Tells the page that the program ended with this exit status. A screen
  // left empty at the end (the text mode set on leaving) does not replace
  // the last picture shown, which the page keeps.
  void Ended(Machine& machine, int status);

 private:
  // Presents, then lets the page run for `milliseconds` (0: only what is
  // pending); a key typed meanwhile ends a wait for a key early.
  void Yield(Machine& machine, int milliseconds, bool untilKey);
  // Moves the pointer events at the front of the page's queue to the
  // machine's stream, in console cells, and the page's next key when the
  // stream holds none; true when something was added.
  bool TakePageInput(Machine& machine);
  std::string WorkFolder;
  std::string ReportPath;
  Presented Last;
  double LastYieldMs = 0;
  std::uint64_t TargetsTold = 0;  // the machine's PointerTargetsChanges last told to the page
  std::string MenuTold;           // the menu's items last told, as JSON
  std::string ScreenTextTold;     // the screen's text last told to the page's screen reader
};

}  // namespace pc
