/*
 * Builds the fixtures for persistence tests: a full set of game models with known contents, and a
 * private directory on disk to save them in. A test fills the models, passes their container to
 * the progress service made from the directory object, and can then look at which files appeared.
 * The service reaches the directory through the world's platform, so the directory object has to
 * be constructed first and stay alive while files are in use.
 */
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "gameplay/GameOperationsModel.h"
#include "persistence/GameProgressModels.h"
#include "persistence/GameProgressSerializationService.h"

// One game's worth of models, as the game context holds them.
struct ProgressModels : GameProgressModels {
    GameOperationsModel Operations;

    // Starts from the base container and adds the operations model. The pointer leads into this
    // object, so the container must not outlive it.
    GameProgressContainer Container() {
        GameProgressContainer container = GameProgressModels::Container();
        container.OperationsModel = &Operations;
        return container;
    }

    // Something in every stored model.
    void Fill(int buildings = 3) {
        // Ids start at 1 and also set the x position and a cost argument, so buildings differ; a
        // count of 0 registers none.
        for (int id = 1; id <= buildings; ++id) {
            std::vector<std::unique_ptr<ResourceModel>> costs;
            costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, id, 50));
            BuildingModel& building = Buildings.RegisterBuilding(
                BuildingKind::Island, id, Vec3{float(id), 0, 0}, Vec3{0, 0, 1}, 2, true, std::move(costs));
            building.AddChildResource(ResourceKind::Tree, id);
            building.IsVisible = true;
        }
        Resources.RegisterResource(ResourceKind::Tree, 1, Vec3{1, 2, 3}, Vec3{0, 0, 1}, 7, 10).IsVisible =
            true;
        Resources.RegisterResource(ResourceKind::ChestWood, 4, Vec3{}, Vec3{}, 30, 30);
        DropModel& placed = Drop.RegisterDrop(DropKind::Wood, Vec3{0.5f, 0, 0}, 1);
        Drop.PlaceDrop(placed);
        Drop.RegisterDrop(DropKind::WoodPack, Vec3{}, 25);
        Player.AddExperience(27);
        Player.CollectResource(ResourceKind::Wood, 44);
        Player.CollectResource(ResourceKind::Coins, 3);
        Player.MainDigTool->Power = 2;
        Player.MagnetResourcesPower = 2.0f;
        Offers.AddOffer(OfferKind::DoubleCollectedResources, 1);
        Sawmills.AccumulateResource(15.0f, 6);
        Sawmills.AccumulateRate = 3;
        // The flag is set directly on the upgrade, so the recalculation must follow it to take the
        // purchase into account.
        Upgrades.GetUpgrade(UpgradeKind::AxeForce, 2)->IsPurchased = true;
        Upgrades.RecalculateUpgrades();
        Tutorial.RegisterPhase(1);
        Tutorial.RegisterPhase(2);
    }
};

// A fresh data directory for one test, the data directory of the world's platform.
class DataDirectory {
public:
    DataDirectory(engine::World& world, const std::string& name)
        : _world(world),
          _path(std::filesystem::temp_directory_path() / ("ti-" + name + "-" + std::to_string(::getpid()))) {
        // The process id keeps parallel test processes apart, but a name reused within one process
        // gives the same path, so old contents go first.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        world.Get<engine::Platform>().SetDataDirectory(_path);
    }
    ~DataDirectory() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }
    // The progress file service of the world, on this directory.
    GameProgressSerializationService ProgressService() const {
        return GameProgressSerializationService(_world.Get<engine::Platform>(), _world.Get<engine::Log>());
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        // Lists one level only, as bare names in unspecified order; subdirectories are included
        // but not entered.
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

private:
    engine::World& _world;
    std::filesystem::path _path;
};
