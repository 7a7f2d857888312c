#pragma once

#include "route_module.h"

namespace devserver {

// The promotion feeds and their thumbnails:
//   GET /Int_Velk_Google.xml, /Int_Velk_Apple.xml   three promoted games, store links per platform
//   GET /promo/thumbs/game1.png .. game3.png        256x256 pictures, one colour each
//   GET /promo/thumbs/not-an-image.png              text under a picture's name
void AddPromoRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
