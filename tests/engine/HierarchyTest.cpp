#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(HierarchyTest, AnObjectCannotBecomeItsOwnAncestor) {
    // Under itself or under one of its descendants the object would own itself: it would vanish
    // from the scene and every walk up its parents would never end. The move is refused.
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& child = world.CreateObject("child", &root);
    GameObject& grandchild = world.CreateObject("grandchild", &child);
    for (GameObject* newParent : {&root, &child, &grandchild}) {
        SCOPED_TRACE(newParent->Name());
        root.SetParent(newParent);
        EXPECT_EQ(root.Parent(), nullptr);
        ASSERT_EQ(world.Roots().size(), 1u);
        EXPECT_EQ(world.Roots()[0].get(), &root);
        EXPECT_EQ(child.Parent(), &root);
        EXPECT_EQ(grandchild.Parent(), &child);
        EXPECT_TRUE(grandchild.IsActiveInHierarchy());
    }
}

} // namespace
