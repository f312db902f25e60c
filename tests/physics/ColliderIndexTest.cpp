/*
 * Checks the physics queries against plain loops that test one collider after another. A random
 * world of some three hundred boxes is queried with rays and boxes, then moved, resized, switched
 * and reparented, and queried again after each round of changes. Smaller tests pin down the order
 * of equal hits, where a box is found after it or an ancestor changed, and that a character body
 * notices a floor moved under it. Answers have to match in order as well as in content.
 */
#include <array>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

// The queries look only at colliders filed near them, with boxes kept between moves; these tests
// hold them to what a walk over every enabled collider, with boxes made afresh, finds.
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::OrientedBox;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec3;

// The closest hit over every enabled collider, the first enabled winning a tie.
bool ReferenceRaycast(const engine::World& world, Vec3 origin, Vec3 direction, float maxDistance,
                      BoxCollider*& collider, float& distance) {
    // A null collider means nothing has been hit yet; the distance holds a value only once a
    // collider is set, and the condition below tests them in that order.
    collider = nullptr;
    for (BoxCollider* candidate : Physics::Colliders(world)) {
        float d = 0.0f;
        Vec3 normal;
        // Strictly nearer is needed to replace a hit, so of two at the same distance the one that
        // comes earlier in Colliders stays.
        if (engine::RaycastBox({origin, direction}, candidate->WorldBox(), maxDistance, d, normal) &&
            (!collider || d < distance)) {
            collider = candidate;
            distance = d;
        }
    }
    return collider != nullptr;
}

// Keeps the order of Colliders, because the caller compares the lists element by element.
std::vector<BoxCollider*> ReferenceOverlap(const engine::World& world, const OrientedBox& query) {
    std::vector<BoxCollider*> found;
    for (BoxCollider* candidate : Physics::Colliders(world)) {
        if (engine::BoxesOverlap(query, candidate->WorldBox())) {
            found.push_back(candidate);
        }
    }
    return found;
}

class ColliderIndexTest : public ::testing::Test {
protected:
    BoxCollider& AddBox(Vec3 position, Vec3 size, GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject("box", parent);
        // The position is set in world space after the parent is given, so the box stands there
        // wherever its parent is.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>(Vec3::Zero(), size);
    }

    // Starts 50 above the given point, so the topmost box there answers; null means there is none.
    BoxCollider* RayDown(Vec3 at) {
        RaycastHit hit;
        return Physics::Raycast(world, at + Vec3{0, 50, 0}, {0, -1, 0}, hit) ? hit.collider : nullptr;
    }

    engine::World world;
};

