/*
 * Fills a list row from an item and turns a short, nearly still touch into a change of its check
 * mark. _touchDown notes the place and time that _touchUp compares with; an accepted tap flips the
 * mark first and then calls the callback, so the callback sees the new state. Derived rows supply
 * the amount through fillAmount.
 */
#include "appraisal/PickupRowMC.h"

#include <cmath>

#include "media/LinkedTextFieldIcon.h"
#include "parts/MiniItemContainer.h"
#include "platform/Runtime.h"
#include "platform/event/PointerEvent.h"
#include "platform/time/TimeSource.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/Utility.h"

namespace {

/// The picture stands on the floor of the row's picture frame, above the panel.
constexpr rt::Point IMAGE_FOOT{76, 120};

}  // namespace

PickupRowMC::PickupRowMC(std::string_view manifestName) : ClipEX(manifestName), images_(&addNew<MiniItemContainer>()) {
    images_->name = "images";
    images_->setPosition(IMAGE_FOOT.x, IMAGE_FOOT.y);
    setChildIndex(*images_, 1);
    amount_ =
        std::make_unique<LinkedTextFieldIcon>(child<rt::DisplayObject>("moneyICON"), child<rt::TextField>("price_txt"));
    // Touches land on the row itself, not on its picture or texts.
    mouseChildren = false;
}

PickupRowMC::~PickupRowMC() = default;

void PickupRowMC::setData(Item item, Callback callback) {
    _data = std::move(item);
    _callback = std::move(callback);
    // setSelect returns early when nothing changes, so the state is set to picked first to force
    // both clips back to frame 1.
    _isSelect = true;
    setSelect(false);
    if (!_data || !_data->objectData() || !_data->tresureData()) return;

    const ObjectData& object = *_data->objectData();
    // An item not yet appraised shows its fake name, in another colour than a true one.
    child<rt::TextField>("name_txt")
        .setHtmlText(_data->isTavrinzumi()
                         ? Utility::getColorHtmlText(object.trueName, Pro::TRUE_COLOR)
                         : Utility::getColorHtmlText(_data->tresureData()->fakeName, Pro::FAKE_COLOR));
    child("icon").gotoAndStop(_data->tresureData()->categolyNo);
    fillAmount(*_data, *amount_);
    if (images_) {
        images_->setImage(object);
        images_->setScale(IMAGE_SIZE);
    }
}

void PickupRowMC::setSelect(bool select) {
    if (_isSelect == select) return;
    _isSelect = select;
    child("checkmark").gotoAndStop(select ? 2 : 1);
    child("bg").gotoAndStop(select ? 2 : 1);
}

void PickupRowMC::_touchDown(rt::PointerEvent& event) {
    // Stage coordinates follow the finger even when the list scrolls the row along with it.
    dy = event.stageY();
    dt = rt::runtime().time().nowMs();
}

void PickupRowMC::_touchUp(rt::PointerEvent& event) {
    // A drag of the list, or a finger that rested, picks nothing.
    if (rt::runtime().time().nowMs() - dt > TAP_MS || std::abs(event.stageY() - dy) > TAP_PX) return;
    // A release after 150 ms and 50 px away gets here; one after 150 ms and 120 px away does not.
    setSelect(!_isSelect);
    if (_callback) _callback(*this);
}

void PickupRowMC::_remove() {
    if (images_) images_->_remove();
    images_ = nullptr;
    if (amount_) amount_->destroy();
    _data.reset();
    _callback = nullptr;
    ClipEX::_remove();
}
