#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace mw {

struct Sprite;

// The grass under the scrolling kennels: square tiles as high as the yard, as many as cover
// the window and a tile either side, moved along as the row scrolls. The grass is drawn once
// over the window, not as one picture as long as the whole row (which is scaled again
// whenever the row is, and drawn far past the window).
class YardGrass : public Component {
public:
    int TileCount() const;

protected:
    void LateUpdate() override;

private:
    // The yard's picture without its soft edges.
    std::shared_ptr<const Sprite> Tile();

    std::shared_ptr<const Sprite> tile_;
    float from_ = -1.0f;
    float width_ = -1.0f;
    float height_ = -1.0f;
};

}  // namespace mw