TEST_F(ColliderIndexTest, QueriesAgreeWithAWalkOverEveryColliderAsTheWorldChanges) {
    // A fixed seed, so that a failure comes back on the next run with the same library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    std::uniform_real_distribution<float> extent(0.2f, 6.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    // Boxes under a few parents, so that moving a parent moves several.
    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i) {
        parents.push_back(&world.CreateObject("group"));
    }
    std::vector<BoxCollider*> boxes;
    // Every third box gets a parent. As 3 and 4 have no common factor, the indices 0, 3, 6, 9 go
    // to parents 0, 3, 2, 1 and so on, 25 boxes for each.
    for (int i = 0; i < 300; ++i) {
        BoxCollider& box =
            AddBox({coordinate(random), coordinate(random) * 0.1f, coordinate(random)},
                   {extent(random), extent(random), extent(random)},
                   i % 3 == 0 ? parents[static_cast<std::size_t>(i) % parents.size()] : nullptr);
        // Tilted by up to 36 degrees and turned freely, so the boxes are seldom in line with the
        // axes.
        box.GetTransform().SetRotation(Quat::Euler({angle(random) * 0.1f, angle(random), 0.0f}));
        boxes.push_back(&box);
    }
    // A floor far wider than a grid cell, and a box far from the rest.
    AddBox({0, -1, 0}, {200, 1, 200});
    AddBox({9000, 0, -7000}, {1, 1, 1});

    auto check = [&](int round) {
        for (int q = 0; q < 60; ++q) {
            const Vec3 origin{coordinate(random), coordinate(random), coordinate(random)};
            const Vec3 direction =
                Vec3{coordinate(random), coordinate(random), coordinate(random)}.Normalized();
            // Even rays have no end, odd ones reach between 1 and 30 units, so both long and short
            // searches are covered.
            const float reach = q % 2 == 0 ? Physics::Infinity : extent(random) * 5.0f;
            RaycastHit hit;
            BoxCollider* expected = nullptr;
            float distance = 0.0f;
            const bool found = Physics::Raycast(world, origin, direction, hit, reach);
            ASSERT_EQ(found, ReferenceRaycast(world, origin, direction, reach, expected, distance))
                << "round " << round << " ray " << q;
            // The hit is compared only when there is one; otherwise its content says nothing.
            if (found) {
                EXPECT_EQ(hit.collider, expected) << "round " << round << " ray " << q;
                // Exactly equal, not nearly: a box kept between moves must give the very number
                // that a fresh one gives.
                EXPECT_EQ(hit.distance, distance);
            }

            const OrientedBox query{origin,
                                    {extent(random), extent(random), extent(random)},
                                    Quat::Euler({0.0f, angle(random), 0.0f})};
            // Room for 400 is more than the 302 colliders of this world, so no answer is cut
            // short.
            std::array<BoxCollider*, 400> results{};
            const int count =
                Physics::OverlapBoxNonAlloc(world, query.center, query.halfExtents, results, query.rotation);
            const std::vector<BoxCollider*> reference = ReferenceOverlap(world, query);
            EXPECT_EQ(std::vector<BoxCollider*>(results.begin(), results.begin() + count), reference)
                << "round " << round << " box " << q;
        }
    };

    // Round 0 checks the world as built, before the changes begin.
    check(0);
    for (int round = 1; round <= 6; ++round) {
        // Move parents and single boxes, resize some, hide and show some, and reparent one.
        parents[static_cast<std::size_t>(round) % parents.size()]->GetTransform().SetPosition(
            {coordinate(random), 0.0f, coordinate(random)});
        // Stretched along x alone, from 1.1 in round 1 to 1.6 in round 6, so the children of this
        // parent change both place and shape without being touched themselves.
        parents[0]->GetTransform().SetLocalScale({1.0f + 0.1f * static_cast<float>(round), 1.0f, 1.0f});
        for (int i = 0; i < 20; ++i) {
            // Twenty draws give five changes of each sort. The same box can be drawn twice, and a
            // second switch then undoes the first.
            BoxCollider& box = *boxes[static_cast<std::size_t>(random() % boxes.size())];
            switch (i % 4) {
            case 0:
                box.GetTransform().SetPosition({coordinate(random), 0.0f, coordinate(random)});
                break;
            case 1:
                box.SetSize({extent(random) * 3.0f, extent(random), extent(random)});
                break;
            case 2:
                // This switches the whole object, the last case only the collider. A box takes
                // part while both are on.
                box.GetGameObject().SetActive(!box.GetGameObject().IsActiveSelf());
                break;
            case 3:
                box.SetEnabled(!box.IsEnabled());
                break;
            }
        }
        // In round 3 box 3 goes from parent 3 to parent 0, and in round 6 box 6 from parent 2 to
        // parent 3; the other rounds take a box that was built without a parent.
        boxes[static_cast<std::size_t>(round)]->GetGameObject().SetParent(
            parents[static_cast<std::size_t>(round + 1) % parents.size()]);
        check(round);
    }
}

TEST_F(ColliderIndexTest, EqualBoxesAnswerInTheOrderTheyWereEnabled) {
    BoxCollider& first = AddBox({0, 0, 0}, {1, 1, 1});
    BoxCollider& second = AddBox({0, 0, 0}, {1, 1, 1});
    // Room for one result, so the array shows which of the two equal boxes comes first.
    std::array<BoxCollider*, 1> one{};
    EXPECT_EQ(RayDown({0, 0, 0}), &first);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(world, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, one), 1);
    EXPECT_EQ(one[0], &first);

    // Enabled again, the first now comes after the second.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(RayDown({0, 0, 0}), &second);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(world, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, one), 1);
    EXPECT_EQ(one[0], &second);
}

