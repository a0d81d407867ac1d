// The window's costs: presenting one frame of each screen, and opening the
// window up to the title screen shown. Runs on whatever display SDL finds
// (a desktop, Xvfb, or SDL_VIDEODRIVER=dummy for the drawing alone).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "main/flow.h"
#include "main/windowed.h"
#include "platform/sdl/sdl_backend.h"
#include "support/run_dir.h"

namespace {

std::unique_ptr<pc::SdlBackend> OpenOrSkip(benchmark::State& bench) {
  std::string error;
  auto window = pc::SdlBackend::Open(
      pop::WindowWordsOf(pop::Program::Popgraph, pop::Language::French), error);
  if (!window) bench.SkipWithError(error.c_str());
  return window;
}

// What changes between two frames.
enum class Change { WholeScreen, Pyramid, OneKey };

void PresentFrame(benchmark::State& bench, pc::GraphicsMode mode, Change change, int windowWidth,
                  int windowHeight) {
  auto window = OpenOrSkip(bench);
  if (!window) return;
  pc::Machine machine;
  machine.Io = window.get();
  SDL_SetWindowSize(window->NativeWindow(), windowWidth, windowHeight);
  pc::KeyPressed(machine);
  const SDL_Surface* surface = SDL_GetWindowSurface(window->NativeWindow());
  if (surface == nullptr || surface->w != windowWidth || surface->h != windowHeight) {
    bench.SkipWithError("the window cannot take the size asked for");
    return;
  }
  pc::SetTextMode(machine);
  if (mode != pc::GraphicsMode::Text) pc::StartGraphics(machine, mode);
  for (int i = 0; i < 25; ++i) pc::WriteText(machine, "POPULATION (millions) 1990 ");
  window->Present(machine);
  int frame = 0;
  for (auto _ : bench) {
    bench.PauseTiming();  // the program's drawing is not the window's cost
    ++frame;
    switch (change) {
      case Change::WholeScreen:
        if (mode == pc::GraphicsMode::Text) {
          pc::SetTextBackground(machine, frame % 2 == 0 ? 1 : 4);
          pc::ClearWindow(machine);
        } else {
          pc::FillRectangle(machine, 0, 0, machine.Screen.Width - 1, machine.Screen.Height - 1,
                            frame % 2 == 0 ? 1 : 2);
        }
        break;
      case Change::Pyramid:
        // 18 rows of bars of new lengths, as a period of the run draws them.
        for (int group = 1; group <= 18; ++group) {
          const int top = 478 - 16 * group;
          const int length = 40 + (group * 7 + frame * 3) % 180;
          pc::FillRectangle(machine, 4, top, 476, top + 15, 0);
          pc::FillRectangle(machine, 234 - length, top, 234, top + 15, 9);
          pc::FillRectangle(machine, 246, top, 246 + length, top + 15, 14);
        }
        break;
      case Change::OneKey:
        pc::GotoCell(machine, 10 + frame % 60, 12);
        pc::WriteChar(machine, static_cast<std::uint8_t>('A' + frame % 26));
        break;
    }
    bench.ResumeTiming();
    window->Present(machine);
  }
  bench.counters["max_ms"] = window->LongestFrameMs();
}

void RenderOnly(benchmark::State& bench) {
  pc::Machine machine;
  pc::SetTextMode(machine);
  pc::StartGraphics(machine, pc::GraphicsMode::Vga640x480);
  for (auto _ : bench) benchmark::DoNotOptimize(pc::RenderScreen(machine));
}

// Forwards to the window and ends the program at the title screen's key
// read, once the title is presented.
class TitleProbe : public pc::Backend {
 public:
  explicit TitleProbe(pc::SdlBackend& window) : Window(window) {}
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    if (wait == pc::InputWait::Poll) {
      Window.GatherInput(machine, wait);
      return;
    }
    Window.Present(machine);
    pc::PushEnd(machine);
  }
  void Wait(pc::Machine& machine, int ms) override { Window.Wait(machine, ms); }
  bool CanStartGraphics(pc::Machine& machine, pc::GraphicsMode mode) override {
    return Window.CanStartGraphics(machine, mode);
  }
  pc::PrintResult PrintReport(pc::Machine& machine, const std::string& path) override {
    return Window.PrintReport(machine, path);
  }
  std::string SaveScreenCopy(pc::Machine& machine, const std::string& folder) override {
    return Window.SaveScreenCopy(machine, folder);
  }
  void ReportBlockWritten(pc::Machine& machine, const std::string& path) override {
    Window.ReportBlockWritten(machine, path);
  }

 private:
  pc::SdlBackend& Window;
};

void OpenToTitle(benchmark::State& bench) {
  poptest::ScopedRunDir dir;
  for (auto _ : bench) {
    auto window = OpenOrSkip(bench);
    if (!window) return;
    TitleProbe probe(*window);
    pc::Machine machine;
    machine.Io = &probe;
    benchmark::DoNotOptimize(pop::RunProgram(pop::Program::Popgraph, machine));
  }
}

double Smallest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}
double Largest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// Each frame benchmark in a window of the size of the picture's 4:3 area and
// in one twice as large (the window that a 1600 x 1200 screen opens).
#define POP_FRAME_BENCH(name, mode, change)                                 \
  BENCHMARK_CAPTURE(PresentFrame, name##_640x480, mode, change, 640, 480)   \
      ->Unit(benchmark::kMillisecond)                                       \
      ->ComputeStatistics("min", Smallest)                                  \
      ->ComputeStatistics("max", Largest);                                  \
  BENCHMARK_CAPTURE(PresentFrame, name##_1280x960, mode, change, 1280, 960) \
      ->Unit(benchmark::kMillisecond)                                       \
      ->ComputeStatistics("min", Smallest)                                  \
      ->ComputeStatistics("max", Largest)

POP_FRAME_BENCH(graphics640x480_whole, pc::GraphicsMode::Vga640x480, Change::WholeScreen);
POP_FRAME_BENCH(graphics640x480_period, pc::GraphicsMode::Vga640x480, Change::Pyramid);
POP_FRAME_BENCH(text640x400_whole, pc::GraphicsMode::Text, Change::WholeScreen);
POP_FRAME_BENCH(text640x400_key, pc::GraphicsMode::Text, Change::OneKey);
POP_FRAME_BENCH(graphics320x200_whole, pc::GraphicsMode::Cga320x200, Change::WholeScreen);
BENCHMARK(RenderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
