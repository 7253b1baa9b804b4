#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/display/Stage.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/PageBounds.h"
#include "platform/web/WebPages.h"
#include "platform/web/WebView.h"
#include "support/Headless.h"

namespace {

constexpr const char* PAGE_URL = "http://127.0.0.1:9/ad/tavrin/tavrin_600_500.php";

std::string sample(const char* file) {
    std::ifstream in(std::string(ZARMENIA_SOURCE_DIR) + "/server/pages/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The sample rectangle advert: parsed, laid out at 540 pixels and painted, as when its load completes.
void LayOutAndPaintAdvertPage(benchmark::State& state) {
    Headless headless;
    const std::string html = sample("ad/tavrin/tavrin_600_500.php");
    const std::string coin = sample("images/coin.png");
    for (auto _ : state) {
        rt::HtmlPage page(PAGE_URL, html);
        page.setPicture("http://127.0.0.1:9/images/coin.png", coin);
        page.paint(540, 450);
        benchmark::DoNotOptimize(page.pixels().data());
    }
}
BENCHMARK(LayOutAndPaintAdvertPage)->Unit(benchmark::kMillisecond);

/// What bounding costs the sample page before the engine parses it: the browser's parse, the writing again within the
/// bounds, and the parse that checks what was written.
void BoundAdvertPage(benchmark::State& state) {
    const std::string html = sample("ad/tavrin/tavrin_600_500.php");
    for (auto _ : state) benchmark::DoNotOptimize(rt::boundHtml(html).html.data());
}
BENCHMARK(BoundAdvertPage)->Unit(benchmark::kMillisecond);

/// A frame with that page showing over the stage, drawn whole.
void FrameWithAPageShowing(benchmark::State& state) {
    Headless headless;
    auto pages = std::make_unique<rt::FakePages>();
    pages->setHtml(PAGE_URL, sample("ad/tavrin/tavrin_600_500.php"));
    pages->set("http://127.0.0.1:9/images/coin.png", {sample("images/coin.png")});
    headless.runtime->setWebPages(std::move(pages));
    rt::Stage& stage = headless.runtime->stage();
    const auto view = rt::WebView::create();
    view->setStage(&stage);
    view->setViewPort({50, 335, 540, 450});
    view->loadURL(PAGE_URL);
    headless.driver->advance(10);
    for (auto _ : state) {
        stage.markDirty();
        headless.driver->step();
        benchmark::DoNotOptimize(&headless.driver->screenshot());
    }
}
BENCHMARK(FrameWithAPageShowing)->Unit(benchmark::kMillisecond);

}  // namespace
