// The window's costs: presenting one frame of each screen, and opening the
// window up to the title screen shown. Runs on whatever display SDL finds
// (a desktop, Xvfb, or SDL_VIDEODRIVER=dummy for the drawing alone).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/errors.h"
#include "main/flow.h"
#include "platform/sdl/sdl_backend.h"
#include "support/run_dir.h"

namespace {

std::unique_ptr<pc::SdlBackend> OpenOrSkip(benchmark::State& bench) {
  std::string error;
  auto window = pc::SdlBackend::Open("popgraph", error);
  if (!window) bench.SkipWithError(error.c_str());
  return window;
}

void PresentFrame(benchmark::State& bench, pc::GraphicsMode mode) {
  auto window = OpenOrSkip(bench);
  if (!window) return;
  pc::Machine machine;
  machine.Io = window.get();
  pc::SetTextMode(machine);
  if (mode != pc::GraphicsMode::Text) pc::StartGraphics(machine, mode);
  for (int i = 0; i < 25; ++i) pc::WriteText(machine, "POPULATION (millions) 1990 ");
  for (auto _ : bench) {
    ++machine.Changes;
    window->Present(machine);
  }
  bench.counters["max_ms"] = window->Frames().MaxMs;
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
  std::uint8_t ReadKey(pc::Machine& machine) override {
    Window.Present(machine);
    throw pop::ProgramEnd{0};
  }
  bool KeyWaiting(pc::Machine& machine) override { return Window.KeyWaiting(machine); }
  void Wait(pc::Machine& machine, int ms) override { Window.Wait(machine, ms); }
  bool CanStartGraphics(pc::Machine& machine, pc::GraphicsMode mode) override {
    return Window.CanStartGraphics(machine, mode);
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

BENCHMARK_CAPTURE(PresentFrame, graphics640x480, pc::GraphicsMode::Vga640x480)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PresentFrame, text640x400, pc::GraphicsMode::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PresentFrame, graphics320x200, pc::GraphicsMode::Cga320x200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RenderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
