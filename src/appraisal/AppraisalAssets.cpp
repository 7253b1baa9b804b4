/*
 * Ties the class names by which clips ask for the item views to the C++ classes of the same names.
 */
#include "appraisal/AppraisalAssets.h"

#include "appraisal/Analyzer.h"
#include "appraisal/ShouhinMC.h"
#include "appraisal/WeightMeter.h"
#include "platform/asset/AssetLibrary.h"

void registerAppraisalAssets(rt::AssetLibrary& assets) {
    assets.registerClass<ShouhinMC>("ShouhinMC");
    assets.registerClass<Analyzer>("Analyzer");
    assets.registerClass<WeightMeter>("WeightMeter");
}
