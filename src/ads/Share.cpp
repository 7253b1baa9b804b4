#include "ads/Share.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyUtil.h"

namespace {

constexpr double APP_BUTTON_Y = 140;

}  // namespace

Share::Share() : PlainPop("Share", "シェア") {
    setButtons("OK", "コピー");
    okSound = SoundMaster::SE_CANCEL;
    ngSound = SoundMaster::SE_CLICK;
    // Named by what they do, not by whose app they open.
    const char* apps[] = {"トーク", "つぶやく", "投稿する"};
    for (int index = 0; index < 3; ++index) {
        auto& button = child("dialog").addNew<rt::MovieClip>("PlainListRow");
        button.name = std::string("app_") + std::to_string(index + 1);
        button.setPosition(-240 + index * 164, APP_BUTTON_Y);
        button.child<rt::DisplayObject>("bg").setScaleX(0.32);
        button.child("btn").setVisible(false);
        button.child<rt::TextField>("title_txt").setText(apps[index]);
        button.child<rt::TextField>("title_txt").setWidth(140);
    }
}

void Share::setup(const std::string& text) {
    MyUtil::setShare(message(), text);
}

std::string Share::shareText() const {
    return const_cast<Share*>(this)->message().text();
}

void Share::addEvent() {
    PlainPop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    // These leave the app, so they act at once.
    clicks.addEventListener(child("dialog.app_1"), {this, [] { MyUtil::_line_kidou(); }});
    clicks.addEventListener(child("dialog.app_2"), {this, [] { MyUtil::_tw_kidou(); }});
    clicks.addEventListener(child("dialog.app_3"), {this, [] { MyUtil::_fb_kidou(); }});
}

void Share::onOk() {
    _stop();
}

void Share::onNg() {
    MyUtil::copyShare(message());
    setTitle("コピーしました");
}
