/*
 * Turns game events and rising coin and wood totals into banners, confetti and flying icons. Start
 * subscribes to the context's signals and builds hidden UI nodes. Handlers push texts into a ring
 * of banners, and LateUpdate plays the head of that ring and steers the icons. An age below zero
 * means idle, both for the banner and for each icon slot. Without a canvas _root stays null, and
 * Queue and LateUpdate return before touching the nodes that Build would have made.
 */
#include "ui/Celebrations.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "avatar/PlayerController.h"
#include "engine/fx/Effects.h"
#include "engine/fx/Motion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/UpgradeModel.h"
#include "scene/SceneEffects.h"
#include "ui/GameHUDPanel.h"
#include "ui/StackText.h"
#include "ui/UIManager.h"
#include "world/BuildingModel.h"
#include "world/ResourceKind.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {

constexpr Color BannerBack = Color::Rgba(32, 22, 14, 225);
constexpr Color LevelGold = Color::Rgba(255, 214, 80);
constexpr Color OpenedGreen = Color::Rgba(150, 236, 120);
constexpr Color UpgradeBlue = Color::Rgba(130, 210, 255);
constexpr Vec2 BannerSize{600.0f, 116.0f};
constexpr Vec2 FlyerSize{40.0f, 40.0f};
constexpr float TitleSize = 46.0f;
constexpr float SubtitleSize = 26.0f;

struct BannerText {
    std::string_view title;
    std::string_view subtitle;
    Color color;
};

// The room each queued banner keeps for its texts, far more than any says.
constexpr std::size_t BannerTextRoom = 64;

// What the banner says of a building once it stands, and what it gives.
BannerText OpenedBanner(BuildingKind kind) {
    // The views point at string literals, so they outlive this call. A kind without its own case
    // falls through to the plain "OPEN!" banner with an empty subtitle.
    switch (kind) {
    case BuildingKind::Island:
        return {"NEW ISLAND!", "Explore it", OpenedGreen};
    case BuildingKind::Bridge:
        return {"BRIDGE BUILT!", "A new island awaits", OpenedGreen};
    case BuildingKind::ExchangeShop:
        return {"EXCHANGE SHOP OPEN!", "Trade wood for coins", OpenedGreen};
    case BuildingKind::UpgradeShop:
        return {"UPGRADE SHOP OPEN!", "Buy better tools", OpenedGreen};
    case BuildingKind::Sawmill:
        return {"SAWMILL OPEN!", "It makes wood for you", OpenedGreen};
    case BuildingKind::Well:
        return {"WELL BUILT!", "The land grows greener", OpenedGreen};
    }
    return {"OPEN!", "", OpenedGreen};
}

std::string_view UpgradeName(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::AxeForce:
        return "Axe force";
    case UpgradeKind::DropMagnet:
        return "Drop magnet";
    case UpgradeKind::SawmillRate:
        return "Sawmill speed";
    case UpgradeKind::SawmillCapacity:
        return "Sawmill capacity";
    }
    return "Upgrade";
}

// Maps 0 to 0 and 1 to 1 but overshoots on the way, peaking near 1.1 at about t = 0.58 before
// settling back. The input is not clamped here, so the caller does it.
float EaseOutBack(float t) {
    const float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

// Smoothstep, flat at both ends. The clamp matters to the banner's fade, which passes a negative t
// until the fade begins and so gets 0.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void Celebrations::Start() {
    // The loop has no break, so with several active roots carrying a GameContext the last one
    // wins. The wider search runs when no active root has one.
    for (const auto& root : GetWorld().Roots()) {
        if (GameContext* context =
                root->IsActiveInHierarchy() ? root->GetComponent<GameContext>() : nullptr) {
            _context = context;
        }
    }
    if (!_context) {
        _context = GetWorld().FindObjectOfType<GameContext>();
    }
    if (!_context || !_context->PlayerModel) {
        return;
    }
    _connections.Add(_context->Events.BuildingOpened.Connect(
        engine::Delegate<void(const BuildingModel&, bool)>::Bind<&Celebrations::OnBuildingOpened>(this)));
    _connections.Add(_context->Events.UpgradeObtained.Connect(
        engine::Delegate<void(const UpgradeModel&, bool)>::Bind<&Celebrations::OnUpgradeObtained>(this)));
    _connections.Add(_context->PlayerModel->Level.Connect(
        engine::Delegate<void(int)>::Bind<&Celebrations::OnLevelChanged>(this)));
    // The level held at start is the baseline, so a banner needs a rise above it.
    _level = _context->PlayerModel->Level.Value();
    if (UIManager* ui = _context->GetUIManager(); ui && ui->Canvas()) {
        Build(ui->Canvas()->GetGameObject());
    }
}

