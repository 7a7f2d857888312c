/*
 * Builds excavator arms in code and checks how far each joint turns under three different
 * controls. A rig makes house, boom, stick and bucket as a chain of parents, wires them to its
 * control, and steps the world with the axes held. Most tests are tables of start angles, axis
 * values and end angles, each row run on a new rig for a single step. They pin the limits, the
 * hand-over of the boom's command to the stick in two of the controls, and its absence in the
 * cutter's.
 */
#include <gtest/gtest.h>

#include <string>

#include "machines/excavator/compact_excavator_control.h"
#include "machines/excavator/excavator_control.h"
#include "machines/excavator/excavator_cutter_control.h"
#include "machines/machine_input.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"

using machine_input::JointAxis;
using machine_input::SignedJointAngle;

namespace {

// One physics step per call: the fixed step is 0.02 s.
constexpr float kFixedStep = 0.02f;

// A joint of a rig: its transform and the Euler component its limit test reads.
struct Joint {
    cw::Transform* t = nullptr;
    JointAxis axis = JointAxis::Z;

    float angle() const { return SignedJointAngle(*t, axis); }
    void set(float degrees) const {
        // The other two components go to zero, so this places a joint afresh and drops any turn it
        // had about another axis.
        cw::Vec3 e(0.0f);
        (axis == JointAxis::X ? e.x : axis == JointAxis::Y ? e.y : e.z) = degrees;
        t->setLocalEulerAngles(e);
    }
};

// An excavator arm built in code: house, boom, stick, bucket, each a joint at 0 degrees.
// Limits: house -90..90, boom -20..40, stick -60..10, bucket -80..50; step 0.5 degrees.
template <class Control>
struct Rig {
    // The world holds the objects that c and the four joints point into, so those pointers are
    // good only while the rig exists.
    cw::World world;
    Control* c = nullptr;
    Joint house, boom, stick, bucket;

    // Boom and stick share one axis; the bucket has its own, because the compact machine turns it
    // about Z while the other two turn about X.
    Rig(JointAxis boomAxis, JointAxis bucketAxis) {
        cw::GameObject* root = world.CreateObject("Excavator");
        auto joint = [&](const char* name, cw::Transform* parent, JointAxis axis) {
            return Joint{world.CreateObject(name, parent)->transform(), axis};
        };
        house = joint("House", root->transform(), JointAxis::Y);
        boom = joint("Boom", house.t, boomAxis);
        stick = joint("Stick", boom.t, boomAxis);
        bucket = joint("Bucket", stick.t, bucketAxis);
        c = root->AddComponent<Control>();
        // The control's names differ from the rig's: lBow is the boom and arm is the stick, so
        // minLBow limits the boom and minArm the stick.
        c->lBow = boom.t;
        c->arm = stick.t;
        c->minLBow = -20, c->maxLBow = 40;
        c->minArm = -60, c->maxArm = 10;
        // A control used with this template must have these fields, even one whose rig wires no
        // bucket.
        c->minHand = -80, c->maxHand = 50;
        const float s = 0.5f;
        // The step has to turn about the axis the limit test reads. Otherwise the angle read would
        // never reach the limit and the joint would turn on without end.
        c->value = boomAxis == JointAxis::X ? cw::Vec3(s, 0, 0) : cw::Vec3(0, 0, s);
        c->bodyvalue = {0, s, 0};
    }
    // Holds the four excavator axes at the given values for `steps` physics steps.
    void hold(float body, float armAxis, float foreArm, float hand, int steps = 1) {
        // The controls look the axes up by these exact names, so the spelling has to stay the same
        // on both sides.
        cw::TouchInput::SetAxis("ExcvatorBody", body);
        cw::TouchInput::SetAxis("ExcvatorArm", armAxis);
        cw::TouchInput::SetAxis("ExcvatorForeArm", foreArm);
        cw::TouchInput::SetAxis("ExcvatorHand", hand);
        for (int i = 0; i < steps; ++i) world.Step(kFixedStep);
    }
};

struct FullRig : Rig<ExcavatorControl> {
    FullRig() : Rig(JointAxis::Z, JointAxis::Z) {
        c->body = house.t;
        c->hand = bucket.t;
        c->minBody = -90, c->maxBody = 90;
    }
};

// No body joint is handed to the control, so the house is built but stays still whatever the slew
// axis says.
struct CompactRig : Rig<CompactExcavatorControl> {
    CompactRig() : Rig(JointAxis::X, JointAxis::Z) { c->hand = bucket.t; }
};

// Which joint, where it starts, the four axes, and where each joint ends after one step.
struct Case {
    std::string what;
    // Rows fill these fields by position, each group in the order house, boom, stick, bucket.
    // "House inside, -1" starts with 10, has -1 first among the axes and 9.5 first among the ends.
    // Reordering the fields would change the meaning of every row.
    float houseAt, boomAt, stickAt, bucketAt;
    float body, armAxis, foreArm, hand;
    float house, boom, stick, bucket;
};

template <class R>
void runCases(const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new rig for each row keeps one row's pose from reaching the next.
        R rig;
        rig.house.set(k.houseAt);
        rig.boom.set(k.boomAt);
        rig.stick.set(k.stickAt);
        rig.bucket.set(k.bucketAt);
        rig.hold(k.body, k.armAxis, k.foreArm, k.hand);
        EXPECT_NEAR(rig.house.angle(), k.house, 1e-3);
        EXPECT_NEAR(rig.boom.angle(), k.boom, 1e-3);
        EXPECT_NEAR(rig.stick.angle(), k.stick, 1e-3);
        EXPECT_NEAR(rig.bucket.angle(), k.bucket, 1e-3);
    }
}

