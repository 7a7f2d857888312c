#pragma once

#include <string>

#include "platform/core/component.h"

// A zone that hides the first child of an object with a given name while that object is inside.
class LoadingObjects : public cw::Behaviour {
    CW_COMPONENT(LoadingObjects, cw::Behaviour)
public:
    std::string objectName;

    void OnTriggerEnter(cw::Collider& other) override;
    void OnTriggerExit(cw::Collider& other) override;
};