void Celebrations::OnDestroy() {
    // The delegates hold a raw pointer to this object, so they must be gone before it is. The bump
    // tweens act on HUD nodes outside _root and are ended here too.
    _connections.Clear();
    for (engine::Tween& bump : _bumps) {
        bump.Kill(true);
    }
}

void Celebrations::Build(engine::GameObject& canvas) {
    // Over the HUD, under the panels that open later (they are later children of the canvas).
    _root = &Node(canvas, "Celebrations", RectLayout::Stretch());
    _bannerNode = &Node(*_root, "Banner", RectLayout::At(Top, {0.0f, 96.0f}, BannerSize));
    _bannerBack = &AddImage(*_bannerNode, "Background", RectLayout::Stretch(), BannerBack);
    // Decorative images must not catch pointer input meant for the HUD beneath them; the icons
    // below are set the same way.
    _bannerBack->RaycastTarget = false;
    _bannerTitle =
        &AddText(*_bannerNode, "Title", RectLayout::At(Top, {0.0f, 8.0f}, {580.0f, 62.0f}), "", TitleSize);
    _bannerSubtitle = &AddText(*_bannerNode, "Subtitle",
                               RectLayout::At(Bottom, {0.0f, -10.0f}, {580.0f, 34.0f}), "", SubtitleSize);
    _bannerNode->SetActive(false);
    for (Banner& banner : _banners) {
        // Room is reserved once here, so the later assign calls can reuse each slot's buffer.
        banner.title.reserve(BannerTextRoom);
        banner.subtitle.reserve(BannerTextRoom);
    }
    for (std::size_t i = 0; i < _flyers.size(); ++i) {
        // Every icon is made up front and reused. The top-left anchor matches the positions from
        // CounterTarget and AvatarOnCanvas, which are measured from the root's minimum corner.
        Image& image = AddImage(*_root, fmt::format("Flyer{0}", i),
                                RectLayout::At(TopLeft, {}, FlyerSize, {0.5f, 0.5f}), Color::White(), "coin");
        image.RaycastTarget = false;
        image.GetGameObject().SetActive(false);
        _flyers[i].image = &image;
    }
}

// Counts icons still waiting out their delay too, since their age is already 0 or more although
// they are not visible yet.
int Celebrations::FlyingIcons() const {
    return static_cast<int>(
        std::count_if(_flyers.begin(), _flyers.end(), [](const Flyer& flyer) { return flyer.age >= 0.0f; }));
}

void Celebrations::OnLevelChanged(int level) {
    // Levels set while the game is still in Init raise no banner, yet they do move the baseline
    // below. A jump of several levels in one change gives a single banner.
    if (level > _level && _context->State != GameState::Init) {
        char title[BannerTextRoom];
        Queue(FormatInto(title, "LEVEL {0}!", level), "Level up", LevelGold);
        if (_context->PlayerController) {
            Burst(_context->PlayerController->Position() + Vec3{0.0f, 1.8f, 0.0f});
        }
    }
    _level = level;
}