TEST_F(ColliderIndexTest, ABoxIsFoundWhereItsObjectOrAnAncestorMovedItAndNoLongerWhereItWas) {
    GameObject& island = world.CreateObject("island");
    GameObject& other = world.CreateObject("other");
    other.GetTransform().SetPosition({100, 0, 0});
    BoxCollider& tree = AddBox({0, 0, 0}, {1, 2, 1}, &island);
    ASSERT_EQ(RayDown({0, 0, 0}), &tree);

    // One change, with a place where the box must be found afterwards and one where it must not.
    // The functions capture nothing and so can be plain function pointers.
    struct Case {
        const char* change;
        void (*apply)(GameObject& island, GameObject& other, BoxCollider& tree);
        Vec3 foundAt;
        Vec3 goneFrom;
    };
    const Case cases[] = {
        {"the island moves",
         [](GameObject& i, GameObject&, BoxCollider&) {
             i.GetTransform().SetPosition({20, 0, 0});
         },
         {20, 0, 0},
         {0, 0, 0}},
        {"the island turns",
         [](GameObject& i, GameObject&, BoxCollider& t) {
             // A quarter turn takes the island's x axis to the world's -z, so 5 along it from (20,
             // 0, 0) is (20, 0, -5). Without the turn the box would be at (25, 0, 0).
             t.GetTransform().SetLocalPosition({5, 0, 0});
             i.GetTransform().SetRotation(Quat::Euler({0, 90, 0}));
         },
         {20, 0, -5},
         {25, 0, 0}},
        // Its long side lies along the island's turned x axis: the world's z.
        {"the box grows",
         [](GameObject&, GameObject&, BoxCollider& t) {
             // Now 30 long about z = -5, the box reaches from z = -20 to 10, while across it stays
             // within half a unit of x = 20.
             t.SetSize({30, 2, 1});
         },
         {20, 0, 8},
         {23, 0, -5}},
        {"the box changes parent",
         [](GameObject&, GameObject& o, BoxCollider& t) { t.GetGameObject().SetParent(&o, false); },
         {105, 0, 0},
         {20, 0, -5}},
        {"the new parent shrinks",
         [](GameObject&, GameObject& o, BoxCollider&) {
             // Under its new parent the box lay along x from 90 to 120. Halved, it is centred at
             // 102.5 and reaches from 95 to 110, so 115 is now free.
             o.GetTransform().SetLocalScale({0.5f, 1, 1});
         },
         {102.5f, 0, 0},
         {115, 0, 0}},
    };
    // The changes build on one another: each case begins where the one before left the world, so
    // their order cannot be altered alone.
    for (const Case& c : cases) {
        c.apply(island, other, tree);
        EXPECT_EQ(RayDown(c.foundAt), &tree) << c.change;
        EXPECT_EQ(RayDown(c.goneFrom), nullptr) << c.change;
    }
}

TEST_F(ColliderIndexTest, ABodyStandsOnAFloorThatWasMovedUnderIt) {
    BoxCollider& floor = AddBox({0, -0.5f, 0}, {4, 1, 4});
    GameObject& avatar = world.CreateObject("avatar");
    avatar.GetTransform().SetPosition({30, 0.0f, 0});
    auto& body = avatar.AddComponent<engine::CharacterBody>();
    world.Step(1.0f / 30.0f);
    body.SimpleMove({});
    EXPECT_FALSE(body.IsGrounded()) << "nothing under it yet";

    // No frame is stepped between this move and the next SimpleMove, so the body must find the
    // floor at its new place at once.
    floor.GetTransform().SetPosition({30, -0.5f, 0});
    body.SimpleMove({});
    EXPECT_TRUE(body.IsGrounded());
}

} // namespace
