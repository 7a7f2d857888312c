#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class MatomoTracker;
class Settings;

// The analytics service: custom events, each a name and a map of string parameters. Events are
// kept in the order sent; once StartSending has found a collector, each one is also queued for
// it and sent by Pump().
class Analytics {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    // Settings that name the collector; with no address set nothing is queued or sent.
    static constexpr const char* kUrlSetting = "analytics_url";
    static constexpr const char* kSiteIdSetting = "analytics_site_id";
    static constexpr const char* kDefaultSiteId = "1";
    // For a collector that takes only authenticated sends; empty: none. Never logged.
    static constexpr const char* kTokenSetting = "analytics_token";
    // The queue's file inside the save directory.
    static constexpr const char* kQueueFileName = "analytics-queue.sqlite";

    Analytics();
    ~Analytics();

    void CustomEvent(const std::string& name, std::map<std::string, std::string> parameters);
    const std::vector<Event>& sent() const { return sent_; }

    // Reads the collector settings and, when they name one, sends from now on through a queue
    // kept at `queuePath` (empty: in memory). A bad address or site id ends in one log line and
    // nothing is sent. Events sent before this call are not queued. Hits name the application
    // as `product`, with the build's version and platform: "Product/0.1.0 (Linux)".
    void StartSending(const Settings& settings, const std::string& queuePath,
                      const std::string& deviceId, const std::string& product);
    // Starts the next bulk send when one is due; call once a frame. Never waits.
    void Pump();
    // On the way out: keeps sending for at most `maxSeconds` of real time while hits are queued
    // and the collector takes them, so the last moments of a run need not wait for the next.
    void FlushBeforeExit(double maxSeconds);

    // The collector's sender; null while nothing is sent.
    MatomoTracker* tracker() { return tracker_.get(); }

    // The caller's context's service.
    static Analytics& Shared();

private:
    std::vector<Event> sent_;
    std::unique_ptr<MatomoTracker> tracker_;
};

}  // namespace cw
