#pragma once

#include "media/LinkedTextFieldIcon.h"
#include "shell/ClipEX.h"

class BitmapContainer;
class ItemData;

/// One treasure's page of the catalogue, which shows either its conditions or its description.
/// Clips place it as `"clip": "CatalogShousaiLayout"`.
class CatalogShousaiLayout : public ClipEX {
public:
    CatalogShousaiLayout();

    /// Binds a treasure and writes its page number; reload draws the rest.
    void setup(const ItemData& item);
    /// Shows as much of the treasure as the player has found out.
    void reload();

    void viewJoken() { showView(false); }
    void viewShousai() { showView(true); }
    bool isViewShousai() const { return viewShousai_; }

    /// Null, and 0, while no treasure is bound.
    const ItemData* getData() const { return data_; }
    int getDataIndex() const;

    /// The conditions view, and the text of its condition 1..3.
    rt::MovieClip& jokenMC() { return child("jokenMC"); }
    rt::TextField& joken_txt(int number) {
        return jokenMC().child<rt::TextField>("joken_txt" + std::to_string(number));
    }

    void _remove() override;

private:
    void showView(bool shousai);
    void setText(std::string_view field, std::string_view text) { child<rt::TextField>(field).setText(text); }
    void drawHint(int number, bool revealed);
    void drawSignature(bool revealed);

    BitmapContainer& thumbnail_;
    BitmapContainer& signatureContainer_;
    LinkedTextFieldIcon price_;
    const ItemData* data_ = nullptr;
    bool viewShousai_ = false;
};
