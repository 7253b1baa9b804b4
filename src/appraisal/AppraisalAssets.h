#pragma once

namespace rt {
class AssetLibrary;
}

/// Registers the item views that the desk clips place by class name.
void registerAppraisalAssets(rt::AssetLibrary& assets);
