#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

using Picture = std::shared_ptr<rt::BitmapData>;
/// An animation as still pictures. Index 1 is the first frame; slot 0 stays empty.
using PictureFrames = std::vector<Picture>;
/// One picture for each side of an object: slot 1 is the front and slot 2 the rear; slot 0 stays empty.
using PictureSides = std::array<Picture, 3>;
