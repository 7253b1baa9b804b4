#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "platform/display/Stage.h"
#include "support/HeadlessGame.h"

namespace {

/// From nothing to the first drawn frame in which the title shows without the curtain, drawing every frame as the
/// window would. The curtain's own 18 frames take 0.75 s more on a real clock. Only the first run in a process also
/// loads the fonts.
void ColdStartToTheTitle(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        game.launch();
        game.runtime->render();
        while (!game.driver->isVisible("TitleScene") || game.driver->isVisible("Loading")) {
            game.driver->step();
            game.runtime->render();
        }
        benchmark::DoNotOptimize(&game.runtime->display());
    }
}
BENCHMARK(ColdStartToTheTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The program itself, from its start to the title behind the opened curtain and its exit: loading the libraries,
/// the fonts, the assets, the master data and the save, without drawing.
void ProgramStartToTheTitle(benchmark::State& state) {
    TempDir temp;
    temp.write("start.txt", "wait 18\nexpect Loading hidden\nexpect TitleScene visible\n");
    const std::string command = "cd '" + temp.path().string() +
                                "' && '" ZARMENIA_EXECUTABLE
                                "' --headless --script start.txt --data-dir saves >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the program did not reach the title");
    }
}
BENCHMARK(ProgramStartToTheTitle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