void Celebrations::OnBuildingOpened(const BuildingModel& building, bool byPlayer) {
    // The tutorial's and the cheats' openings are no achievement of the player's.
    if (!byPlayer) {
        return;
    }
    const BannerText banner = OpenedBanner(building.Kind);
    Queue(banner.title, banner.subtitle, banner.color);
    Burst(building.Position + Vec3{0.0f, 1.5f, 0.0f});
}

// Free and paid upgrades are celebrated alike. The subtitle is formatted into a stack buffer,
// which is enough because Queue copies the text before returning.
void Celebrations::OnUpgradeObtained(const UpgradeModel& upgrade, bool /*paid*/) {
    char subtitle[BannerTextRoom];
    Queue("UPGRADE!", FormatInto(subtitle, "{0} level {1}", UpgradeName(upgrade.Kind), upgrade.Level),
          UpgradeBlue);
    if (_context->PlayerController) {
        Burst(_context->PlayerController->Position() + Vec3{0.0f, 1.8f, 0.0f});
    }
}

// The ring starts at _bannerFirst, which is the banner on screen, and holds _bannerCount entries.
// Nothing is queued where the world is not drawn.
void Celebrations::Queue(std::string_view title, std::string_view subtitle, engine::ui::Color color) {
    if (!_root || !engine::Effects::IfDrawn(_effects.Find(GetWorld()))) {
        return;
    }
    if (_bannerCount == _banners.size()) {
        // The oldest waiting one gives way; the one on screen finishes.
        for (std::size_t i = 1; i + 1 < _bannerCount; ++i) {
            Banner& into = _banners[(_bannerFirst + i) % _banners.size()];
            const Banner& from = _banners[(_bannerFirst + i + 1) % _banners.size()];
            // Copied rather than moved, so each slot keeps its own reserved buffer.
            into.title.assign(from.title);
            into.subtitle.assign(from.subtitle);
            into.color = from.color;
        }
        --_bannerCount;
    }
    Banner& banner = _banners[(_bannerFirst + _bannerCount) % _banners.size()];
    banner.title.assign(title);
    banner.subtitle.assign(subtitle);
    banner.color = color;
    // Only a banner entering an empty queue starts the clock; any other waits for AdvanceBanner to
    // reach it.
    if (++_bannerCount == 1) {
        _bannerAge = 0.0f;
        _isBannerNew = true;
    }
}

void Celebrations::Burst(Vec3 at) {
    SceneEffects::Confetti(GetWorld(), at);
}

void Celebrations::LateUpdate() {
    if (!_context || !_context->PlayerModel || !_root) {
        return;
    }
    const float deltaTime = GetWorld().Time().deltaTime;
    // Running animations advance before new gains are launched, so a fresh icon first moves on the
    // next frame with its full delay ahead of it.
    AdvanceBanner(deltaTime);
    AdvanceFlyers(deltaTime);
    const bool drawn = engine::Effects::IfDrawn(_effects.Find(GetWorld())) != nullptr;
    const GamePlayerModel& player = *_context->PlayerModel;
    const int coins = player.GetResource(ResourceKind::Coins).Amount.Value();
    const int wood = player.GetResource(ResourceKind::Wood).Amount.Value();
    // The first pass only records the totals, otherwise the starting balance would fly in as a
    // gain. Gains are net per frame: earning 5 and spending 5 between two passes shows nothing.
    if (_seen && drawn && _context->State == GameState::Playing) {
        if (coins > _last[Coins]) {
            Launch(Coins, coins - _last[Coins]);
        }
        if (wood > _last[Wood]) {
            Launch(Wood, wood - _last[Wood]);
        }
    }
    // Recorded even when nothing may be launched, so gains made while not playing or not drawn are
    // not replayed later. The order must follow the Counter enum.
    _last = {coins, wood};
    _seen = true;
}

