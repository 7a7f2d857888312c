#include "platform/render/rasteriser_threads.h"

#include <gtest/gtest.h>

namespace cw::render {
namespace {

TEST(RasteriserThreads, OneSpareThreadUnlessTheUserChoseOrOneCoreDrawsAlone) {
    struct Case {
        int cores;
        const char* userSetting;
        std::optional<int> threads;
    } const cases[] = {
        {2, nullptr, 3},
        {15, nullptr, 16},
        {1, nullptr, std::nullopt},  // the driver draws on the game's thread
        {2, "2", std::nullopt},      // the user's number stands
        {8, "", std::nullopt},       // set, even if empty: the driver's own reading stands
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RasteriserThreadsFor(c.cores, c.userSetting), c.threads)
            << c.cores << " cores, LP_NUM_THREADS " << (c.userSetting ? c.userSetting : "unset");
    }
}

}  // namespace
}  // namespace cw::render
