#pragma once

#include <string>
#include <vector>

#include "engine/controls/ControlEvent.h"
#include "engine/controls/Selectable.h"

namespace mw {

class Text;

// A choice of one option from a list. A click opens the list over everything else on the
// canvas, below the control (above it when there is no room below), scrolling when it is
// long; a click on an option chooses it and closes the list, a press anywhere else just
// closes it. The list's objects are named after the control: "<name> List" with rows
// "Item 0", "Item 1", ... and the blocker behind it "<name> Blocker".
class Dropdown : public Selectable, public PointerClickHandler {
public:
    ControlEvent<int> onValueChanged;
    WeakRef<Text> captionText;
    float itemHeight = 88.0f;
    int maxVisibleItems = 5;

    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    void ClearOptions();
    // The chosen index (-1 when there are no options).
    int Value() const { return value_; }
    // Clamped to the options; with notify, onValueChanged runs when it changes.
    void SetValue(int index, bool notify = true);
    const std::string& ValueText() const;

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCaption();
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = -1;
    WeakRef<GameObject> list_;
    WeakRef<GameObject> blocker_;
};

}  // namespace mw
