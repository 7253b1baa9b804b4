/*
 * Ties the popup classes to their identifiers in the shell's Registry, and the one class that
 * clips place by name to the asset library. It creates no popup itself and only records which
 * class belongs to which identifier.
 */
#include "story/RegistStory.h"

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Registry.h"
#include "story/AreaUnlock.h"
#include "story/Caution.h"
#include "story/CompleteOrder.h"
#include "story/Config.h"
#include "story/EndingResult.h"
#include "story/Help.h"
#include "story/Letter.h"
#include "story/LetterPop.h"
#include "story/MyStorage.h"
#include "story/Notice.h"
#include "story/NoticeAnother.h"
#include "story/NoticeFindTarget.h"
#include "story/NotifyOrder.h"
#include "story/OrderList.h"
#include "story/Postponement.h"
#include "story/QuickRetryMenu.h"
#include "story/StoryConnector.h"
#include "story/StoryPlayer.h"
#include "story/Tutorial.h"

void registStory() {
    // The parts that the story clips and popups place by class.
    rt::runtime().assets().registerClass<Letter>("Letter");
    // The class is the template argument and the identifier the value, so a new popup needs its
    // header above as well as a line here. RestartCheck, RetryMenu and SaleFlyer are Base_pop
    // classes too, but this function does not register them.
    Registry::registPop<Postponement>(popups::POSTPONEMENT);
    Registry::registPop<MyStorage>(popups::STORAGE);
    Registry::registPop<OrderList>(popups::ORDER_LIST);
    Registry::registPop<Config>(popups::CONFIG);
    Registry::registPop<Help>(popups::HELP);
    Registry::registPop<Notice>(popups::NOTICE);
    Registry::registPop<LetterPop>(popups::LETTER);
    Registry::registPop<AreaUnlock>(popups::AREA_UNLOCK);
    Registry::registPop<NoticeFindTarget>(popups::FIND_TARGET);
    Registry::registPop<CompleteOrder>(popups::COMPLETE_ORDER);
    Registry::registPop<NotifyOrder>(popups::NOTIFY_ORDER);
    Registry::registPop<QuickRetryMenu>(popups::QUICK_RETRY);
    Registry::registPop<Caution>(popups::CAUTION);
    Registry::registPop<NoticeAnother>(popups::ANOTHER_END);
    Registry::registPop<Tutorial>(popups::TUTORIAL);
    Registry::registPop<StoryPlayer>(popups::STORY_PLAYER);
    Registry::registPop<StoryConnector>(popups::STORY_CONNECTOR);
    Registry::registPop<EndingResult>(popups::ENDING);
}
