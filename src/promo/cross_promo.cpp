#include "promo/cross_promo.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/services/http_client.h"
#include "platform/services/open_url.h"
#include "platform/services/pending_request.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

CW_REFLECT(CrossPromo, "CrossPromo") {
    r.field("thisCanv", &CrossPromo::thisCanv)
        .field("txtTitle", &CrossPromo::txtTitle)
        .field("imgPromo512", &CrossPromo::imgPromo512)
        .field("network", &CrossPromo::network);
    r.op("goPromoGame", &CrossPromo::goPromoGame)
        .op("closePromoGame", &CrossPromo::closePromoGame)
        .op("showZentoAds", &CrossPromo::showZentoAds)
        .op("requestZentoAds", &CrossPromo::requestZentoAds);
}

void CrossPromo::BeforeFetch() {
    cw::Transform* parent = gameObject()->transform()->parent();
    thisCanv = parent ? parent->gameObject()->GetComponent<cw::Canvas>() : nullptr;
    cw::World& world = gameObject()->world();
    if (!txtTitle)
        if (cw::GameObject* o = world.Find("_t8t_title")) txtTitle = o->GetComponent<cw::Text>();
    if (!imgPromo512)
        if (cw::GameObject* o = world.Find("_promo512"))
            imgPromo512 = o->GetComponent<cw::RawImage>();
    if (thisCanv) {
        // Above every other canvas, so the panel covers the whole screen when shown.
        for (cw::Canvas* canvas : world.FindObjectsOfType<cw::Canvas>())
            if (canvas->sortingOrder >= thisCanv->sortingOrder)
                thisCanv->sortingOrder = canvas->sortingOrder + 1;
        thisCanv->setEnabled(false);
    }
    SetVisible(false);
}

void CrossPromo::setThumb() {
    www = std::make_shared<ThumbDownload>();
    StartCoroutine(ThumbRoutine(thumbURL, www));
}

cw::Routine CrossPromo::ThumbRoutine(std::string url, std::shared_ptr<ThumbDownload> into) {
    cw::HttpClient& http = gameObject()->world().context().Get<cw::HttpClient>();
    cw::PendingRequest pending(http, StartThumbDownload(http, url, into));
    if (txtTitle) txtTitle->text = promoText;
    co_await cw::until([got = into.get()] { return got->finished(); });
    pending.answered();
}

void CrossPromo::showZentoAds() {
    if (!network || !www) return;
    if (!www->finished()) {
        cw::Log::Write("no ads available");
        return;
    }
    if (thisCanv) thisCanv->setEnabled(true);
    // A failed download yields no picture; the panel shows its own image then.
    if (imgPromo512) imgPromo512->SetRuntimeImage(www->result->ok ? www->result->bytes : "");
    SetVisible(true);
}

void CrossPromo::closePromoGame() {
    SetVisible(false);
    if (thisCanv) thisCanv->setEnabled(false);
    Fetch();
}

void CrossPromo::goPromoGame() {
    cw::OpenUrl(link);
    closePromoGame();
}

void CrossPromo::requestZentoAds() { Fetch(); }
