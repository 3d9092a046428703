#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class QLFlexContainer;

// Fits the settings panel to the window below the race screen's top bar: its two columns side
// by side where they both fit at a readable width, one above the other otherwise (phone
// portrait), and the panel as tall as its content. The columns and rows inside are flex
// containers; this only picks their direction and the panel's size.
class SettingsLayout : public Component, public LayoutController {
public:
    static constexpr float kTopBar = 112.0f;
    static constexpr float kMargin = 48.0f;
    static constexpr float kHeader = 96.0f;
    static constexpr float kPadding = 32.0f;
    static constexpr float kColumnGap = 32.0f;
    static constexpr float kColumnMin = 600.0f;
    static constexpr float kColumnMax = 760.0f;

    // The flex container holding the two columns, and the columns.
    WeakRef<QLFlexContainer> body;
    std::array<WeakRef<QLFlexContainer>, 2> columns;

    bool TwoColumns() const { return twoColumns_; }
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void OnEnable() override;

private:
    void Request();
    void Fit();

    bool due_ = true;
    bool placing_ = false;  // its own writes are not news
    bool twoColumns_ = false;
};

}  // namespace mw
