/*
 * Carries one change of the game state as an event: the type says what changed, and id and message
 * hold the details. Listeners are matched by the type's text, so each constant needs a text of its
 * own.
 */
#pragma once

#include <string>

#include "platform/event/Event.h"

/// A change of the game state. All are dispatched on the StatusManager.
class GameEvent : public rt::Event {
public:
    // The texts often differ from the constants' names, as UPDATE_WALLET is "money", so senders
    // and listeners should use the constants.
    static constexpr const char* UPDATE_INVENTORY = "inventory";
    static constexpr const char* UPDATE_ORDER = "order";
    static constexpr const char* UPDATE_APPRAISED = "appraise";
    static constexpr const char* UPDATE_GEMS = "gem";
    static constexpr const char* UPDATE_WALLET = "money";
    static constexpr const char* UPDATE_POSTPONE_ZAN_DAYS = "days";
    static constexpr const char* UPDATE_TIME = "time";
    static constexpr const char* GET_SP_ITEM = "spget";
    static constexpr const char* COMPLETE_VIDEO = "complete_video";  ///< id: 1 rewarded, −1 not
    static constexpr const char* UPDATE_HINT_FLGS = "cheat";         ///< id: the treasure's category
    static constexpr const char* FIND_CHAPTER_ITEM = "find_chapter_item";
    static constexpr const char* NOTICE_CHAPTER_ITEM = "notice_chapter_item";  ///< id: the catalogue number
    static constexpr const char* FIND_NEW_TRESURE = "find_new_tresure";        ///< id: the catalogue number
    static constexpr const char* CHANGE_CHAPTER = "chapter";
    static constexpr const char* UPDATE_COUPON = "coupon";
    static constexpr const char* CLOSE_UNLOCK_MAP_POP = "map";
    static constexpr const char* UPDATE_CM_STATUS = "cm_status";
    static constexpr const char* UPDATE_AD_COOL_SEC = "cm_cool_sec";

    // Takes no text, so a sender that has one sets message before it dispatches the event.
    explicit GameEvent(std::string_view type, int eventId = 0) : Event(type), id(eventId) {}

    // Its meaning depends on the type, and it is 0 when the sender gives none.
    int id;
    std::string message;
};
