#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "desktop/AdOverlay.h"
#include "desktop/BannerLayout.h"
#include "desktop/DisplayLossWatch.h"
#include "desktop/EffectsDrawer.h"
#include "desktop/GlApi.h"
#include "desktop/GlMeshRenderer.h"
#include "desktop/ScaledSceneTarget.h"
#include "desktop/SceneDrawList.h"
#include "desktop/ScreenCapture.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/SdlInput.h"
#include "desktop/TextureCache.h"
#include "desktop/UiDrawer.h"
#include "desktop/WindowIcon.h"
#include "desktop/WorldLabelDrawer.h"
#include "desktop/WorldProjection.h"
#include "engine/audio/Haptics.h"
#include "engine/fx/Effects.h"
#include "engine/input/InputState.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/ModelCache.h"
#include "engine/render/ResolutionScale.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"

// All that a window in a browser does differently from one on a desktop.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "desktop/browser/BrowserConsole.h"
#include "desktop/browser/BrowserPage.h"

namespace engine {
namespace {

// The browser: WebGL 2, frames paced and looped by the browser, and the page around the game.
class Host {
public:
    // A browser lets a page go fullscreen only while it handles a player's gesture, which SDL's
    // request (deferred to the next event it handles) misses: the page asks itself.
    static constexpr bool PageAsksForFullscreen = true;
    // The browser calls once a display frame when it can: no swap interval, the loop never
    // blocks, and a longer interval is a frame that took too long (on the desktop the driver's
    // swap interval would mix in).
    static constexpr bool PacesFrames = true;

    static void SetGlAttributes() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }

    // The browser owns the loop: it calls back once a display frame, and a page never returns
    // from here (the stack below stays as it is while the callbacks run).
    template <class Shell> static void RunFrames(Shell& shell) {
        emscripten_set_main_loop_arg(
            [](void* self) {
                if (!static_cast<Shell*>(self)->Frame()) {
                    emscripten_cancel_main_loop();
                }
            },
            &shell, 0, true);
    }

    // The page's console and its life cycle; `fullscreenChanged` hears what the browser did.
    void Open(World& world, std::function<void(bool)> fullscreenChanged, bool fullscreen) {
        _console = std::make_unique<BrowserConsole>(world);
        _page = std::make_unique<BrowserPage>(world, std::move(fullscreenChanged));
        if (fullscreen) {
            _page->SetFullscreen(true); // at the player's first touch
        }
    }

    // The page asks the browser, which tells when it has switched.
    void SetFullscreen(bool fullscreen) { _page->SetFullscreen(fullscreen); }

    // The page learns of each drawn frame and the seconds it took (its first one ends the
    // loading screen).
    void ReportFrame(long frames, double seconds, float sceneScale) {
        EM_ASM(
            {
                if (Module.onFrameDrawn)
                    Module.onFrameDrawn($0, $1, $2);
            },
            static_cast<double>(frames), seconds, static_cast<double>(sceneScale));
    }

private:
    std::unique_ptr<BrowserConsole> _console;
    std::unique_ptr<BrowserPage> _page;
};

} // namespace
} // namespace engine
#else
namespace engine {
namespace {

// The desktop: an OpenGL 3.3 core context, the game's own loop paced to the world's frame rate,
// and SDL switching the window to fullscreen.
class Host {
public:
    static constexpr bool PageAsksForFullscreen = false;
    static constexpr bool PacesFrames = false;

    static void SetGlAttributes() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }

    template <class Shell> static void RunFrames(Shell& shell) {
        while (shell.Frame()) {
            shell.Pace();
        }
    }

    void Open(World&, const std::function<void(bool)>&, bool) {}
    void SetFullscreen(bool) {}
    void ReportFrame(long, double, float) {}
};

} // namespace
} // namespace engine
#endif

