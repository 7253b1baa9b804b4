/*
 * Builds a row from a library clip and fills it from an item in one of two looks: an appraised
 * item shows its true name, its sale value and a verdict, any other its fake name and question
 * marks. The constructor looks up the money texts once, setData can refill the row for another
 * item, and _remove lets go of the parts, after which setData only stores the item.
 */
#include "parts/StorageListMC.h"

#include "media/LinkedTextFieldIcon.h"
#include "parts/MiniItemContainer.h"
#include "platform/display/MovieClip.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/Utility.h"

namespace {

/// The picture stands on the floor of the row's picture frame.
constexpr rt::Point IMAGE_FOOT{76, 122};

// Frame numbers of the `hantei` clip, so they must keep to the order of its frames.
enum Hantei { GENUINE = 1, FAKE = 2, UNKNOWN = 3 };

}  // namespace

StorageListMC::StorageListMC()
    : clip_(&addNew<rt::MovieClip>("StorageListMC")), images_(&clip_->addNew<MiniItemContainer>()) {
    images_->name = "images";
    images_->setPosition(IMAGE_FOOT.x, IMAGE_FOOT.y);
    // A new child goes on top; index 1 moves the picture down to just above the clip's lowest
    // child, so the others are drawn over it.
    clip_->setChildIndex(*images_, 1);
    costText_ = std::make_unique<LinkedTextFieldIcon>(clip_->child<rt::DisplayObject>("moneyICON"),
                                                      clip_->child<rt::TextField>("cost_txt"));
    sellText_ = std::make_unique<LinkedTextFieldIcon>(clip_->child<rt::DisplayObject>("moneyICON2"),
                                                      clip_->child<rt::TextField>("sell_txt"));
    mouseChildren = false;
}

StorageListMC::~StorageListMC() = default;

void StorageListMC::setData(std::shared_ptr<OBJECT_ITEM> item) {
    data_ = std::move(item);
    // For an item that lacks either record the row keeps its former look, though getData already
    // returns the new item.
    if (!clip_ || !data_ || !data_->objectData() || !data_->tresureData()) return;
    const ObjectData& object = *data_->objectData();
    auto& name_txt = clip_->child<rt::TextField>("name_txt");
    auto& hantei = clip_->child("hantei");
    if (data_->isTavrinzumi()) {
        name_txt.setHtmlText(Utility::getColorHtmlText(object.trueName, Pro::TRUE_COLOR));
        sellText_->setHtmlText(Utility::getColorHtmlText(MyUtil::numberFormat(data_->sellValue()), SELL_COLOR));
        hantei.gotoAndStop(object.isTresure ? GENUINE : FAKE);
    } else {
        name_txt.setHtmlText(Utility::getColorHtmlText(data_->tresureData()->fakeName, Pro::FAKE_COLOR));
        sellText_->setHtmlText(Utility::getColorHtmlText("????", Pro::FAKE_COLOR));
        hantei.gotoAndStop(UNKNOWN);
    }
    clip_->child("icon").gotoAndStop(data_->tresureData()->categolyNo);
    costText_->setText(MyUtil::numberFormat(data_->price()));
    images_->setImage(object);
    images_->setScale(IMAGE_SIZE);
}

void StorageListMC::_remove() {
    if (images_) images_->_remove();
    images_ = nullptr;
    for (auto* text : {&costText_, &sellText_}) {
        if (*text) (*text)->destroy();
        text->reset();
    }
    clip_ = nullptr;
    data_.reset();
    SpriteEX::_remove();
}
