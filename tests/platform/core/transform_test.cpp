#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"

using namespace cw;

namespace {
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EulerAngles, ReadBackLiesInZeroTo360) {
    struct Case {
        Vec3 set;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -10, 0}, {0, 350, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 370, 0}, {0, 10, 0}},
        {{-45, 200, -5}, {315, 200, 355}},
    };
    World w;
    Transform* t = w.CreateObject("o")->transform();
    for (const auto& c : cases) {
        t->setLocalEulerAngles(c.set);
        const Vec3 e = t->localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        expectNear(e, c.expected);
    }
}

TEST(EulerAngles, SignedAngleMapsIntoMinus180To180) {
    const std::pair<float, float> cases[] = {{350, -10}, {10, 10},          {180, 180}, {181, -179},
                                             {0, 0},     {359.99f, -0.01f}, {-10, -10}, {720, 0}};
    for (auto [in, out] : cases) EXPECT_NEAR(SignedAngle(in), out, 1e-3f) << in;
}

TEST(TransformTest, RotateTurnsAboutLocalY) {
    World w;
    Transform* t = w.CreateObject("o")->transform();
    t->setLocalEulerAngles({0, 0, 90});  // tipped on its side: local Y now points along -X
    t->Rotate(Vec3(0, 1, 0), 90);
    // Local axis Y is unchanged by a turn about itself.
    expectNear(t->up(), Vec3(-1, 0, 0));
    // Forward (+Z) turned about local Y.
    expectNear(t->forward(), Vec3(0, 1, 0));
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    World w;
    Transform* parent = w.CreateObject("parent")->transform();
    parent->setPosition({10, 0, 0});
    parent->setLocalEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    Transform* child = w.CreateObject("child")->transform();
    child->setPosition({10, 0, 5});

    child->SetParent(parent);
    expectNear(child->position(), {10, 0, 5});
    expectNear(child->lossyScale(), {1, 1, 1});
    EXPECT_EQ(parent->Find("child"), child);
    EXPECT_EQ(w.roots().size(), 1u);

    child->SetParent(nullptr, false);
    // Local values kept: the world pose is what was local below the parent.
    expectNear(child->position(), child->localPosition());
    EXPECT_EQ(w.roots().size(), 2u);
}

TEST(TransformTest, FindByPathAndVersionTracksAncestorMoves) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", a->transform());
    GameObject* c = w.CreateObject("c", b->transform());
    EXPECT_EQ(w.FindPath("a/b/c"), c);
    EXPECT_EQ(w.FindPath("a/x"), nullptr);
    const auto before = c->transform()->version();
    a->transform()->setPosition({1, 2, 3});
    EXPECT_GT(c->transform()->version(), before);
    expectNear(c->transform()->position(), {1, 2, 3});
}

// Two sessions may step their worlds on two threads; a version handed out twice would let a
// cache take a moved transform for unchanged.
TEST(TransformTest, VersionsStayDistinctWhileWorldsMoveOnTwoThreads) {
    constexpr int kMoves = 50000;
    auto moveMany = [](std::vector<unsigned long long>& seen) {
        World w;
        Transform* t = w.CreateObject("mover")->transform();
        for (int i = 0; i < kMoves; ++i) {
            t->setLocalPosition({static_cast<float>(i), 0, 0});
            seen.push_back(t->version());
        }
    };
    std::vector<unsigned long long> a, b;
    std::thread other(moveMany, std::ref(b));
    moveMany(a);
    other.join();
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()) &&
                std::adjacent_find(a.begin(), a.end()) == a.end());
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end()) << "a version was handed out twice";
}

// World poses are kept between reads; a change anywhere up the chain, or a new parent, must give
// exactly what deriving the pose afresh from the local values gives.
TEST(TransformTest, KeptWorldPoseFollowsEveryChangeUpTheChain) {
    // The chain's pose from its local values, as derived with nothing kept.
    struct Fresh {
        static Mat4 matrix(const Transform* t) {
            const Mat4 local = glm::translate(Mat4(1.0f), t->localPosition()) *
                               glm::mat4_cast(t->localRotation()) *
                               glm::scale(Mat4(1.0f), t->localScale());
            return t->parent() ? matrix(t->parent()) * local : local;
        }
        static Quat rotation(const Transform* t) {
            return t->parent() ? glm::normalize(rotation(t->parent()) * t->localRotation())
                               : t->localRotation();
        }
    };
    World w;
    Transform* top = w.CreateObject("top")->transform();
    Transform* mid = w.CreateObject("mid", top)->transform();
    Transform* leaf = w.CreateObject("leaf", mid)->transform();
    Transform* other = w.CreateObject("other")->transform();
    top->setPosition({1, 2, 3});
    mid->setLocalEulerAngles({10, 20, 30});
    leaf->setLocalPosition({0, 0, 4});
    other->setLocalEulerAngles({0, 45, 0});
    other->setLocalScale({2, 1, 1});
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved",
         [&] {
             top->setPosition({-5, 0, 1});
         }},
        {"top scaled",
         [&] {
             top->setLocalScale({1, 3, 1});
         }},
        {"mid turned",
         [&] {
             mid->Rotate({0, 1, 0}, 33);
         }},
        {"leaf moved to another parent", [&] { leaf->SetParent(other, false); }},
        {"that parent turned",
         [&] {
             other->Rotate({1, 0, 0}, 12);
         }},
        {"mid made a root", [&] { mid->SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Read (and so keep) every pose first.
        for (Transform* t : {top, mid, leaf, other}) {
            t->localToWorldMatrix();
            t->worldToLocalMatrix();
            t->rotation();
        }
        change();
        for (Transform* t : {top, mid, leaf, other}) {
            EXPECT_EQ(t->localToWorldMatrix(), Fresh::matrix(t)) << t->gameObject()->name();
            EXPECT_EQ(t->worldToLocalMatrix(), glm::inverse(Fresh::matrix(t)));
            EXPECT_EQ(t->rotation(), Fresh::rotation(t)) << t->gameObject()->name();
            EXPECT_EQ(t->position(),
                      t->parent() ? Vec3(Fresh::matrix(t->parent()) * Vec4(t->localPosition(), 1))
                                  : t->localPosition());
        }
    }
}
