/*
 * Plays the end of a day one call at a time. Each call first serves a popup that is still open and
 * returns; with none open, end_step moves from 0 to 21 and then to 22, where nothing more is
 * started.
 */
#include "town/DayEndFlow.h"

#include <utility>

#include "appraisal/AppraiseScene.h"
#include "media/SoundMaster.h"
#include "shell/BasicScene.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/DailyData.h"
#include "state/ItemInventory.h"
#include "story/DayEnd.h"
#include "story/DayEndCheck.h"

void DayEndFlow::step(BasicScene& scene, DailyData& daily, const std::function<void(const std::string&)>& say) {
    if (dayResult_pop) {
        dayResult_pop->play_loop();
        if (dayResult_pop->isStart) return;
    }
    if (endcheck_pop) {
        endcheck_pop->play_loop();
        if (endcheck_pop->isStart) return;
        // Taking isEnd back to false makes the answer count once.
        if (std::exchange(endcheck_pop->isEnd, false)) {
            daily.isDayEndCheck = false;
            if (endcheck_pop->toAppraiseSceneFlg == 1) {
                SoundMaster::playSE(SoundMaster::SE_SCENECHANGE);
                Main::getInstance()->sceneController->toScene(sceneClass<AppraiseScene>);
                return;
            }
            end_step = STEP_LEDGER;
        }
    }
    if (end_step == 0) {
        // end_step stays 0 while the question is open; its answer moves it on.
        if (daily.inventory->length() > 0 && daily.isDayEndCheck) {
            scene.callPop(scene.ensurePop(endcheck_pop));
            return;
        }
        end_step = STEP_LEDGER;
        say(daily.nokoriDays() > 1 ? "いい時間だな･･･帰るか･･･" : "約束の時間だな･･･");
        // Leaving here lets the caller show the line before a later call opens the ledger.
        return;
    }
    if (end_step == STEP_LEDGER) {
        scene.ensurePop(dayResult_pop).setup(*scene.pm);
        scene.callPop(*dayResult_pop);
        end_step = STEP_DONE;
    }
}
