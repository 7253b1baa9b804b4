#pragma once

#include <memory>
#include <string>

#include "shell/SpriteEX.h"

class LinkedTextFieldIcon;
class MiniItemContainer;
class OBJECT_ITEM;

namespace rt {
class MovieClip;
}

/// A row of the appraisal results: the true name, the price paid, the appraised value and the verdict's stamp, with
/// buttons to hear the appraiser explain and to share the item. The popup registers the buttons.
class AppraiseMC : public SpriteEX {
public:
    /// The box that the pictures are fitted into.
    static constexpr double IMAGE_SIZE = 108;

    AppraiseMC();
    ~AppraiseMC() override;

    void setData(std::shared_ptr<OBJECT_ITEM> item);
    const std::shared_ptr<OBJECT_ITEM>& getData() const { return _mydata; }
    /// The appraiser's remark on the object.
    std::string getHyoukaString() const;
    /// Of the treasure that the object is or imitates.
    int categoly() const;
    void _remove() override;

    /// Null after _remove.
    rt::MovieClip* clip() const { return clip_; }

private:
    rt::MovieClip* clip_;
    MiniItemContainer* images_;
    std::unique_ptr<LinkedTextFieldIcon> cost_;
    std::unique_ptr<LinkedTextFieldIcon> appraise_;
    std::shared_ptr<OBJECT_ITEM> _mydata;
};
