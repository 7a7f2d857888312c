#include "promo/shown_thumb.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/pending_request.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "promo/promo_thumb.h"

cw::Routine ShowThumbWhenComplete(cw::Behaviour& owner, std::string url, cw::RawImage* image,
                                  cw::Text* label, const std::string* text,
                                  const char* errorPrefix) {
    cw::HttpClient& http = owner.gameObject()->world().context().Get<cw::HttpClient>();
    auto download = std::make_shared<ThumbDownload>();
    cw::PendingRequest pending(http, StartThumbDownload(http, url, download));
    co_await cw::until([got = download.get()] { return got->finished(); });
    pending.answered();

    const cw::DownloadedImage& got = *download->result;
    if (!got.ok) {
        cw::Log::Write(std::string(errorPrefix) + "thumbnail " + url + ": " + got.error);
        co_return;
    }
    if (image) image->SetRuntimeImage(got.bytes);
    if (label) label->text = *text;
    if (auto* group = owner.gameObject()->GetComponent<cw::CanvasGroup>()) group->alpha = 1;
}