TEST(ExcavatorControl, EachJointStopsAtItsLimitsInBothDirections) {
    runCases<FullRig>({
        {"house at max, +1", 90, 0, 0, 0, 1, 0, 0, 0, 90, 0, 0, 0},
        {"house at min, -1", -90, 0, 0, 0, -1, 0, 0, 0, -90, 0, 0, 0},
        {"house just below max steps once past it", 89.9f, 0, 0, 0, 1, 0, 0, 0, 90.4f, 0, 0, 0},
        {"house inside, -1", 10, 0, 0, 0, -1, 0, 0, 0, 9.5f, 0, 0, 0},
        {"stick at max, +1", 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 10, 0},
        {"stick at min, -1", 0, 0, -60, 0, 0, 0, -1, 0, 0, 0, -60, 0},
        {"stick inside, +1", 0, 0, -30, 0, 0, 0, 1, 0, 0, 0, -29.5f, 0},
        {"bucket at max, +1", 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 50},
        {"bucket at min, -1", 0, 0, 0, -80, 0, 0, 0, -1, 0, 0, 0, -80},
        {"bucket steps twice the step", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
        {"bucket just above min steps once past it", 0, 0, 0, -79.5f, 0, 0, 0, -1, 0, 0, 0, -80.5f},
        {"boom inside, +1", 0, 20, 0, 0, 0, 1, 0, 0, 0, 20.5f, 0, 0},
        {"boom inside, -1", 0, 20, 0, 0, 0, -1, 0, 0, 0, 19.5f, 0, 0},
        {"0.99 moves nothing", 0, 0, 0, 0, 0.99f, 0.99f, -0.99f, 0.99f, 0, 0, 0, 0},
    });
}

// When the boom can't move, its command becomes an extra stick step, added to the stick's own and
// checked against the stick's limits each time. With both at +1 the stick gets 0.5 + 0.5 = 1. From
// 9.7 the first step reaches 10.2, past the limit of 10, and the second is refused. Opposite
// commands give 0.5 - 0.5 = 0.
TEST(ExcavatorControl, BoomAtItsLimitHandsTheCommandToTheStick) {
    runCases<FullRig>({
        {"boom at max, +1: the stick steps up", 0, 40, 0, 0, 0, 1, 0, 0, 0, 40, 0.5f, 0},
        {"boom at min, -1: the stick steps down", 0, -20, 0, 0, 0, -1, 0, 0, 0, -20, -0.5f, 0},
        {"boom at max, stick at max: nothing moves", 0, 40, 10, 0, 0, 1, 0, 0, 0, 40, 10, 0},
        {"boom at min, stick at min: nothing moves", 0, -20, -60, 0, 0, -1, 0, 0, 0, -20, -60, 0},
        {"boom at max, -1: the boom comes back", 0, 40, 0, 0, 0, -1, 0, 0, 0, 39.5f, 0, 0},
        {"boom past max, +1 with the stick: the stick steps twice", 0, 40.3f, 0, 0, 0, 1, 1, 0, 0,
         40.3f, 1, 0},
        {"boom at min, -1 with the stick -1: the stick steps twice", 0, -20, 0, 0, 0, -1, -1, 0, 0,
         -20, -1, 0},
        {"boom at max, stick at max-0.3, both +1: steps once, then refuses", 0, 40, 9.7f, 0, 0, 1,
         1, 0, 0, 40, 10.2f, 0},
        {"boom at max, +1 with the stick -1: the two cancel", 0, 40, 0, 0, 0, 1, -1, 0, 0, 40, 0,
         0},
    });
}

TEST(ExcavatorControl, SignedAnglesReadThroughTheWrap) {
    FullRig rig;
    // The lower limit is moved near -180 so that the boom's whole range of travel here lies beyond
    // the point where Euler angles and signed angles part.
    rig.c->minLBow = -175, rig.c->maxLBow = 40;
    // Euler 190 reads -170: inside -175..40, so the boom goes on down through the wrap.
    rig.boom.t->setLocalEulerAngles({0, 0, 190});
    // Ten steps of 0.5° take the boom from -170 to -175, which is Euler 190 down to 185. It has
    // room the whole way, so the stick gets nothing.
    rig.hold(0, -1, 0, 0, 10);
    EXPECT_NEAR(rig.boom.angle(), -175, 1e-3);
    EXPECT_NEAR(rig.stick.angle(), 0, 1e-3);
    // At -175 the boom is at its limit and hands over.
    rig.hold(0, -1, 0, 0);
    EXPECT_NEAR(rig.boom.angle(), -175, 1e-3);
    EXPECT_NEAR(rig.stick.angle(), -0.5f, 1e-3);
    // A house at Euler Y 350 reads -10 and stops at -90, not at 270.
    rig.house.t->setLocalEulerAngles({0, 350, 0});
    // From -10 to -90 takes 160 steps, so the last 40 press against the limit.
    rig.hold(-1, 0, 0, 0, 200);
    EXPECT_NEAR(rig.house.angle(), -90, 1e-3);
}

// All axes are zero in the first step, so this also shows that the joints are read and the marker
// is placed when nothing moves.
TEST(ExcavatorControl, AngleHoldsTheLastJointReadAndTheMarkerFollowsItsPoint) {
    FullRig rig;
    rig.bucket.set(-33);
    cw::GameObject* marker = rig.world.CreateObject("Projector");
    cw::GameObject* point = rig.world.CreateObject("Point", rig.bucket.t);
    // The point hangs from the turned bucket while the marker has no parent, so the two meet only
    // if the control copies the world position.
    point->transform()->setLocalPosition({1, 2, 3});
    rig.c->projector = marker->transform();
    rig.c->pos = point->transform();
    rig.hold(0, 0, 0, 0);
    EXPECT_NEAR(rig.c->angle, -33, 1e-3);
    EXPECT_NEAR(glm::distance(marker->transform()->position(), point->transform()->position()), 0,
                1e-4);
    rig.c->hand = nullptr;  // a missing bucket is skipped; the stick is then the last read
    rig.hold(0, 0, 0, 1);
    EXPECT_NEAR(rig.c->angle, 0, 1e-3);
}

TEST(CompactExcavatorControl, BoomAndStickTiltAboutXWithTheHandOverAndTheBucketAboutZ) {
    // An X angle read back from the pose may land a hair inside the limit, so the joints start
    // where the last step left them: a little past it.
    runCases<CompactRig>({
        {"boom inside, +1", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0, 0},
        {"boom past max, +1: the stick steps up", 0, 40.2f, 0, 0, 0, 1, 0, 0, 0, 40.2f, 0.5f, 0},
        {"boom past min, -1: the stick steps down", 0, -20.2f, 0, 0, 0, -1, 0, 0, 0, -20.2f, -0.5f,
         0},
        {"boom and stick past max: nothing moves", 0, 40.2f, 10.2f, 0, 0, 1, 0, 0, 0, 40.2f, 10.2f,
         0},
        {"boom past min, -1 with the stick -1: the stick steps twice", 0, -20.2f, 0, 0, 0, -1, -1,
         0, 0, -20.2f, -1, 0},
        {"stick past min, -1", 0, 0, -60.2f, 0, 0, 0, -1, 0, 0, 0, -60.2f, 0},
        {"stick past max, +1", 0, 0, 10.2f, 0, 0, 0, 1, 0, 0, 0, 10.2f, 0},
        {"stick past max, -1: it comes back", 0, 0, 10.2f, 0, 0, 0, -1, 0, 0, 0, 9.7f, 0},
        {"bucket at max, +1", 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 50},
        {"bucket at min, -1", 0, 0, 0, -80, 0, 0, 0, -1, 0, 0, 0, -80},
        {"slew +1 turns nothing", 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    });
}

TEST(CompactExcavatorControl, BucketStepsTwiceTheStepAboutItsOwnZ) {
    // A step on the arm's X alone is carried onto the bucket's Z, so the bucket's limit holds;
    // a step that has a Z component is doubled as it stands.
    const std::pair<cw::Vec3, cw::Vec3> cases[] = {
        {{0.5f, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 2}}, {{0.5f, 0, 0.25f}, {1, 0, 0.5f}}};
    // Doubling a float is exact, so the results can be compared without a tolerance.
    for (const auto& [value, step] : cases)
        EXPECT_EQ(CompactExcavatorControl::BucketStep(value), step)
            << value.x << " " << value.y << " " << value.z;
    CompactRig rig;
    rig.hold(1, 1, 0, 1, 3);
    // The state follows the slew axis although no body is wired to turn.
    EXPECT_EQ(rig.c->StateBody, 1);
    EXPECT_NEAR(rig.bucket.t->localEulerAngles().x, 0, 1e-3);
    // Three steps of 1° for the bucket make 3, and three of 0.5° for the boom make 1.5.
    EXPECT_NEAR(rig.bucket.angle(), 3, 1e-3);
    EXPECT_NEAR(rig.boom.angle(), 1.5f, 1e-3);
    EXPECT_NEAR(SignedJointAngle(*rig.boom.t, JointAxis::Z), 0, 1e-3);
}

// The bucket is built but not wired to the control, so it should stay where it was placed.
struct CutterRig : Rig<ExcavatorCutterControl> {
    CutterRig() : Rig(JointAxis::Z, JointAxis::Z) {
        c->body = house.t;
        c->minBody = -90, c->maxBody = 90;
    }
};

// The first two rows repeat the starts and commands that make the full excavator's stick move by
// 0.5°; here the stick must stay at 0.
TEST(ExcavatorCutterControl, JointsStopAtTheirLimitsWithoutHandOver) {
    runCases<CutterRig>({
        {"boom at max, +1: nothing moves", 0, 40, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0},
        {"boom at min, -1: nothing moves", 0, -20, 0, 0, 0, -1, 0, 0, 0, -20, 0, 0},
        {"boom inside, +1", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0, 0},
        {"stick at max, +1", 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 10, 0},
        {"stick at min, -1", 0, 0, -60, 0, 0, 0, -1, 0, 0, 0, -60, 0},
        {"house at max, +1", 90, 0, 0, 0, 1, 0, 0, 0, 90, 0, 0, 0},
        {"house at min, -1", -90, 0, 0, 0, -1, 0, 0, 0, -90, 0, 0, 0},
        {"house inside, +1", 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0, 0, 0},
        {"no bucket joint: the hand axis moves nothing", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    });
}

TEST(ExcavatorCutterControl, ReadsTheAxesItsNameFieldsChoose) {
    CutterRig rig;
    EXPECT_EQ(rig.c->bodyRot, "ExcvatorBody");
    EXPECT_EQ(rig.c->arm1, "ExcvatorArm");
    EXPECT_EQ(rig.c->arm2, "ExcvatorForeArm");
    rig.c->bodyRot = "CutterSlew";
    rig.c->arm1 = "CutterBoom";
    rig.c->arm2 = "CutterStick";
    cw::TouchInput::SetAxis("CutterSlew", -1);
    cw::TouchInput::SetAxis("CutterBoom", 1);
    cw::TouchInput::SetAxis("CutterStick", -1);
    // The default axes are held opposite to the new ones, so a control still reading a default
    // name would turn that joint the wrong way: the house to +2, say, and not to -2.
    rig.hold(1, -1, 1, 0, 4);  // the default names no longer move it
    EXPECT_EQ(rig.c->StateBody, -1);
    EXPECT_NEAR(rig.house.angle(), -2, 1e-3);
    EXPECT_NEAR(rig.boom.angle(), 2, 1e-3);
    EXPECT_NEAR(rig.stick.angle(), -2, 1e-3);
    // The reading in the fourth step comes after three finished steps: 3 * -0.5 = -1.5, while the
    // stick itself ends at -2.
    EXPECT_NEAR(rig.c->angle, -1.5f, 1e-3);  // the stick is read last, before its step
}

}  // namespace
