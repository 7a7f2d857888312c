#include "platform/ads/ad_resolver.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "platform/ads/vast_document.h"
#include "platform/media/video_decoder.h"

namespace cw::ads {
namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void Merge(const VastDocument& doc, ResolvedAd& ad) {
    ad.impressions.insert(ad.impressions.end(), doc.impressions.begin(), doc.impressions.end());
    for (const auto& [event, uris] : doc.tracking)
        ad.tracking[event].insert(ad.tracking[event].end(), uris.begin(), uris.end());
    ad.progress.insert(ad.progress.end(), doc.progress.begin(), doc.progress.end());
}

// Fills in the creative's picture size (and a video's play time); the reason when it cannot be
// shown, and its VAST error code in `code`.
std::string CheckCreative(const std::string& body, ResolvedAd& ad, LogSinks* log, int& code) {
    code = 405;
    if (IsImageType(ad.mediaType)) {
        int w = 0, h = 0, channels = 0;
        const auto* bytes = reinterpret_cast<const stbi_uc*>(body.data());
        const bool read =
            stbi_info_from_memory(bytes, static_cast<int>(body.size()), &w, &h, &channels);
        if (read && (w > 4096 || h > 4096)) code = 203;
        if (!read || w <= 0 || h <= 0 || w > 4096 || h > 4096)
            return "creative is not a PNG or JPEG image of at most 4096x4096";
        ad.width = w;
        ad.height = h;
        return "";
    }
    // A video is opened and its first frame decoded here, so one that cannot play fails its
    // load instead of showing an empty screen.
    std::string why;
    const auto video = media::VideoDecoder::Open(body, media::VideoLimits{}, why, log);
    if (!video) return "creative is not a playable video: " + why;
    ad.width = video->width();
    ad.height = video->height();
    ad.seconds = video->duration();
    return "";
}

// What an ad takes from the wrappers above it.
struct Chain {
    ResolvedAd above;            // their impressions, tracking and Error addresses
    std::set<std::string> seen;  // their documents' addresses
    int wrappers = 0;
    bool followWrappers = true;  // as the last wrapper read allows
};

// The ads a document gives, in play order; empty when none could be used.
using AdsDone = std::function<void(std::vector<ResolvedAd>)>;
// One ad's outcome, and whether another ad of its document may stand in for it when it failed.
using AdDone = std::function<void(std::vector<ResolvedAd>, bool mayStandIn)>;

// One answer's resolution in progress. Each pending request holds it, so it lives until the
// last answer has been handled, or goes unreported with a request that is dropped.
class Resolution : public std::enable_shared_from_this<Resolution> {
public:
    Resolution(const AdLimits& limits, AdFetch fetch, std::function<void(ResolveResult)> done,
               LogSinks* log)
        : limits_(limits), fetch_(std::move(fetch)), done_(std::move(done)), log_(log) {}

    void Start(const std::string& url) {
        FetchDocument(url, Chain{}, true, [self = shared_from_this()](std::vector<ResolvedAd> ads) {
            self->Finish(std::move(ads));
        });
    }

private:
    // A document's ads: its pod, or else its buffet, as the document and the wrapper before it
    // allow.
    struct Play {
        Chain chain;
        std::vector<VastAd> ads;
        std::vector<std::size_t> pod, buffet;  // indices into ads, in play order
        std::size_t podAt = 0, buffetAt = 0;
        std::vector<ResolvedAd> got;
        AdsDone done;
    };

    // Counts one more request; false once the limit is reached, which ends the resolution with
    // the ads it has: one 302 is told, and nothing more is tried.
    bool Request() {
        if (exhausted_) return false;
        if (++requests_ <= limits_.maxRequests) return true;
        exhausted_ = true;
        out_.failed.push_back(
            {{}, 302, "", "more than " + std::to_string(limits_.maxRequests) + " requests"});
        return false;
    }

