#include <benchmark/benchmark.h>

#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "state/Pro.h"
#include "support/HeadlessGame.h"

namespace {

/// The first book of a run: its cover, and the pages that all books share, filled with their treasures.
void BuildCatalogBook(benchmark::State& state) {
    HeadlessGame game;
    Main& main = game.launchToTitle();
    for (auto _ : state) {
        state.PauseTiming();
        main.bitmapDataMaster = std::make_unique<BitmapDataMaster>(main);
        game.driver->step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&main.bitmapDataMaster->getCatalog(Pro::CATEGOLY_FOOD));
    }
}
BENCHMARK(BuildCatalogBook)->Unit(benchmark::kMillisecond);

/// One frame of a book that is being leafed through, with the redraw of the display.
void PageTurnFrame(benchmark::State& state) {
    HeadlessGame game;
    Bookflip& book = game.launchToTitle().bitmapDataMaster->getCatalog(Pro::CATEGOLY_FOOD);
    game.app().setVisible(false);
    book.setPosition(-510, 530);
    game.runtime->stage().addChild(book);
    for (auto _ : state) {
        if (!book.isFlip()) book.gotoPageTweener((book.currentPage() + 2) % (book.numPage() - 2));
        game.driver->step();
        benchmark::DoNotOptimize(&game.driver->screenshot());
    }
}
BENCHMARK(PageTurnFrame)->Unit(benchmark::kMillisecond);

/// What a shop window pays for each object that it has not shown lately: painting it, then blurring it.
void SoftItemPicture(benchmark::State& state) {
    HeadlessGame game;
    BitmapDataMaster& cache = *game.launchToTitle().bitmapDataMaster;
    const int objects = game.app().pro->objectDataTemplates.rowCount();
    int shown = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.getItemImage(shown++ % objects + 1));
        cache.disposeNotUseImages();
    }
}
BENCHMARK(SoftItemPicture)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

/// The two halves of that: painting an item's front...
void PaintItemPictureOnly(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    int shown = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.runtime->assets().picture(std::to_string(shown++ % 40 + 1) + "-F-ZOOM"));
}
BENCHMARK(PaintItemPictureOnly)->Unit(benchmark::kMillisecond);

/// ...and blurring it, with the copy that the blur works on.
void BlurItemPictureOnly(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    const auto sharp = game.runtime->assets().picture("1-F-ZOOM");
    for (auto _ : state) {
        auto soft = std::make_shared<rt::BitmapData>(sharp->width(), sharp->height());
        soft->applyFilter(*sharp, sharp->rect(), {0, 0}, rt::BlurFilter{2, 2, 3});
        benchmark::DoNotOptimize(soft);
    }
}
BENCHMARK(BlurItemPictureOnly)->Unit(benchmark::kMillisecond);

}  // namespace
