/*
 * Fills one result row from an item and answers questions about that item. The row keeps a share
 * in the item, so the remark and the category are read from it when asked for, not copied. After
 * _remove the pointers are null, and a late setData changes nothing on the display.
 */
#include "appraisal/AppraiseMC.h"

#include "media/LinkedTextFieldIcon.h"
#include "parts/MiniItemContainer.h"
#include "platform/display/MovieClip.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"

namespace {

enum Stamp { GENUINE = 1, FAKE = 2 };

/// The picture stands on the floor of the row's picture frame, above the panel.
constexpr rt::Point IMAGE_FOOT{76, 122};

}  // namespace

AppraiseMC::AppraiseMC() : clip_(&addNew<rt::MovieClip>("AppraiseMC")), images_(&clip_->addNew<MiniItemContainer>()) {
    images_->name = "images";
    images_->setPosition(IMAGE_FOOT.x, IMAGE_FOOT.y);
    // Index 1 puts the picture right above the clip's lowest child and beneath the rest.
    clip_->setChildIndex(*images_, 1);
    cost_ = std::make_unique<LinkedTextFieldIcon>(clip_->child<rt::DisplayObject>("costICON"),
                                                  clip_->child<rt::TextField>("cost_txt"));
    appraise_ = std::make_unique<LinkedTextFieldIcon>(clip_->child<rt::DisplayObject>("appICON"),
                                                      clip_->child<rt::TextField>("appraise_txt"));
}

// The destructor is defined here because the header only declares LinkedTextFieldIcon, which
// unique_ptr must know in full to delete.
AppraiseMC::~AppraiseMC() = default;

void AppraiseMC::setData(std::shared_ptr<OBJECT_ITEM> item) {
    _mydata = std::move(item);
    // An item without object data is still kept, but the row goes on showing its former texts.
    if (!clip_ || !_mydata || !_mydata->objectData()) return;
    const ObjectData& object = *_mydata->objectData();
    clip_->child<rt::TextField>("name_txt").setText(object.trueName);
    cost_->setText(MyUtil::numberFormat(_mydata->price()));
    appraise_->setText(MyUtil::numberFormat(_mydata->appraiseValue()));
    clip_->child("stamp").gotoAndStop(object.isTresure ? GENUINE : FAKE);
    if (images_) {
        images_->setImage(object);
        images_->setScale(IMAGE_SIZE);
    }
}

std::string AppraiseMC::getHyoukaString() const {
    return _mydata && _mydata->objectData() ? _mydata->objectData()->hyouka_str : "";
}

int AppraiseMC::categoly() const {
    return _mydata && _mydata->tresureData() ? _mydata->tresureData()->categolyNo : 0;
}

void AppraiseMC::_remove() {
    if (images_) images_->_remove();
    images_ = nullptr;
    // The two linked texts refer to children of the clip, so they are let go before the clip is.
    if (cost_) cost_->destroy();
    if (appraise_) appraise_->destroy();
    _mydata.reset();
    clip_ = nullptr;
    SpriteEX::_remove();
}
