#include "promo_routes.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image_write.h>  // implemented once, beside the ad creatives

namespace devserver {
namespace {

struct PromotedGame {
    const char* name;
    const char* package;
    std::array<unsigned char, 3> colour;
};

constexpr PromotedGame kGames[] = {
    {"Harbour Haulers", "com.cranework.harbour", {232, 140, 30}},
    {"Tunnel Diggers", "com.cranework.tunnels", {30, 170, 160}},
    {"Skyline Riggers", "com.cranework.skyline", {140, 70, 200}},
};

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A plain tile in the game's colour with a light frame and a diagonal band, so a screenshot
// shows which game's picture is up.
std::string Thumbnail(const std::array<unsigned char, 3>& colour) {
    constexpr int kSide = 256;
    std::vector<unsigned char> pixels(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 3)];
            const bool frame = x < 12 || y < 12 || x >= kSide - 12 || y >= kSide - 12;
            const bool band = std::abs(x - y) < 20;
            for (int c = 0; c < 3; ++c)
                p[c] = frame || band ? static_cast<unsigned char>(245) : colour[c];
        }
    std::string png;
    stbi_write_png_to_func(&Append, &png, kSide, kSide, 3, pixels.data(), kSide * 3);
    return png;
}

std::string Base(const httplib::Request& req) { return "http://" + req.get_header_value("Host"); }

std::string Feed(const std::string& base, bool apple) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n  <count id=\"3\"/>\n";
    int id = 1;
    for (const PromotedGame& game : kGames) {
        const std::string link =
            apple ? std::string("itms-apps://apps.apple.com/app/") + game.package
                  : std::string("https://play.google.com/store/apps/details?id=") + game.package;
        xml += "  <game id=\"" + std::to_string(id) + "\">\n    <promoText>" + game.name +
               "</promoText>\n    <thumbURL>" + base + "/promo/thumbs/game" + std::to_string(id) +
               ".png</thumbURL>\n    <Link>" + link + "</Link>\n  </game>\n";
        ++id;
    }
    return xml + "</games>\n";
}

}  // namespace

void AddPromoRoutes(httplib::Server& server, ServerState&) {
    server.Get("/Int_Velk_Google.xml", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Feed(Base(req), false), "application/xml");
    });
    server.Get("/Int_Velk_Apple.xml", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Feed(Base(req), true), "application/xml");
    });
    server.Get(R"(/promo/thumbs/game([1-3])\.png)",
               [](const httplib::Request& req, httplib::Response& res) {
                   const int index = std::stoi(req.matches[1]) - 1;
                   res.set_content(Thumbnail(kGames[index].colour), "image/png");
               });
    server.Get("/promo/thumbs/not-an-image.png",
               [](const httplib::Request&, httplib::Response& res) {
                   res.set_content("this is not a picture\n", "image/png");
               });
}

}  // namespace devserver
