#pragma once
// A headless machine already in the graphics mode of one program, with a few
// ways of reading its framebuffer back.

#include <cstdint>
#include <vector>

#include "common/program.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace charttest {

struct ChartScreen {
  pc::HeadlessBackend Io;
  pc::Machine Machine;

  explicit ChartScreen(pop::Program program) {
    Machine.Io = &Io;
    const bool started = pc::StartGraphics(Machine, program == pop::Program::Popgraph
                                                        ? pc::GraphicsMode::Vga640x480
                                                        : pc::GraphicsMode::Cga320x200);
    Started = started;
  }

  std::uint8_t At(int x, int y) const { return pc::GetPixel(Machine, x, y); }
  int Width() const { return Machine.Screen.Width; }
  int Height() const { return Machine.Screen.Height; }
  std::vector<std::uint8_t> Pixels() const { return Machine.Screen.Pixels; }

  // Paints the whole screen in one colour, so that what a drawing leaves
  // untouched can be told from what it paints over.
  void Fill(int colour) { pc::FillRectangle(Machine, 0, 0, Width() - 1, Height() - 1, colour); }

  // Pixels of the given colour within x1..x2 on row y.
  int CountOnRow(int y, int x1, int x2, std::uint8_t colour) const {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += At(x, y) == colour ? 1 : 0;
    return n;
  }

  bool Started = false;
};

}  // namespace charttest
