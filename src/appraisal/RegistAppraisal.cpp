#include "appraisal/RegistAppraisal.h"

#include "appraisal/AppraiseScene.h"
#include "appraisal/CatalogViewer.h"
#include "appraisal/Cheat.h"
#include "appraisal/FindTresure.h"
#include "appraisal/ResearchScene.h"
#include "shell/Registry.h"

void registAppraisal() {
    Registry::registScene(sceneClass<AppraiseScene>);
    Registry::registScene(sceneClass<ResearchScene>);
    Registry::registPop<Cheat>(popups::CHEAT);
    Registry::registPop<CatalogViewer>(popups::CATALOG_VIEWER);
    Registry::registPop<FindTresure>(popups::FIND_TRESURE);
}
