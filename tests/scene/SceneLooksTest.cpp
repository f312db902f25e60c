/*
 * Feeds small XML snippets to SceneLooks and checks the objects, transforms and error texts that
 * come out. Each snippet is parsed into a document, and AddParts then builds its elements below a
 * root object in a fresh world. The last test builds no objects: it indexes the shared looks of a
 * scene and looks them up by the name an entry gives. Bad input is expected to end in a GameError
 * whose text quotes the mistake.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "core/GameError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"
#include "scene/SceneLooks.h"

using engine::GameObject;

namespace {

// A parse failure is recorded without stopping the test, because the fatal gtest assertions cannot
// be used in a function that returns a value.
pugi::xml_document Parse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

// The voxel size is 1/16, which keeps the scaled sizes below exact in binary and lets them be
// compared with plain equality.
const SceneLooks::Settings Settings{"Atlas.png", 0.0625f};

TEST(SceneLooks, ModelsAndPartsBecomeNodesAtTheirPlacesScaledByTheVoxelSize) {
    pugi::xml_document document = Parse(R"(<Look>
        <Model file="models/chest.vox" at="1 2 3" rotation="90" scale="2"/>
        <Part name="ArmRight" at="0.4 0.5 0" rotation="25 0 0">
          <Model name="Sleeve" file="models/arm.vox" at="0 -0.5 0" scale="1 2 1"/>
        </Part>
      </Look>)");
    engine::World world;
    GameObject& root = world.CreateObject("Root");
    SceneLooks::AddParts(root, document.child("Look"), Settings);
    // Two and not three: the sleeve is nested in the part, so it hangs under ArmRight and not
    // under the root.
    ASSERT_EQ(root.Children().size(), 2u);

    const GameObject& chest = *root.Children()[0];
    // Without a name attribute the node is called after its file, less the folder and the
    // extension.
    EXPECT_EQ(chest.Name(), "chest");
    ASSERT_NE(chest.GetComponent<engine::VoxelModel>(), nullptr);
    EXPECT_EQ(chest.GetComponent<engine::VoxelModel>()->File(), "models/chest.vox");
    EXPECT_EQ(chest.GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(chest.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    // One number scales the three axes alike: 2 * 0.0625 = 0.125.
    EXPECT_EQ(chest.GetTransform().LocalScale(), (Vec3{0.125f, 0.125f, 0.125f}));

    GameObject* arm = SceneLooks::FindInSubtree(root, "ArmRight");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().x, 25.0f, 1e-3f);
    // A part keeps scale 1, and the voxel size goes into the models alone. Were the part scaled
    // too, a model inside it would shrink twice.
    EXPECT_EQ(arm->GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    GameObject* sleeve = SceneLooks::FindInSubtree(root, "Sleeve");
    ASSERT_NE(sleeve, nullptr);
    EXPECT_EQ(sleeve->Parent(), arm);
    // Three numbers scale axis by axis: 1 * 0.0625, 2 * 0.0625 and 1 * 0.0625.
    EXPECT_EQ(sleeve->GetTransform().LocalScale(), (Vec3{0.0625f, 0.125f, 0.0625f}));
}

TEST(SceneLooks, AnInvisibleFloorCollidesWithoutAMesh) {
    pugi::xml_document document = Parse(R"(<Ready><Floor centre="8 0" size="4 2" visible="false"/></Ready>)");
    engine::World world;
    GameObject& root = world.CreateObject("Root");
    SceneLooks::AddParts(root, document.child("Ready"), Settings);
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_NE(root.Children()[0]->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(root.Children()[0]->GetComponent<engine::MeshFilter>(), nullptr);
}

TEST(SceneLooks, MistakesInLooksAreNamed) {
    // A snippet with one mistake, and a piece of text that the error must contain.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Scene><Look><Model at="0 0 0"/></Look></Scene>)", "<Model> needs file"},
        {R"(<Scene><Look><Sphere/></Look></Scene>)", "<Sphere> is not a part of a look"},
        {R"(<Scene><Look><Model file="a.vox" scale="big"/></Look></Scene>)", "scale=\"big\" is not a number"},
        {R"(<Scene><Look><Model file="a.vox" rotation="1 2"/></Look></Scene>)", "is not three numbers"},
    };
    for (const auto& [text, message] : cases) {
        pugi::xml_document document = Parse(text);
        engine::World world;
        GameObject& root = world.CreateObject("Root");
        try {
            SceneLooks::AddParts(root, document.child("Scene").child("Look"), Settings);
            // Reached when AddParts returns normally, which means that the mistake went unnoticed.
            ADD_FAILURE() << text << ": accepted";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(SceneLooks, EntriesFindTheirSharedLookByName) {
    pugi::xml_document document = Parse(R"(<Scene>
        <Looks><Look name="Round" first="yes"/><Look name="Pine"/><Look name="Round"/></Looks>
        <Tree id="1" look="Round"/><Tree id="2"/><Tree id="3" look="Palm"/><Tree id="4" look="Pine"/>
      </Scene>)");
    const pugi::xml_node scene = document.child("Scene");
    const SceneLooks::LookIndex looks(scene);
    auto tree = [&](const char* id) {
        return scene.find_child_by_attribute("Tree", "id", id);
    };
    // Both looks are called Round, so the extra attribute "first" tells them apart here. Comparing
    // nodes compares their place in the document, not their content.
    EXPECT_EQ(looks.Find(tree("1")), scene.child("Looks").find_child_by_attribute("first", "yes"))
        << "of two looks of one name, the first in the document";
    EXPECT_EQ(looks.Find(tree("4")), scene.child("Looks").find_child_by_attribute("name", "Pine"));
    // An entry that names no look gets an empty node and no error, while a name that matches
    // nothing throws, as checked below.
    EXPECT_FALSE(looks.Find(tree("2")));
    try {
        looks.Find(tree("3"));
        ADD_FAILURE() << "an unknown look was found";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("look=\"Palm\" is not one of the <Looks>"), std::string::npos)
            << e.what();
    }
}

} // namespace