namespace engine {
namespace {

// About half a second at the game's frame rate.
constexpr int SettleFrames = 15;

// The game's light haptic tick becomes a brief gamepad rumble.
class GamepadHaptics : public HapticDevice {
public:
    explicit GamepadHaptics(SdlInput& input) : _input(input) {}
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void Selection() override {
        if (_enabled) {
            _input.Rumble(0.25f, 40);
        }
    }

private:
    SdlInput& _input;
    bool _enabled = true;
};

// The software renderer takes and gives back tens of megabytes a frame (its bins, its
// scratch); past the C library's thresholds each becomes a fresh mapping whose pages fault in
// again. Held in the heap instead, a frame reuses the last frame's pages.
void KeepTheDriversMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

double ClockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Started at the beginning of a frame; tells what the frame cost when it is over.
class FrameStopwatch {
public:
    FrameStopwatch()
        : _wall(std::chrono::steady_clock::now()), _processor(ClockSeconds(CLOCK_PROCESS_CPUTIME_ID)),
          _mainThread(ClockSeconds(CLOCK_THREAD_CPUTIME_ID)) {}
    // The step is over: what follows is drawing.
    void StepDone() { _stepDone = ClockSeconds(CLOCK_THREAD_CPUTIME_ID); }
    FrameCost Cost() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - _wall).count(),
                ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - _processor,
                ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - _mainThread, _stepDone - _mainThread};
    }

private:
    std::chrono::steady_clock::time_point _wall;
    double _processor;
    double _mainThread;
    double _stepDone = 0;
};

// The steps that open the window, each closing what it opened when it is destroyed: the shell
// holds them in the order they open, so they close in reverse.

// SDL's video, timer and gamepads, and the watch over the display they connect to. It closes last:
// the display's pending answers are drained and the watch released before SDL_Quit, so no error
// arrives after SDL has put Xlib's handler back; with the display gone nothing is asked of it.
class SdlVideo {
public:
    SdlVideo() = default;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo() {
        if (displayLoss.DisplayLost()) {
            displayLoss.Release();
            return;
        }
        displayLoss.Drain();
        displayLoss.Release();
        SDL_Quit(); // also undoes a start that failed half-way
    }

    // `invisibleAllowed`: a recording may run where SDL falls back to an invisible window.
    bool Open(bool invisibleAllowed, std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot start the display: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to an invisible window; a player would see nothing.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !invisibleAllowed) {
            error = "no display to open a window on";
            return false;
        }
        return true;
    }

    DisplayLossWatch displayLoss;
};

// The window, watched for its loss; a window that went with the display is not asked to close.
class Window {
public:
    explicit Window(DisplayLossWatch& displayLoss) : _displayLoss(displayLoss) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (_window && !_displayLoss.DisplayLost()) {
            SDL_DestroyWindow(_window);
        }
    }

    bool Open(const DesktopOptions& options, std::string& error) {
        Host::SetGlAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow(
            options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
            options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                (options.fullscreen && !Host::PageAsksForFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        _displayLoss.Watch(_window);
        return true;
    }

    SDL_Window* Get() const { return _window; }

private:
    DisplayLossWatch& _displayLoss;
    SDL_Window* _window = nullptr;
};

// The GL context, current on the window; like the window, it is not closed once the display is gone.
class GlContext {
public:
    explicit GlContext(const DisplayLossWatch& displayLoss) : _displayLoss(displayLoss) {}
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext() {
        if (_context && !_displayLoss.DisplayLost()) {
            SDL_GL_DeleteContext(_context);
        }
    }

    // `recording`: frames are not held to the display's rate.
    bool Open(SDL_Window* window, bool recording, std::string& error) {
        _context = SDL_GL_CreateContext(window);
        if (!_context) {
            error = std::string("cannot create an ") + GlContextName + " context: " + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, _context);
        if constexpr (!Host::PacesFrames) {
            SDL_GL_SetSwapInterval(recording ? 0 : 1);
        }
        return true;
    }

    SDL_GLContext Get() const { return _context; }

private:
    const DisplayLossWatch& _displayLoss;
    SDL_GLContext _context = nullptr;
};

// ImGui with its SDL and OpenGL backends.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer() {
        if (_open) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
    }

    void Open(SDL_Window* window, SDL_GLContext context) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the player's files
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window, context);
        ImGui_ImplOpenGL3_Init(ImGuiGlslVersion);
        _open = true;
    }

