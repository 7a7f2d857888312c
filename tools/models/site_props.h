#pragma once

#include "glb_writer.h"

// The props a site is dressed with, one document each with its own root node standing on
// y = 0 at its origin and its occlusion baked on its own (so props laid side by side in one
// file never shade each other). Most are a single painted primitive whose vertex colours carry
// the hues, so every copy of a prop in a level is one instanced draw.
namespace models::props {

// Roads and their edges (props_roads.cpp).
Document Cone();
Document Barrier();
Document FencePanel();    // 3.5 m of mesh fence on its feet, along X
Document Kerb();          // 10 m of concrete kerb stones along Z
Document RoadStraight();  // 10 m of asphalt along Z, 7 m wide, with its markings
Document RoadPad();       // 10 m square of plain asphalt for bends, bays and pads

// Cabins and site equipment (props_cabins.cpp).
Document SiteOffice();
Document PortableToilet();
Document Skip();
Document FloodlightTower();

// Stock laid out on the ground (props_stock.cpp).
Document PalletStack();
Document PipeStack();
Document RebarBundle();
Document SandPile();
Document GravelPile();
Document Trestle();  // timber boards on two steel trestles, 1.6 m square, 1.4 m high
Document BlockStack();

}  // namespace models::props
