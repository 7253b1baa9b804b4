#include "story/SaleFlyer.h"

#include <cmath>

#include "media/SoundMaster.h"
#include "state/Pro.h"

namespace {

/// The flyer plays out before OK closes it.
constexpr int PLAY_FRAMES = 12;

}  // namespace

void SaleFlyer::setup(int area, double saleKeisu) {
    this->area = area;
    const int off = static_cast<int>(std::lround((1 - saleKeisu) * 100));
    setHtmlMessage("<BR><FONT SIZE=\"40\" COLOR=\"#C0172C\">" + std::to_string(off) + "% OFF</FONT><BR><BR>" +
                   Pro::AREA_NAME.at(area) + "の全店舗<BR><BR>今日だけ、すべての品が割引！");
}

void SaleFlyer::_start() {
    PlainPop::_start();
    frames_ = 0;
    SoundMaster::playSE(SoundMaster::SE_E6);
}

bool SaleFlyer::idle() {
    ++frames_;
    return false;
}

void SaleFlyer::onOk() {
    if (frames_ >= PLAY_FRAMES) _stop();
}