private:
    bool _open = false;
};

// What draws the scene: its renderer, the smaller target it may be drawn to, the textures and the
// models. Declared in reverse of the order they go in: the renderer first, the models last.
struct Renderers {
    std::unique_ptr<ModelCache> models;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<ScaledSceneTarget> sceneTarget;
    std::unique_ptr<GlMeshRenderer> meshRenderer;
    bool countingFragments = false;

    bool Open(const std::filesystem::path& content, Log& log, bool countFragments, std::string& error) {
        try {
            meshRenderer = std::make_unique<GlMeshRenderer>();
            sceneTarget = std::make_unique<ScaledSceneTarget>();
            if (countFragments) {
                countingFragments = meshRenderer->CountFragments();
            }
            textures = std::make_unique<TextureCache>(content, log);
            models = std::make_unique<ModelCache>(content, log);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        return true;
    }
};

// Something the window lends the world (its draw-item cache, the sound, the fullscreen switch, the
// gamepad's rumble, the frame capture), taken back when the step closes: before the GL objects go.
class Lent {
public:
    Lent() = default;
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    ~Lent() {
        if (_takeBack) {
            _takeBack();
        }
    }

    void Lend(const std::function<void()>& lend, std::function<void()> takeBack) {
        lend();
        _takeBack = std::move(takeBack);
    }

private:
    std::function<void()> _takeBack;
};
} // namespace

struct DesktopApp::Impl {
    World& world;
    DesktopOptions options;
    bool quit = false;
    bool screenshotRequested = false;
    std::vector<std::filesystem::path> requestedScreenshots;
    // The scene's pixels in the last frame (fewer than the window's while it is drawn smaller).
    double scenePixels = 0;
    long pageFaultsBefore = 0;
    SceneDrawList drawList;
    UiDrawer uiDrawer;
    WorldLabelDrawer labelDrawer;
    EffectsDrawer effectsDrawer;
    // Labels in the world are drawn large; a font of their own keeps them sharp.
    ImFont* worldFont = nullptr;
    AdOverlay adOverlay{world.Get<sdk::AdNetwork>()};
    SdlInput input{world.Get<InputState>()};
    GamepadHaptics haptics{input};
    SdlAudioOutput audio{world};
    // Minimised or away: the world waits, silent, until the player is back.
    bool paused = false;
    // The window's place and size when not fullscreen, for the next start.
    WindowPlacement placement;
    // Frames left until a fullscreen switch has settled.
    int settleFrames = 0;
    // A phone's browser may not draw the scene at the screen's resolution in time: it is drawn
    // smaller then, and stretched (the panels and texts keep the screen's resolution).
    ResolutionScale sceneScale;
    int drawnWidth = 0;
    int drawnHeight = 0;
    // The frame clock.
    Uint64 last = 0;
    Uint64 frameStart = 0;
    double frequency = 1.0;
    long frames = 0;

    // The steps of opening, in their order: they close in reverse, before the members above.
    SdlVideo video;
    Window window{video.displayLoss};
    GlContext gl{video.displayLoss};
    ImGuiLayer imgui;
    Renderers renderers;
    Lent drawItems;
    Lent sound;
    Lent displaySwitch;
    Lent gamepadRumble;
    Lent frameCapture;
    Host host;

    Impl(World& w, DesktopOptions o) : world(w), options(std::move(o)) {}

    bool Open(std::string& error) {
        KeepTheDriversMemory();
        // Only recordings (a frame limit) may run where a player would see nothing.
        if (!video.Open(options.frameLimit > 0, error) || !OpenWindow(error) ||
            !gl.Open(window.Get(), options.frameLimit > 0, error)) {
            return false;
        }
        imgui.Open(window.Get(), gl.Get());
        LoadFont();
        ReportGraphicsMemory();
        if (!renderers.Open(world.Get<Platform>().ContentDirectory(), world.Get<Log>(),
                            static_cast<bool>(options.frameCost), error)) {
            return false;
        }
        ResolveFromRenderers();
        LendToWorld();
        host.Open(
            world,
            [this](bool fullscreen) {
                placement.fullscreen = fullscreen;
                world.Get<Display>().ReportFullscreen(fullscreen);
            },
            options.fullscreen);
        return true;
    }

