#pragma once

#include <string>

class CatalogShousaiLayout;
class ChapterMission;
class ItemData;
class OrderProperty;
class PopManager;
class SPItemData;

/// A popup that the shell opens without knowing its class. `Args` are what its opener hands to the popup's setup;
/// the folder that builds the popup registers its class for the kind (shell/Registry.h).
template <class... Args>
struct PopupKind {
    const char* name;
};

/// The popups that the scenes' PopManager and the scene base open.
namespace popups {

inline constexpr PopupKind<> DOUGA_NOTIFY{"DougaNotifyPop"};
inline constexpr PopupKind<const std::string&> SHARE{"Share"};
inline constexpr PopupKind<PopManager&> POSTPONEMENT{"Postponement"};
inline constexpr PopupKind<PopManager&> DOUGA{"DougaPop"};
inline constexpr PopupKind<PopManager&, const ItemData&, CatalogShousaiLayout&> CHEAT{"Cheat"};
inline constexpr PopupKind<PopManager&, int> CATALOG_VIEWER{"CatalogViewer"};
inline constexpr PopupKind<PopManager&> STORAGE{"MyStorage"};
inline constexpr PopupKind<> ORDER_LIST{"OrderList"};
inline constexpr PopupKind<> CONFIG{"Config"};
inline constexpr PopupKind<int> HELP{"Help"};
inline constexpr PopupKind<const SPItemData&> NOTICE{"Notice"};
inline constexpr PopupKind<const ChapterMission&> LETTER{"LetterPop"};
inline constexpr PopupKind<PopManager&, int> AREA_UNLOCK{"AreaUnlock"};
inline constexpr PopupKind<const ItemData&> FIND_TARGET{"NoticeFindTarget"};
inline constexpr PopupKind<const ItemData&> FIND_TRESURE{"FindTresure"};
inline constexpr PopupKind<const OrderProperty&> COMPLETE_ORDER{"CompleteOrder"};
inline constexpr PopupKind<const OrderProperty&> NOTIFY_ORDER{"NotifyOrder"};
inline constexpr PopupKind<> QUICK_RETRY{"QuickRetryMenu"};
inline constexpr PopupKind<> CAUTION{"Caution"};
inline constexpr PopupKind<> ANOTHER_END{"NoticeAnother"};

/// These four also implement what the scene base asks of them: IFTutorial, IFStoryPlayer and IFStoryConnector.
inline constexpr PopupKind<> TUTORIAL{"Tutorial"};
/// Chapter, type.
inline constexpr PopupKind<int, int> STORY_PLAYER{"StoryPlayer"};
/// The line.
inline constexpr PopupKind<const std::string&> STORY_CONNECTOR{"StoryConnector"};
/// Ending 1 or 2.
inline constexpr PopupKind<int> ENDING{"EndingResult"};

}  // namespace popups
