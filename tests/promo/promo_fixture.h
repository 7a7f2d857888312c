#pragma once

#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/context.h"
#include "platform/services/device.h"
#include "platform/services/http_client.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "support/scene_fixture.h"

// A promotion server on a free loopback port whose answers a test sets path by path, and a
// world whose promo host is that server.
class PromoServer {
public:
    PromoServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            int status = 404;
            int delayMs = 0;
            {
                std::lock_guard lock(mutex_);
                ++hits_[req.path];
                delayMs = delays_[req.path];
                auto it = routes_.find(req.path);
                if (it != routes_.end()) {
                    body = it->second;
                    status = 200;
                }
            }
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/octet-stream");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~PromoServer() {
        server_.stop();
        thread_.join();
    }

    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(body);
    }
    void Delay(const std::string& path, int ms) {
        std::lock_guard lock(mutex_);
        delays_[path] = ms;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A PNG of one colour.
    static std::string Png(int width, int height) {
        std::string png;
        std::string pixels(static_cast<std::size_t>(width * height * 3), '\x80');
        stbi_write_png_to_func(
            [](void* to, void* data, int size) {
                static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                                      static_cast<std::size_t>(size));
            },
            &png, width, height, 3, pixels.data(), width * 3);
        return png;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, int> delays_;
};

struct PromoFixture {
    PromoServer server;
    SceneFixture f;
    std::vector<std::string> opened;

    PromoFixture() {
        cw::Context::Scope scope(f.world.context());
        cw::Settings::Current().Set("promo_host", server.Url(""));
        cw::Device::SetIdentifier("com.cranework.game");
        cw::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // Runs frames in real time until `done` holds; bounded so a hang fails the test.
    template <class Pred>
    bool runUntil(Pred done, double maxSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(maxSeconds * 1000));
        while (!done() && std::chrono::steady_clock::now() < end) frame();
        return done();
    }
    // Runs frames until no request has been in flight for a few frames in a row, so routines
    // that start new requests when one ends are followed to the end; bounded.
    void settle() {
        auto& http = f.world.context().Get<cw::HttpClient>();
        int idle = 0;
        runUntil([&] {
            idle = http.busy() ? 0 : idle + 1;
            return idle >= 5;
        });
    }
    void frame() {
        f.world.context().Get<cw::HttpClient>().Pump();
        f.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// "<games>" with a count and games whose links are other apps, named "Game<id>".
inline std::string FeedOf(int count, std::initializer_list<int> ids, const std::string& thumbs) {
    std::string xml = "<games><count id=\"" + std::to_string(count) + "\"/>";
    for (int id : ids) {
        const std::string n = std::to_string(id);
        xml += "<game id=\"" + n + "\"><promoText>Game" + n + "</promoText><thumbURL>" + thumbs +
               "/t" + n + ".png</thumbURL><Link>https://play.google.com/store/apps/details?id=" +
               "com.maker.game" + n + "</Link></game>";
    }
    return xml + "</games>";
}
