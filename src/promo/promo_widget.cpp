#include "promo/promo_widget.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/http_client.h"
#include "platform/services/pending_request.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "promo/promo_turn.h"

CW_REFLECT(PromoWidget, "PromoWidget") {
    r.field("countAds", &PromoWidget::countAds)
        .field("promoText", &PromoWidget::promoText)
        .field("thumbURL", &PromoWidget::thumbURL)
        .field("link", &PromoWidget::link)
        .field("crossPromoXMLUrlAndroid", &PromoWidget::crossPromoXMLUrlAndroid)
        .field("crossPromoXMLUrlIOS", &PromoWidget::crossPromoXMLUrlIOS)
        .field("crossPromoXMLUrlWeb", &PromoWidget::crossPromoXMLUrlWeb);
    r.op("setThumb", &PromoWidget::setThumb);
}

namespace {

bool IsAbsolute(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

void PromoWidget::Start() { Fetch(); }

std::string PromoWidget::FeedAddress() const {
    const std::string platform = cw::Device::Platform();
    const std::string& file = platform == "Android" ? crossPromoXMLUrlAndroid
                              : platform == "iOS"   ? crossPromoXMLUrlIOS
                                                    : crossPromoXMLUrlWeb;
    if (IsAbsolute(file)) return file;
    std::string host = cw::Settings::Current().Get(kHostSetting);
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/" + file;
}

double PromoWidget::pickGame() const {
    return PromoTurn::Of(gameObject()->world().context(), typeInfo().name);
}

cw::CanvasGroup* PromoWidget::group() const {
    return gameObject()->GetComponent<cw::CanvasGroup>();
}

void PromoWidget::SetVisible(bool visible) {
    if (cw::CanvasGroup* g = group()) g->alpha = visible ? 1.0f : 0.0f;
}

void PromoWidget::Fetch(bool becauseThisApp) {
    if (!becauseThisApp) thisAppRefetches_ = 0;
    StartCoroutine(FetchRoutine(becauseThisApp));
}

cw::Routine PromoWidget::FetchRoutine(bool /*becauseThisApp*/) {
    BeforeFetch();
    const std::string url = FeedAddress();
    cw::HttpOptions options;
    options.timeoutSeconds = kFeedTimeoutSeconds;
    options.maxBytes = promo::kMaxFeedBytes;

    cw::HttpClient& http = gameObject()->world().context().Get<cw::HttpClient>();
    auto answer = std::make_shared<std::optional<cw::HttpResult>>();
    cw::PendingRequest pending(
        http, http.Get(url.empty() ? std::string("promo host not set") : url, options,
                       [answer](const cw::HttpResult& r) { *answer = r; }));
    // A plain pointer in the predicate: g++ 12 may destroy a co_await temporary twice.
    co_await cw::until([got = answer.get()] { return got->has_value(); });
    pending.answered();

    const cw::HttpResult& result = **answer;
    if (!result.ok) {
        cw::Log::Write(
            std::string(errorPrefix()) +
            (url.empty() ? std::string("no ") + kHostSetting + " is set" : result.error));
        co_return;
    }
    double& turn = PromoTurn::Of(gameObject()->world().context(), typeInfo().name);
    Apply(promo::ReadFeed(result.body, countAds, turn, cw::Device::Identifier()));
}

void PromoWidget::Apply(const promo::FeedPick& pick) {
    countAds = pick.countAds;
    for (std::size_t i = 0; i < pick.matches.size(); ++i) {
        promoText = pick.matches[i].promoText;
        thumbURL = pick.matches[i].thumbURL;
        link = pick.matches[i].link;
        const bool thisApp = pick.lastIsThisApp && i + 1 == pick.matches.size();
        if (!thisApp) {
            thisAppRefetches_ = 0;
            OnPicked();
            continue;
        }
        cw::Log::Write(matchText());
        // A feed that names this app in every turn would otherwise be fetched for ever.
        if (thisAppRefetches_ >= std::max(countAds, 0)) {
            cw::Log::Write(std::string(errorPrefix()) + "every game of the rotation is this app; " +
                           "no more fetches until the next visit");
            return;
        }
        ++thisAppRefetches_;
        Fetch(true);
        return;
    }
    if (!pick.error.empty()) {
        cw::Log::Write(std::string(errorPrefix()) + pick.error);
        return;
    }
    // Well-formed but empty (or a different document altogether): the widget stays invisible,
    // and the log says why.
    if (pick.games == 0) cw::Log::Write(std::string(errorPrefix()) + kNoGamesText);
    OnFeedProcessed();
}

void PromoWidget::OnPicked() { setThumb(); }
