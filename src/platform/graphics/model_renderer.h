#pragma once

#include "platform/core/component.h"

namespace cw {

// Draws the mesh of one node of a glTF model at its object's pose: its materials, textures and
// vertex colours. Scene objects built from a model's nodes get one each (docs/scene-format.md).
class ModelRenderer : public Behaviour {
    CW_COMPONENT(ModelRenderer, Behaviour)
public:
    Asset model;       // the .glb below data/
    std::string node;  // path of names from the model's root, "TowerCrane/Slewing/Trolley"
    bool castShadows = true;
    // As MeshRenderer's: a grey picture across the ground plane every `detailTile` metres.
    Asset detail;
    float detailTile = 4;
};

}  // namespace cw