    bool OpenWindow(std::string& error) {
        placement.width = options.width;
        placement.height = options.height;
        placement.x = options.x;
        placement.y = options.y;
        placement.fullscreen = options.fullscreen;
        if (!window.Open(options, error)) {
            return false;
        }
        SetWindowIcon(window.Get(), world.Get<Platform>().Resource("icon.png"), world.Get<Log>());
        RememberWindowedPlacement();
        return true;
    }

    void ResolveFromRenderers() {
        TextureCache& textures = *renderers.textures;
        ModelCache& models = *renderers.models;
        auto texture = [&textures](const std::string& name) {
            return textures.Get(name);
        };
        drawList.SetTextureResolver(texture);
        drawList.SetModelResolver([&models](const std::string& file) { return models.Get(file); });
        uiDrawer.SetTextureResolver(texture);
        labelDrawer.SetTextureResolver(texture);
        effectsDrawer.SetTextureResolver(texture);
    }

    // What the window lends the world, each taken back by its own step.
    void LendToWorld() {
        // From here on the scene tells the renderer what changes instead of being walked each frame.
        drawItems.Lend([this] { world.KeepDrawItems(true); }, [this] { world.KeepDrawItems(false); });
        world.Get<InputState>().Reset();
        // Particles and floating texts exist only where they are seen.
        Effects::Of(world).SetDrawn(true);
        sound.Lend([this] { OpenSound(); }, [this] { audio.Close(); });
        Display& display = world.Get<Display>();
        displaySwitch.Lend(
            [this, &display] {
                display.ReportFullscreen(options.fullscreen);
                display.SetSwitch([this](bool fullscreen) { SetFullscreen(fullscreen); });
            },
            [&display] { display.SetSwitch(nullptr); });
        Haptics& rumble = world.Get<Haptics>();
        gamepadRumble.Lend(
            [this, &rumble] {
                haptics.SetEnabled(rumble.Device().IsEnabled());
                rumble.SetDevice(&haptics);
            },
            [this, &rumble] {
                input.CloseGamepad(); // before SDL_Quit
                rumble.SetDevice(nullptr);
            });
        // The last drawn frame, for the engine's capture (the back buffer holds it until the swap).
        ScreenCapture& capture = world.Get<ScreenCapture>();
        frameCapture.Lend(
            [this, &capture] {
                capture.SetProvider([this](CapturedImage& image) {
                    if (drawnWidth <= 0 || drawnHeight <= 0) {
                        return false;
                    }
                    image.width = drawnWidth;
                    image.height = drawnHeight;
                    image.rgba = ReadFramePixels(drawnWidth, drawnHeight);
                    return true;
                });
            },
            [&capture] { capture.SetProvider(nullptr); });
    }

    void OpenSound() {
        if (options.mute) {
            return;
        }
        std::string error;
        if (!audio.Open(error)) {
            world.Get<Log>().Message("Playing without sound (" + error + ")");
        }
    }

    // Drawable pixels per window point (1 but on high-density displays).
    float PixelDensity() const {
        int points = 0, pixels = 0, height = 0;
        SDL_GetWindowSize(window.Get(), &points, &height);
        SDL_GL_GetDrawableSize(window.Get(), &pixels, &height);
        return points > 0 && pixels > points ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    }