void Celebrations::AdvanceBanner(float deltaTime) {
    if (_bannerAge < 0.0f) {
        return;
    }
    _bannerAge += deltaTime;
    // The finished banner leaves the ring and the next starts from age 0, dropping any time left
    // over. With none left the age becomes -1, and ShowBannerFrame hides the node in this same
    // frame.
    if (_bannerAge >= BannerTime) {
        _bannerFirst = (_bannerFirst + 1) % _banners.size();
        --_bannerCount;
        _bannerAge = _bannerCount > 0 ? 0.0f : -1.0f;
        _isBannerNew = true;
    }
    ShowBannerFrame();
}

void Celebrations::ShowBannerFrame() {
    if (_bannerAge < 0.0f) {
        _bannerNode->SetActive(false);
        return;
    }
    const Banner& banner = _banners[_bannerFirst];
    if (_isBannerNew) {
        _isBannerNew = false;
        _bannerTitle->SetText(banner.title);
        _bannerSubtitle->SetText(banner.subtitle);
        _bannerNode->SetActive(true);
    }
    // It pops in, stands, then fades as it rises a little.
    const float pop = EaseOutBack(std::clamp(_bannerAge / BannerPopTime, 0.0f, 1.0f));
    // Fading starts at 2.2 - 0.45 = 1.75 s. At 1.975 s it is half done, so alpha is 0.5 and, at
    // full motion, the banner has risen 12 units.
    const float fade = Smooth((_bannerAge - (BannerTime - BannerFadeTime)) / BannerFadeTime);
    // Reduced motion keeps a quarter of the pop's swing (and of its rise below).
    const float motion = GetWorld().Get<engine::Motion>().Amount();
    // At full motion the scale runs from 0.3 through about 1.07 to 1. With a motion of 0.25 it
    // starts at 0.825 instead. The floor keeps the scale above zero.
    const float scale = std::max(1.0f - motion * 0.7f * (1.0f - pop), 0.05f);
    _bannerNode->GetTransform().SetLocalScale({scale, scale, 1.0f});
    _bannerNode->GetComponent<RectLayout>()->AnchoredPosition = {0.0f, 96.0f - 24.0f * motion * fade};
    // Opacity is full after half the pop, 0.15 s, so the overshoot is seen at full strength. The
    // background multiplies this by its own alpha and stays slightly translucent.
    const float alpha = std::clamp(_bannerAge / (BannerPopTime * 0.5f), 0.0f, 1.0f) * (1.0f - fade);
    _bannerBack->SetColor({BannerBack.r, BannerBack.g, BannerBack.b, BannerBack.a * alpha});
    _bannerTitle->SetColor({banner.color.r, banner.color.g, banner.color.b, alpha});
    _bannerSubtitle->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

// One icon per unit gained, up to five: a gain of 3 sends 3, a gain of 1000 sends 5. Busy slots
// are skipped, and when free ones run out the remaining icons are simply not sent.
void Celebrations::Launch(Counter counter, int amount) {
    const int icons = std::clamp(amount, 1, IconsPerGain);
    const Vec2 from = AvatarOnCanvas();
    int launched = 0;
    for (Flyer& flyer : _flyers) {
        if (launched == icons) {
            break;
        }
        if (flyer.age >= 0.0f) {
            continue;
        }
        flyer.counter = counter;
        // Start points form rows of three: offsets -14, 0 and 14, then -14 and 0 again 12 units
        // higher. The fifth icon waits 0.28 s and lands about 0.98 s after launch.
        flyer.from = from + Vec2{static_cast<float>(launched % 3 - 1) * 14.0f,
                                 static_cast<float>(launched / 3) * -12.0f};
        flyer.age = 0.0f;
        _anyFlying = true;
        flyer.delay = FlightStagger * static_cast<float>(launched);
        flyer.image->Sprite = counter == Coins ? "coin" : "wood";
        ++launched;
    }
}

void Celebrations::AdvanceFlyers(float deltaTime) {
    if (!_anyFlying) {
        return;
    }
    // Cleared here and worked out again after the loop, so a frame in which the last icon lands
    // switches off the work of later frames.
    _anyFlying = false;
    for (Flyer& flyer : _flyers) {
        if (flyer.age < 0.0f) {
            continue;
        }
        flyer.age += deltaTime;
        Vec2 target{};
        engine::GameObject* node = nullptr;
        const float t = (flyer.age - flyer.delay) / FlightTime;
        // The target is read afresh each frame, so icons follow a counter that moves. If the HUD
        // goes away the icon is dropped in mid-air; node is then still null and nothing bumps.
        if (!CounterTarget(flyer.counter, target, node) || t >= 1.0f) {
            flyer.age = -1.0f;
            flyer.image->GetGameObject().SetActive(false);
            if (node) {
                // The counter bumps as the icon lands.
                engine::Tween& bump = _bumps[flyer.counter];
                // Icons of one gain land 0.07 s apart, so the counter's earlier punch is ended
                // before its handle is reused.
                bump.Kill(true);
                bump = engine::Tweens::PunchScale(node->GetTransform(), {0.18f, 0.18f, 0.0f}, 0.25f, 6, 0.6f);
            }
            continue;
        }
        if (t < 0.0f) {
            continue;
        }
        // Up and over in an arc, faster as it nears the counter.
        const float eased = t * t * (3.0f - 2.0f * t) * 0.5f + t * t * 0.5f;
        // Middle point of a quadratic Bezier, a fifth of the way across and 120 units above the
        // higher end; smaller y is higher. The three weights below sum to 1, so the path starts at
        // from and ends at target.
        const Vec2 control{flyer.from.x + (target.x - flyer.from.x) * 0.2f,
                           std::min(flyer.from.y, target.y) - 120.0f};
        const float u = 1.0f - eased;
        const Vec2 at = flyer.from * (u * u) + control * (2.0f * u * eased) + target * (eased * eased);
        auto* layout = flyer.image->GetGameObject().GetComponent<RectLayout>();
        layout->AnchoredPosition = at;
        const float size = 1.0f - 0.25f * eased;
        layout->SizeDelta = FlyerSize * size;
        flyer.image->GetGameObject().SetActive(true);
    }
    for (const Flyer& flyer : _flyers) {
        _anyFlying = _anyFlying || flyer.age >= 0.0f;
    }
}

bool Celebrations::CounterTarget(Counter counter, Vec2& target, engine::GameObject*& node) const {
    UIManager* ui = _context->GetUIManager();
    const GameHUDPanel* hud = ui ? ui->GetPanel<GameHUDPanel>() : nullptr;
    if (!hud || !hud->GetGameObject().IsActiveInHierarchy()) {
        return false;
    }
    const ResourceSubPanel* panel = counter == Coins ? hud->GetParts().coinsPanel : hud->GetParts().woodPanel;
    if (!panel) {
        return false;
    }
    // The whole sub-panel is returned for the bump, while the flight aims at its icon, or at the
    // panel's centre if it has none.
    node = &const_cast<ResourceSubPanel*>(panel)->GetGameObject();
    const engine::GameObject* icon = node->Find("Icon");
    const ScreenRect rect = RectOf(icon ? *icon : *node);
    const ScreenRect root = RectOf(*_root);
    target = rect.Center() - root.Min();
    return true;
}

Vec2 Celebrations::AvatarOnCanvas() const {
    const ScreenRect root = RectOf(*_root);
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    const UIManager* ui = _context->GetUIManager();
    if (!camera || !_context->PlayerController || !ui || !ui->Canvas()) {
        return root.Center();
    }
    const Vec3 screen =
        camera->WorldToScreenPoint(_context->PlayerController->Position() + Vec3{0.0f, 1.6f, 0.0f});
    const engine::ui::Canvas& canvas = *ui->Canvas();
    // The camera's y runs upwards and the canvas's downwards: a y of 100 in a height of 1080
    // becomes 980.
    const Vec2 window{screen.x, static_cast<float>(camera->PixelHeight) - screen.y};
    return canvas.ToCanvasPoint(window) - root.Min();
}
