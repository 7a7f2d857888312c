// libFuzzer target for the VAST reader: any bytes from an ad server must end in a document or
// an error, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/vast_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    // Every ad of the document, as the resolver reads them; the first, as ReadVast does.
    const cw::ads::VastAdsReadResult all = cw::ads::ReadVastAds(xml);
    if (all.ads.size() > 16) __builtin_trap();
    std::vector<cw::ads::VastReadResult> reads{cw::ads::ReadVast(xml)};
    for (const auto& ad : all.ads) reads.push_back(ad.read);
    for (const auto& r : reads) {
        // A result that says it is usable names an http(s) creative or a next document.
        if (r.ok && !r.document.wrapper && !cw::ads::IsWebAddress(r.document.mediaUri))
            __builtin_trap();
        if (r.ok && r.document.wrapper && !cw::ads::IsWebAddress(r.document.nextUri))
            __builtin_trap();
    }
    return 0;
}
