#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/ControlEvent.h"
#include "engine/controls/Selectable.h"
#include "engine/controls/TextEditModel.h"
#include "engine/input/TextReceiver.h"

namespace mw {

class UIImage;
class Text;

// A single-line text entry. A press focuses it and puts the caret under the pointer, a drag
// selects; typed text, Backspace, Delete, the arrows, Home and End edit it; Return submits
// and Escape leaves it; Tab moves to the next field. Password fields show one mask character per
// character. Text longer than the field scrolls sideways to keep the caret in view.
class TextField : public Selectable,
                  public TextReceiver,
                  public BeginDragHandler,
                  public DragHandler {
public:
    ControlEvent<const std::string&> onValueChanged;
    ControlEvent<const std::string&> onEndEdit;  // the focus left it
    ControlEvent<const std::string&> onSubmit;   // Return

    WeakRef<GameObject> textArea;  // the clipped area the text scrolls in
    WeakRef<Text> textComponent;
    WeakRef<Text> placeholder;
    WeakRef<UIImage> caret;
    WeakRef<UIImage> selection;
    float caretBlinkPeriod = 1.0f;  // seconds for one on-off cycle
    Color caretColor = Color::White();

    std::string GetText() const { return model_.Text(); }
    // Replaces the text (filtered and cut to the limit); with notify, onValueChanged runs.
    void SetText(std::string_view text, bool notify = false);
    void SetCharacterLimit(int limit);
    int CharacterLimit() const { return model_.CharacterLimit(); }
    void SetContentType(TextContentType type);
    TextContentType ContentType() const { return model_.ContentType(); }
    const TextEditModel& Model() const { return model_; }
    // What the field shows now (masked for passwords).
    std::string DisplayedText() const { return model_.DisplayText(); }

    bool IsFocused() const;
    void Focus();
    void Blur();
    // Tab: the next usable field on the same canvas (round to the first), its text selected.
    void FocusNext();

    // Caret x (canvas units from the text's left edge) before each character and after the
    // last, for the current display text.
    const std::vector<float>& CaretPositions();

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnTextInput(std::string_view text) override;
    void OnKeyDown(KeyCode key) override;
    void OnFocusGained() override;
    void OnFocusLost() override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Edited(bool changed);
    int IndexAt(Vec2 screenPoint);
    void Measure();
    void Refresh();
    float TextScale() const;

    TextEditModel model_;
    std::vector<float> positions_;
    std::string measured_;  // display text the positions belong to
    float measuredEm_ = -1.0f;
    float scroll_ = 0.0f;  // how far the text is moved left
    double blinkStart_ = 0.0;
    bool focused_ = false;
};

}  // namespace mw
