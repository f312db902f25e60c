#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Vec.h"
#include "engine/core/ConnectionSet.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ServiceLink.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {
class Effects;
}

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

class BuildingModel;
class GameContext;
class UpgradeModel;

// The moments a player should feel: a level reached, a building opened by the player, an upgrade
// obtained. Each gets a banner across the top of the screen and a burst of confetti in the world
// (their sounds are the game's own). Coins and wood gained fly from the lumberjack to their
// counters on the HUD, which bump as they arrive. Pure presentation: it reads the game and changes
// nothing of it, and where the world is not drawn it shows nothing.
class Celebrations : public engine::Behaviour {
public:
    // How long a banner stays, from its pop to the end of its fade.
    static constexpr float BannerTime = 2.2f;
    static constexpr float BannerPopTime = 0.3f;
    static constexpr float BannerFadeTime = 0.45f;
    // Banners waiting their turn; a burst of moments beyond it drops the oldest waiting one.
    static constexpr std::size_t BannerQueue = 4;
    static constexpr float FlightTime = 0.7f;
    // Icons of one gain leave one after another, this far apart.
    static constexpr float FlightStagger = 0.07f;
    static constexpr std::size_t Flyers = 16;
    // A gain of this much sends this many icons at most.
    static constexpr int IconsPerGain = 5;

    struct Banner {
        std::string title;
        std::string subtitle;
        engine::ui::Color color;
    };
    // The banner shown now (its age from 0), or none: for tests and the window alike.
    const Banner* ShownBanner() const { return _bannerAge >= 0.0f ? &_banners[_bannerFirst] : nullptr; }
    std::size_t WaitingBanners() const { return _bannerCount == 0 ? 0 : _bannerCount - 1; }
    int FlyingIcons() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    enum Counter { Coins, Wood, CounterCount };
    struct Flyer {
        engine::ui::Image* image = nullptr;
        Counter counter = Coins;
        Vec2 from{};
        float age = -1.0f;
        float delay = 0.0f;
    };

    void Build(engine::GameObject& canvas);
    void OnLevelChanged(int level);
    void OnBuildingOpened(const BuildingModel& building, bool byPlayer);
    void OnUpgradeObtained(const UpgradeModel& upgrade, bool paid);
    // Copied into the queue's own texts, which keep their room: a banner allocates nothing.
    void Queue(std::string_view title, std::string_view subtitle, engine::ui::Color color);
    void Burst(Vec3 at);
    void AdvanceBanner(float deltaTime);
    void ShowBannerFrame();
    void AdvanceFlyers(float deltaTime);
    void Launch(Counter counter, int amount);
    // The counter's icon on the HUD, in canvas units; none while the HUD is not up.
    bool CounterTarget(Counter counter, Vec2& target, engine::GameObject*& node) const;
    // Where the lumberjack's head is on the canvas.
    Vec2 AvatarOnCanvas() const;
    void Remember();

    GameContext* _context = nullptr;
    engine::ServiceLink<engine::Effects> _effects;
    // False once no icon is in the air: most frames have none to move.
    bool _anyFlying = false;
    engine::ConnectionSet _connections;
    engine::GameObject* _root = nullptr;
    engine::GameObject* _bannerNode = nullptr;
    engine::ui::Image* _bannerBack = nullptr;
    engine::ui::Text* _bannerTitle = nullptr;
    engine::ui::Text* _bannerSubtitle = nullptr;
    std::array<Banner, BannerQueue> _banners{};
    std::size_t _bannerFirst = 0;
    std::size_t _bannerCount = 0;
    float _bannerAge = -1.0f;
    // The banner on screen changed: its texts are set on its first frame only.
    bool _isBannerNew = false;
    std::array<Flyer, Flyers> _flyers{};
    std::array<int, CounterCount> _last{};
    std::array<engine::Tween, CounterCount> _bumps{};
    int _level = 0;
    bool _seen = false;
};
