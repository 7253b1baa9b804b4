/*
 * Fills one catalogue page from two sources: the bound treasure's fixed data and the archives'
 * record of what the player has found. A treasure must be bound by setup before reload draws
 * anything, and reload has to run again to show a changed record. Which of the two views is
 * visible is a separate switch that neither of them touches.
 */
#include "media/CatalogShousaiLayout.h"

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "shell/Main.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"

namespace {

constexpr int TRUE_HINT_FRAME = 1;
constexpr int PROVISIONAL_HINT_FRAME = 2;

}  // namespace

CatalogShousaiLayout::CatalogShousaiLayout()
    : ClipEX("CatalogShousaiLayout"),
      thumbnail_(child<BitmapContainer>("thumbnail")),
      signatureContainer_(child<BitmapContainer>("jokenMC.sign_mc.signatureContainer")),
      price_(child<rt::DisplayObject>("price_mc.moneyICON"), child<rt::TextField>("price_mc.price_txt")) {
    for (BitmapContainer* holder : {&thumbnail_, &signatureContainer_}) {
        holder->autoAlignX = BitmapContainer::AlignX::Center;
        holder->autoAlignY = BitmapContainer::AlignY::Center;
    }
    viewJoken();
}

void CatalogShousaiLayout::setup(const ItemData& item) {
    // Only the address is kept, so the item must outlive the binding. Until reload runs, the rest
    // of the page still shows the former treasure.
    data_ = &item;
    setText("page_txt", std::to_string(item.numbering) + "/" + std::to_string(item.page_num));
}

void CatalogShousaiLayout::reload() {
    if (!data_) return;
    const bool found = manager->archives->getFoundTresureFlg(data_->index) > 0;
    const unsigned hintBits = manager->archives->getCatalogJoukenStatus(data_->index);
    const auto revealed = [hintBits](int hint) { return (hintBits & Pro::BIT_MASK[hint]) != 0; };

    setText("name_txt", data_->trueName);
    setText("furigana_txt", data_->furigana);
    setText("shousaiMC.flavor_txt", data_->flavor);
    // Both are needed: a treasure that has a signature, and the bit of the hint that unlocks it.
    // With signatureHintNo 2, hintBits must contain BIT_MASK[2].
    drawSignature(data_->isExistSignature && revealed(data_->signatureHintNo));
    for (int hint = 1; hint <= ItemData::HINT_SLOTS; ++hint) drawHint(hint, revealed(hint));
    thumbnail_.setBitmapData(main->bitmapDataMaster->getItemThumbnail(data_->imageNo, !found));
    price_.setText(found ? MyUtil::numberFormat(data_->hyoukagaku) : "????");
}

int CatalogShousaiLayout::getDataIndex() const {
    return data_ ? data_->index : 0;
}

void CatalogShousaiLayout::_remove() {
    // With nothing bound, a later reload returns at once instead of drawing into the destroyed
    // holders.
    data_ = nullptr;
    thumbnail_.destroy();
    signatureContainer_.destroy();
    price_.destroy();
    ClipEX::_remove();
}

void CatalogShousaiLayout::showView(bool shousai) {
    viewShousai_ = shousai;
    jokenMC().setVisible(!shousai);
    child("shousaiMC").setVisible(shousai);
}

void CatalogShousaiLayout::drawHint(int number, bool revealed) {
    const bool exists = data_->existHint(number);
    // A slot without a hint is blanked, because the page may have shown another treasure before.
    joken_txt(number).setText(exists ? (revealed ? data_->hints : data_->subHints)[number] : "");
    rt::MovieClip& icon = jokenMC().child("hint_icon" + std::to_string(number));
    icon.setVisible(exists);
    icon.gotoAndStop(revealed ? TRUE_HINT_FRAME : PROVISIONAL_HINT_FRAME);
}

void CatalogShousaiLayout::drawSignature(bool revealed) {
    jokenMC().child("sign_mc").setVisible(revealed);
    if (revealed) signatureContainer_.setBitmapData(main->bitmapDataMaster->getSignature(data_->index));
}
