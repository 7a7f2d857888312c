/*
 * Drops a tagged box onto a probe and reads the log to see which mission line the contact
 * produced.
 */
#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "loads/pick_objects.h"
#include "platform/core/log.h"

using namespace cw;

TEST(PickObjects, LogsMissionDoneOnlyForTheLoader) {
    struct Case {
        const char* tag;
        const char* line;
        const char* notLine;
    };
    for (const Case c : {Case{"Loader", "Mission Done", "Mission Failed"},
                         Case{"Player", "Mission Failed", "Mission Done"}}) {
        SCOPED_TRACE(c.tag);
        // Scene and log are new for each case, so a line from the first cannot satisfy or spoil
        // the second.
        PhysicsScene s;
        LogCapture log;
        s.floor();
        GameObject* probe = s.object("Probe", {0, 0.5f, 0});
        s.box(probe);
        probe->AddComponent<PickObjects>();
        GameObject* faller = s.object("Faller", {0, 2.5f, 0});
        faller->setTag(c.tag);
        s.box(faller);
        s.body(faller, 5);
        s.seconds(1.0f);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_FALSE(log.contains(c.notLine));
    }
}
