#pragma once

#include <string>
#include <vector>

#include "glb_writer.h"

// Ground and surface pictures, each seamless when repeated (noise on a lattice that wraps at the
// picture's edge). Colours are display (sRGB) values.
namespace models::surfaces {

struct Named {
    std::string name;  // file name without ".png"
    Texture texture;
};

// asphalt, gravel, dirt, concrete, grass, caution_stripes, road_markings and detail (grey grain
// in red, broad patches in green, both averaging to mid grey: the renderer's detail layer).
std::vector<Named> All();

Texture Grass();

// Noise in [0, 1] at (x, y) of a picture `size` across, repeating every `size` pixels: octaves
// from `cells` lattice cells across the picture, each twice as fine and half as strong.
float TileableNoise(int x, int y, int size, int cells, int octaves, unsigned seed);

}  // namespace models::surfaces
