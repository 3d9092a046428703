#pragma once

#include "engine/controls/ControlEvent.h"
#include "engine/controls/Selectable.h"
#include "engine/controls/SliderModel.h"

namespace mw {

// A horizontal slider: pressing on it jumps the value to the pointer, dragging follows it.
// The fill's right edge and the handle's centre sit at the value's place along the track.
class Slider : public Selectable, public BeginDragHandler, public DragHandler {
public:
    ControlEvent<float> onValueChanged;
    WeakRef<GameObject> track;   // the length the value maps onto (default: the slider itself)
    WeakRef<GameObject> fill;    // stretched from the left to the value
    WeakRef<GameObject> handle;  // centred on the value

    float Value() const { return model_.Value(); }
    float NormalizedValue() const { return model_.Normalized(); }
    float MinValue() const { return model_.Min(); }
    float MaxValue() const { return model_.Max(); }
    // With notify, onValueChanged runs when the value changes.
    void SetValue(float value, bool notify = true);
    void SetNormalizedValue(float t, bool notify = true);
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void Start() override;

private:
    void FollowPointer(const PointerEventData& data);
    void Changed(bool changed, bool notify);
    void Place();

    SliderModel model_;
};

}  // namespace mw
