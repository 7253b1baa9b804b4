#pragma once

namespace rt {
class AssetLibrary;
}

/// Registers the presentation classes that clips may place, and the painters of the pictures that have no file yet.
void registerMediaAssets(rt::AssetLibrary& assets);
