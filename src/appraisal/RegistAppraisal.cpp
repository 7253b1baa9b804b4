#include "appraisal/RegistAppraisal.h"

#include "appraisal/AppraisalAssets.h"
#include "appraisal/AppraiseScene.h"
#include "appraisal/CatalogViewer.h"
#include "appraisal/Cheat.h"
#include "appraisal/FindTresure.h"
#include "appraisal/ResearchScene.h"
#include "platform/Runtime.h"
#include "shell/Registry.h"

void registAppraisal() {
    // The desk clips place the item views by class name, in the runtime that is about to launch the game.
    registerAppraisalAssets(rt::runtime().assets());
    Registry::registScene(sceneClass<AppraiseScene>);
    Registry::registScene(sceneClass<ResearchScene>);
    Registry::registPop<Cheat>(popups::CHEAT);
    Registry::registPop<CatalogViewer>(popups::CATALOG_VIEWER);
    Registry::registPop<FindTresure>(popups::FIND_TRESURE);
}
