#pragma once

#include <functional>

#include "platform/core/component.h"

namespace cw {

// A horizontal slider; pressing or dragging sets the value from the pointer's position on it.
class Slider : public Behaviour {
    CW_COMPONENT(Slider, Behaviour)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;  // not reflected: code subscribes, scenes cannot

    // Clamps (and rounds for whole numbers), then tells the listener when it changed.
    void SetValue(float v);
    float normalizedValue() const;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
};

}  // namespace cw