    void LoadFont() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        if (SDL_RWops* probe = SDL_RWFromFile(font, "rb")) {
            SDL_RWclose(probe);
            // On a high-density display a point is several pixels: letters are rasterised for the
            // pixels and drawn at their size in points.
            const float density = PixelDensity();
            ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 22.0f * density);
            ImGui::GetIO().FontGlobalScale = 1.0f / density;
            worldFont = ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 48.0f * density, nullptr,
                                                                 UiDrawer::GlyphRanges());
            // Panels scale up on large windows: drawn from the large glyphs they stay sharp.
            uiDrawer.SetFont(worldFont);
            adOverlay.SetFont(worldFont);
        }
    }

    // Fullscreen on the desktop's own resolution; back in a window at its old place and size.
    void SetFullscreen(bool fullscreen) {
        if (fullscreen == placement.fullscreen) {
            return;
        }
        if constexpr (Host::PageAsksForFullscreen) {
            placement.fullscreen = fullscreen;
            host.SetFullscreen(fullscreen);
            return;
        }
        if (fullscreen) {
            RememberWindowedPlacement();
        }
        if (SDL_SetWindowFullscreen(window.Get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            world.Get<Log>().Error(std::string("Cannot change the window: ") + SDL_GetError());
            return;
        }
        placement.fullscreen = fullscreen;
        settleFrames = SettleFrames;
        if (!fullscreen) {
            // Back where it was, also where no window manager restores it.
            SDL_SetWindowSize(window.Get(), placement.width, placement.height);
            if (placement.x && placement.y) {
                SDL_SetWindowPosition(window.Get(), *placement.x, *placement.y);
            }
        }
        world.Get<Display>().ReportFullscreen(fullscreen);
    }

    // The windowed place and size, as the player left them. The moves and sizes that a switch to
    // or from fullscreen brings arrive over the next frames and are not the player's.
    void RememberWindowedPlacement() {
        if (placement.fullscreen || settleFrames > 0 ||
            (SDL_GetWindowFlags(window.Get()) &
             (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
            return;
        }
        int x = 0, y = 0;
        SDL_GetWindowPosition(window.Get(), &x, &y);
        SDL_GetWindowSize(window.Get(), &placement.width, &placement.height);
        placement.x = x;
        placement.y = y;
    }

    void SavePlacement() {
        PreferenceStore& preferences = world.Get<Platform>().Preferences();
        placement.Save(preferences);
        preferences.Flush();
    }

    // Away from the game (minimised, another window in front): it saves, as focus loss always
    // did, and stops until the player is back. Recordings never pause.
    void SetPaused(bool away) {
        if (options.frameLimit > 0 || away == paused) {
            return;
        }
        paused = away;
        audio.SetPaused(away);
        world.SetApplicationFocus(!away);
        if (away) {
            SavePlacement();
        }
    }

    static bool IsWindowKey(const SDL_Keysym& key) {
        return key.sym == SDLK_F11 || key.sym == SDLK_F12 ||
               (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
    }

    // A key, a button or a touch from the person at the machine (not the keys that steer the
    // window itself).
    static bool IsPlayerInput(const SDL_Event& event) {
        switch (event.type) {
        case SDL_KEYDOWN:
            return !event.key.repeat && !IsWindowKey(event.key.keysym);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            return true;
        default:
            return false;
        }
    }

    // The driver's figure where it tells one (NVX or ATI extensions); otherwise the probe's default stays.
    void ReportGraphicsMemory() {
        GLint kb = 0;
        if (GlHasExtension("GL_NVX_gpu_memory_info")) {
            glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        } else if (GlHasExtension("GL_ATI_meminfo")) {
            GLint info[4] = {};
            glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, info);
            kb = info[0];
        }
        if (kb > 0) {
            world.Get<Platform>().System().graphicsMemoryMB = kb / 1024;
        }
    }

    void PollEvents() {
        input.BeginFrame();
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window.Get(), &windowWidth, &windowHeight);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            input.Handle(event, windowWidth, windowHeight);
            switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12) {
                    screenshotRequested = true;
                } else if (IsWindowKey(event.key.keysym) && !event.key.repeat) {
                    SetFullscreen(!placement.fullscreen);
                }
                break;
            default:
                break;
            }
            if (options.onPlayerInput && IsPlayerInput(event)) {
                options.onPlayerInput();
            }
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (options.frameLimit > 0) {
                world.SetApplicationFocus(false); // a recording still saves as the game always did
            }
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (options.frameLimit > 0) {
                world.SetApplicationFocus(true);
            }
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberWindowedPlacement();
            break;
        default:
            break;
        }
    }

    void DrawFrame(int width, int height) {
        GlFrameSettings frame;
        // The camera keeps the screen's size: touches and texts are placed in its pixels.
        bool hasCamera = drawList.Gather(world, width, height, frame);
        const float scale = sceneScale.Scale();
        const bool scaled =
            scale < 1.0f &&
            renderers.sceneTarget->Begin(std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
                                         std::max(1, static_cast<int>(static_cast<float>(height) * scale)));
        if (scaled) {
            frame.framebuffer = renderers.sceneTarget->Framebuffer();
            frame.width = renderers.sceneTarget->Width();
            frame.height = renderers.sceneTarget->Height();
        } else {
            glViewport(0, 0, width, height);
        }
        scenePixels = static_cast<double>(frame.width) * frame.height;
        glClearColor(frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (hasCamera) {
            renderers.meshRenderer->Draw(frame, drawList.Items());
            renderers.meshRenderer->CollectUnused();
        }
        if (scaled) {
            renderers.sceneTarget->End(width, height);
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImVec2 logical = ImGui::GetIO().DisplaySize;
        const sdk::AdNetwork& network = world.Get<sdk::AdNetwork>();
        const BannerLayout layout = LayOutBanner(logical.x, logical.y, network.Screen().bannerPosition,
                                                 static_cast<float>(network.Settings().bannerHeight));
        labelDrawer.SetCovers(UiDrawer::Covers(world, layout.panels));
        DrawWorldTexts(width, height);
        uiDrawer.Draw(world, layout.panels);
        adOverlay.Draw(logical.x, logical.y, layout.banner);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // Labels, particles and floating texts of the scene, drawn over it at their projected points.
    void DrawWorldTexts(int width, int height) {
        DrawItemCache* cache = world.DrawItems();
        Camera* camera = cache ? cache->MainCamera() : nullptr;
        if (!camera) {
            return;
        }
        const WorldProjection projection(*camera, width, height);
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        ImFont& font = worldFont ? *worldFont : *ImGui::GetFont();
        effectsDrawer.DrawParticles(world, projection, draw);
        labelDrawer.Draw(world, projection, draw, font);
        effectsDrawer.DrawFloatingTexts(world, projection, draw, font);
    }

    // `announce`: say where it went (the game's own screenshot commands say so themselves).
    void TakeScreenshot(const std::filesystem::path& path, int width, int height, bool announce = true) {
        std::string error;
        if (WriteFramePng(path, width, height, error)) {
            if (announce) {
                world.Get<Log>().Message("Screenshot saved: " + path.string());
            }
        } else {
            world.Get<Log>().Error("Screenshot failed: " + error);
        }
    }

    int Run() {
        frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        last = SDL_GetPerformanceCounter();
        Host::RunFrames(*this);
        if (video.displayLoss.WindowLost()) {
            world.Get<Log>().Message(video.displayLoss.DisplayLost()
                                         ? "The display is gone: saving and closing"
                                         : "The window was closed by the system: saving and closing");
        }
        // Closing the window keeps where it was for the next start; the game saves as its scene
        // ends.
        SavePlacement();
        return 0;
    }

    // One frame: input, a step of the world, drawing, screenshots; false once the loop is over.
    bool Frame() {
        if (quit || video.displayLoss.WindowLost() || (options.stopRequested && options.stopRequested())) {
            return false;
        }
        PollEvents();
        if (video.displayLoss.WindowLost()) {
            return false;
        }
        if (settleFrames > 0) {
            --settleFrames;
        }
        if (paused) {
            // Nothing moves; the picture stays on screen while the window shows.
            if constexpr (!Host::PacesFrames) {
                SDL_WaitEventTimeout(nullptr, 100); // the page's loop must never block
            }
            if (!(SDL_GetWindowFlags(window.Get()) & SDL_WINDOW_MINIMIZED)) {
                int width = options.width, height = options.height;
                SDL_GL_GetDrawableSize(window.Get(), &width, &height);
                DrawFrame(width, height);
                SDL_GL_SwapWindow(window.Get());
            }
            last = SDL_GetPerformanceCounter();
            return !quit;
        }
        input.SetCapturedByOverlay(ImGui::GetIO().WantCaptureMouse, ImGui::GetIO().WantCaptureKeyboard);
        if (options.beforeFrame) {
            options.beforeFrame();
        }
        Uint64 now = frameStart = SDL_GetPerformanceCounter();
        const auto interval = static_cast<float>(static_cast<double>(now - last) / frequency);
        if (Host::PacesFrames && sceneScale.Frame(interval)) {
            world.Get<Log>().Message("Drawing the scene at " +
                                     std::to_string(std::lround(sceneScale.Scale() * 100)) +
                                     "% of the screen's resolution");
        }
        // A stalled frame (a dragged window, a breakpoint) must not become one giant step.
        float dt = std::clamp(interval, 1.0f / 240, 0.1f);
        if (options.frameLimit > 0) {
            dt = 1.0f / 30; // recorded runs advance the same game time on every machine
        }
        last = now;
        FrameStopwatch stopwatch;
        world.Step(dt);
        audio.Publish();
        stopwatch.StepDone();
        int width = options.width, height = options.height;
        SDL_GL_GetDrawableSize(window.Get(), &width, &height);
        DrawFrame(width, height);
        drawnWidth = width;
        drawnHeight = height;
        ++frames;
        bool lastFrame = options.frameLimit > 0 && frames >= options.frameLimit;
        if (screenshotRequested && options.nextScreenshotPath) {
            TakeScreenshot(options.nextScreenshotPath(), width, height);
        }
        screenshotRequested = false;
        for (const auto& path : requestedScreenshots) {
            TakeScreenshot(path, width, height, false);
        }
        requestedScreenshots.clear();
        if (lastFrame && !options.finalScreenshot.empty()) {
            TakeScreenshot(options.finalScreenshot, width, height);
        }
        SDL_GL_SwapWindow(window.Get());
        if (options.frameCost) {
            glFinish();
            FrameCost cost = stopwatch.Cost();
            if (renderers.countingFragments) {
                const GlMeshRenderer::Fragments fragments = renderers.meshRenderer->ReadFragments();
                cost.sceneFragments = static_cast<double>(fragments.scene);
                cost.shadowFragments = static_cast<double>(fragments.shadow);
            }
            cost.pixels = scenePixels;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            const long faults = usage.ru_minflt + usage.ru_majflt;
            cost.pageFaults = pageFaultsBefore > 0 ? static_cast<double>(faults - pageFaultsBefore) : 0.0;
            pageFaultsBefore = faults;
            options.frameCost(cost);
        }
        // The page learns of each drawn frame and the seconds it took (its first one ends the
        // loading screen).
        host.ReportFrame(frames, static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency,
                         sceneScale.Scale());
        return !lastFrame;
    }

    // Sleeps off what is left of the frame when the world asks for a frame rate.
    void Pace() {
        int fps = world.Time().targetFrameRate;
        if (fps <= 0 || (options.frameLimit > 0 && !options.paceRecording)) {
            return;
        }
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        double budget = 1.0 / fps;
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
};

DesktopApp::DesktopApp(World& world, DesktopOptions options)
    : _impl(std::make_unique<Impl>(world, std::move(options))) {}

DesktopApp::~DesktopApp() = default;

bool DesktopApp::Open(std::string& error) {
    return _impl->Open(error);
}

int DesktopApp::Run() {
    return _impl->Run();
}

void DesktopApp::RequestScreenshot(std::filesystem::path path) {
    _impl->requestedScreenshots.push_back(std::move(path));
}

std::uint64_t DesktopApp::AudioFramesMixed() const {
    return _impl->audio.FramesMixed();
}

std::uint64_t DesktopApp::AudioPlayingFrame() const {
    return _impl->audio.PlayingFrame();
}

int DesktopApp::AudioRate() const {
    return _impl->audio.OutputRate();
}

SceneFrameStats DesktopApp::LastSceneFrame() const {
    if (!_impl->renderers.meshRenderer) {
        return {};
    }
    const GlMeshRenderer::Stats& stats = _impl->renderers.meshRenderer->LastFrame();
    return {stats.shadowPasses, stats.shadowCasters};
}

} // namespace engine
