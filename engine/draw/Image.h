#pragma once

#include "engine/draw/UIImage.h"

namespace mw {

// The interface image under its short name. Prefer UIImage: the image loader's decoded
// mw::Image (engine/render/ImageLoader.h) has this name too, so a file that needs both must
// use UIImage.
using Image = UIImage;

}  // namespace mw