    // Nothing more is tried once the requests have run out or the answer has all its ads.
    bool Stopped() const { return exhausted_ || resolved_ >= limits_.maxAdsPerAnswer; }

    void FetchDocument(const std::string& url, Chain chain, bool allowMultiple, AdsDone done) {
        if (!chain.seen.insert(url).second) {
            Fail(chain, 300, "wrapper loop at " + url);
            return done({});
        }
        if (!Request()) return done({});
        fetch_(url, limits_.maxDocumentBytes,
               [self = shared_from_this(), chain = std::move(chain), allowMultiple,
                done = std::move(done)](FetchResult r) mutable {
                   self->OnDocument(std::move(r), std::move(chain), allowMultiple, std::move(done));
               });
    }

    void OnDocument(FetchResult fetched, Chain chain, bool allowMultiple, AdsDone done) {
        // Past a wrapper, a document that does not come is the wrapper's fault.
        if (!fetched.ok) {
            Fail(chain, chain.wrappers > 0 ? 301 : 900, "ad request failed: " + fetched.error);
            return done({});
        }
        VastAdsReadResult read = ReadVastAds(fetched.body, limits_.maxAdsPerDocument);
        if (!read.ok) {
            Chain told = chain;
            Append(told.above.errors, read.errors);
            Fail(told, read.errorCode, read.error);
            return done({});
        }
        auto play = std::make_shared<Play>();
        play->chain = std::move(chain);
        play->ads = std::move(read.ads);
        play->done = std::move(done);
        for (std::size_t i = 0; i < play->ads.size(); ++i)
            (play->ads[i].sequence > 0 ? play->pod : play->buffet).push_back(i);
        std::stable_sort(play->pod.begin(), play->pod.end(), [&](std::size_t a, std::size_t b) {
            return play->ads[a].sequence < play->ads[b].sequence;
        });
        if (!allowMultiple) {
            play->pod.clear();
            if (play->buffet.size() > 1) play->buffet.resize(1);
            if (play->buffet.empty()) {
                Fail(play->chain, 303, "only a pod where the wrapper allows a single ad");
                return play->done({});
            }
        }
        if (play->pod.empty()) {
            FromBuffet(play, [play] { play->done(std::move(play->got)); });
        } else {
            NextInPod(play);
        }
    }

    void NextInPod(std::shared_ptr<Play> play) {
        if (play->podAt == play->pod.size() || Stopped()) return play->done(std::move(play->got));
        const std::size_t index = play->pod[play->podAt++];
        Take(play, index, [self = shared_from_this(), play](bool ok, bool mayStandIn) {
            if (!ok && mayStandIn) {
                self->FromBuffet(play, [self, play] { self->NextInPod(play); });
            } else {
                self->NextInPod(play);
            }
        });
    }

    // The next stand-alone ad that can be shown, trying one after another while each that
    // fails may be stood in for; then `then`.
    void FromBuffet(std::shared_ptr<Play> play, std::function<void()> then) {
        if (play->buffetAt == play->buffet.size() || Stopped()) return then();
        const std::size_t index = play->buffet[play->buffetAt++];
        Take(play, index,
             [self = shared_from_this(), play, then = std::move(then)](bool ok, bool mayStandIn) {
                 if (!ok && mayStandIn) self->FromBuffet(play, then);
                 else then();
             });
    }

    void Take(std::shared_ptr<Play> play, std::size_t index,
              std::function<void(bool ok, bool mayStandIn)> then) {
        ResolveOne(play->ads[index].read, play->chain,
                   [play, then = std::move(then)](std::vector<ResolvedAd> ads, bool mayStandIn) {
                       const bool ok = !ads.empty();
                       for (auto& ad : ads) play->got.push_back(std::move(ad));
                       then(ok, mayStandIn);
                   });
    }

