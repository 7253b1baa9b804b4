#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "parts/ExtendBasicScene.h"

class FukubukuroResult;
class Footer;
class Header;
class MiniItemContainer;
class OBJECT_ITEM;
class PLAYERTextLayer;

/// The garbage dump, where the keeper sells one lucky bag of four items a day for gems. Nothing here costs time.
class GomiScene : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "GomiScene";
    /// The bag must have room for the lucky bag's items.
    static constexpr int FUKUBUKURO_ITEMS = 4;

    GomiScene();

    void _start() override;
    void play_loop() override;
    void _delete() override;

    /// Where the lucky bag's items come from: the day's draw.
    std::function<std::vector<std::shared_ptr<OBJECT_ITEM>>()> fukubukuroList;

    bool beAbleToBuy = false;
    int status = 0;
    std::shared_ptr<FukubukuroResult> result;
    Header* header = nullptr;
    Footer* footer = nullptr;

protected:
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;

private:
    bool my_loop();
    void refresh();
    bool buy();
    void onGem() { reload_flg = 1; }
    void say(const std::string& text);
    void addFrameScripts();

    rt::MovieClip* animation = nullptr;
    rt::MovieClip* gomi = nullptr;
    rt::MovieClip* gomi2 = nullptr;
    rt::MovieClip* buy_dialog = nullptr;
    PLAYERTextLayer* textLayer = nullptr;
    /// item1, item2_1, item2_2, item3_1, item3_2, item4.
    std::vector<MiniItemContainer*> pictures_;
    int button_flg = 0;
    int reload_flg = 0;
    bool _result_standby = false;
};