    void ResolveOne(const VastReadResult& read, Chain chain, AdDone done) {
        // A wrapper that allows no more wrappers after it: one that comes is not followed.
        if (read.ok && read.document.wrapper && !chain.followWrappers) {
            Fail(chain, 303, "a wrapper where the one before allows only an InLine ad");
            return done({}, true);
        }
        const VastDocument& doc = read.document;
        Append(chain.above.errors, doc.errors);
        if (!read.ok) {
            Fail(chain, read.errorCode, read.error);
            return done({}, true);
        }
        Merge(doc, chain.above);
        if (doc.wrapper) {
            chain.followWrappers = doc.followAdditionalWrappers;
            if (++chain.wrappers > limits_.maxWrapperDepth) {
                Fail(chain, 302,
                     "more than " + std::to_string(limits_.maxWrapperDepth) + " wrappers");
                return done({}, true);
            }
            FetchDocument(doc.nextUri, std::move(chain), doc.allowMultipleAds,
                          [done = std::move(done), standIn = doc.fallbackOnNoAd](
                              std::vector<ResolvedAd> ads) { done(std::move(ads), standIn); });
            return;
        }
        ResolvedAd ad = std::move(chain.above);
        ad.mediaType = doc.mediaType;
        ad.mediaUri = doc.mediaUri;
        ad.clickThrough = doc.clickThrough;
        ad.skipOffset = doc.skipOffset;
        if (!Request()) return done({}, false);
        const std::string uri = ad.mediaUri;
        fetch_(uri, limits_.maxCreativeBytes,
               [self = shared_from_this(), ad = std::move(ad),
                done = std::move(done)](FetchResult r) mutable {
                   self->OnCreative(std::move(r), std::move(ad), std::move(done));
               });
    }

    void OnCreative(FetchResult media, ResolvedAd ad, AdDone done) {
        if (!media.ok) {
            Fail(ad, media.timedOut ? 402 : 401, "creative request failed: " + media.error);
            return done({}, true);
        }
        int code = 0;
        if (std::string why = CheckCreative(media.body, ad, log_, code); !why.empty()) {
            Fail(ad, code, why);
            return done({}, true);
        }
        ad.creative = std::move(media.body);
        ++resolved_;
        std::vector<ResolvedAd> one;
        one.push_back(std::move(ad));
        done(std::move(one), true);
    }

    void Fail(const Chain& chain, int code, std::string error) {
        Fail(chain.above, code, std::move(error));
    }
    void Fail(const ResolvedAd& ad, int code, std::string error) {
        // Each failure is told: as many as the requests that could have caused them, no more.
        if (out_.failed.size() >= static_cast<std::size_t>(std::max(limits_.maxRequests, 1)))
            return;
        out_.failed.push_back({ad.errors, code, ad.mediaUri, std::move(error)});
    }

    void Finish(std::vector<ResolvedAd> ads) {
        if (ads.empty()) {
            out_.ok = false;
            if (out_.failed.empty()) out_.failed.push_back({{}, 303, "", "no fill"});
            out_.error = out_.failed.front().error;
            out_.errorCode = out_.failed.front().code;
            for (const FailedAd& f : out_.failed) Append(out_.ad.errors, f.errors);
        } else {
            out_.ok = true;
            out_.ad = std::move(ads.front());
            for (std::size_t i = 1; i < ads.size(); ++i) out_.more.push_back(std::move(ads[i]));
        }
        auto done = std::exchange(done_, nullptr);
        if (done) done(std::move(out_));
    }

    AdLimits limits_;
    AdFetch fetch_;
    std::function<void(ResolveResult)> done_;
    LogSinks* log_;
    int requests_ = 0;
    bool exhausted_ = false;
    int resolved_ = 0;  // ads whose creative has been fetched and checked
    ResolveResult out_;
};

}  // namespace

void ResolveAd(const std::string& url, const AdLimits& limits, AdFetch fetch,
               std::function<void(ResolveResult)> done, LogSinks* log) {
    std::make_shared<Resolution>(limits, std::move(fetch), std::move(done), log)->Start(url);
}

}  // namespace cw::ads
