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
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "desktop/browser/BrowserConsole.h"
#include "desktop/browser/BrowserPage.h"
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

namespace engine {
namespace {

// About half a second at the game's frame rate.
constexpr int SettleFrames = 15;

#ifdef __EMSCRIPTEN__
// A browser lets a page go fullscreen only while it handles a player's gesture, which SDL's
// request (deferred to the next event it handles) misses: the page asks itself.
constexpr bool PageAsksForFullscreen = true;
#else
constexpr bool PageAsksForFullscreen = false;
#endif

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

} // namespace

struct DesktopApp::Impl {
    World& world;
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    bool imgui = false;
    bool quit = false;
    bool screenshotRequested = false;
    std::vector<std::filesystem::path> requestedScreenshots;
    std::unique_ptr<GlMeshRenderer> meshRenderer;
    bool countingFragments = false;
    // The scene's pixels in the last frame (fewer than the window's while it is drawn smaller).
    double scenePixels = 0;
    long pageFaultsBefore = 0;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<ModelCache> models;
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
    DisplayLossWatch displayLoss;
    // The window's place and size when not fullscreen, for the next start.
    WindowPlacement placement;
    // Frames left until a fullscreen switch has settled.
    int settleFrames = 0;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<BrowserConsole> console;
    std::unique_ptr<BrowserPage> page;
#endif
    // A phone's browser may not draw the scene at the screen's resolution in time: it is drawn
    // smaller then, and stretched (the panels and texts keep the screen's resolution).
    ResolutionScale sceneScale;
    std::unique_ptr<ScaledSceneTarget> sceneTarget;
    int drawnWidth = 0;
    int drawnHeight = 0;
    // The frame clock.
    Uint64 last = 0;
    Uint64 frameStart = 0;
    double frequency = 1.0;
    long frames = 0;

    Impl(World& w, DesktopOptions o) : world(w), options(std::move(o)) {}

    ~Impl() {
#ifdef __EMSCRIPTEN__
        page.reset();
        console.reset();
#endif
        audio.Close();
        world.Get<Display>().SetSwitch(nullptr);
        input.CloseGamepad(); // before SDL_Quit below
        world.Get<Haptics>().SetDevice(nullptr);
        world.Get<ScreenCapture>().SetProvider(nullptr);
        meshRenderer.reset();
        sceneTarget.reset();
        textures.reset();
        world.KeepDrawItems(false);
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (displayLoss.DisplayLost()) {
            // The context and the window went with the display; asking it to close them would
            // only fail again.
            displayLoss.Release();
            return;
        }
        if (glContext) {
            SDL_GL_DeleteContext(glContext);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        displayLoss.Drain();
        displayLoss.Release();
        SDL_Quit();
    }

    bool Open(std::string& error) {
        KeepTheDriversMemory();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("cannot start the display: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to an invisible window; a player would see nothing, so
        // only recordings (a frame limit) may run there.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && options.frameLimit <= 0) {
            error = "no display to open a window on";
            return false;
        }
#ifdef __EMSCRIPTEN__
        // WebGL 2.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        placement.width = options.width;
        placement.height = options.height;
        placement.x = options.x;
        placement.y = options.y;
        placement.fullscreen = options.fullscreen;
        window = SDL_CreateWindow(
            options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
            options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                (options.fullscreen && !PageAsksForFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        displayLoss.Watch(window);
        SetWindowIcon(window, world.Get<Platform>().Resource("icon.png"), world.Get<Log>());
        RememberWindowedPlacement();
        glContext = SDL_GL_CreateContext(window);
        if (!glContext) {
            error = std::string("cannot create an ") + GlContextName + " context: " + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, glContext);
#ifndef __EMSCRIPTEN__
        // The browser paces the frames itself, to the display.
        SDL_GL_SetSwapInterval(options.frameLimit > 0 ? 0 : 1);
#endif

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the player's files
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window, glContext);
        ImGui_ImplOpenGL3_Init(ImGuiGlslVersion);
        imgui = true;
        LoadFont();
        ReportGraphicsMemory();
        try {
            meshRenderer = std::make_unique<GlMeshRenderer>();
            sceneTarget = std::make_unique<ScaledSceneTarget>();
            if (options.frameCost) {
                countingFragments = meshRenderer->CountFragments();
            }
            textures =
                std::make_unique<TextureCache>(world.Get<Platform>().ContentDirectory(), world.Get<Log>());
            models = std::make_unique<ModelCache>(world.Get<Platform>().ContentDirectory(), world.Get<Log>());
            drawList.SetTextureResolver([this](const std::string& name) { return textures->Get(name); });
            drawList.SetModelResolver([this](const std::string& file) { return models->Get(file); });
            uiDrawer.SetTextureResolver([this](const std::string& name) { return textures->Get(name); });
            labelDrawer.SetTextureResolver([this](const std::string& name) { return textures->Get(name); });
            effectsDrawer.SetTextureResolver([this](const std::string& name) { return textures->Get(name); });
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        // From here on the scene tells the renderer what changes instead of being walked each frame.
        world.KeepDrawItems(true);
        world.Get<InputState>().Reset();
        // Particles and floating texts exist only where they are seen.
        Effects::Of(world).SetDrawn(true);
        OpenSound();
        world.Get<Display>().ReportFullscreen(options.fullscreen);
        world.Get<Display>().SetSwitch([this](bool fullscreen) { SetFullscreen(fullscreen); });
        haptics.SetEnabled(world.Get<Haptics>().Device().IsEnabled());
        world.Get<Haptics>().SetDevice(&haptics);
        // The last drawn frame, for the engine's capture (the back buffer holds it until the swap).
        world.Get<ScreenCapture>().SetProvider([this](CapturedImage& image) {
            if (drawnWidth <= 0 || drawnHeight <= 0) {
                return false;
            }
            image.width = drawnWidth;
            image.height = drawnHeight;
            image.rgba = ReadFramePixels(drawnWidth, drawnHeight);
            return true;
        });
#ifdef __EMSCRIPTEN__
        console = std::make_unique<BrowserConsole>(world);
        page = std::make_unique<BrowserPage>(world, [this](bool fullscreen) {
            placement.fullscreen = fullscreen;
            world.Get<Display>().ReportFullscreen(fullscreen);
        });
        if (options.fullscreen) {
            page->SetFullscreen(true); // at the player's first touch
        }
#endif
        return true;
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
        SDL_GetWindowSize(window, &points, &height);
        SDL_GL_GetDrawableSize(window, &pixels, &height);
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
#ifdef __EMSCRIPTEN__
        // The page asks the browser, which tells when it has switched.
        placement.fullscreen = fullscreen;
        page->SetFullscreen(fullscreen);
        return;
#endif
        if (fullscreen) {
            RememberWindowedPlacement();
        }
        if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            world.Get<Log>().Error(std::string("Cannot change the window: ") + SDL_GetError());
            return;
        }
        placement.fullscreen = fullscreen;
        settleFrames = SettleFrames;
        if (!fullscreen) {
            // Back where it was, also where no window manager restores it.
            SDL_SetWindowSize(window, placement.width, placement.height);
            if (placement.x && placement.y) {
                SDL_SetWindowPosition(window, *placement.x, *placement.y);
            }
        }
        world.Get<Display>().ReportFullscreen(fullscreen);
    }

    // The windowed place and size, as the player left them. The moves and sizes that a switch to
    // or from fullscreen brings arrive over the next frames and are not the player's.
    void RememberWindowedPlacement() {
        if (placement.fullscreen || settleFrames > 0 ||
            (SDL_GetWindowFlags(window) &
             (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
            return;
        }
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &placement.width, &placement.height);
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
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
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
            sceneTarget->Begin(std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
                               std::max(1, static_cast<int>(static_cast<float>(height) * scale)));
        if (scaled) {
            frame.framebuffer = sceneTarget->Framebuffer();
            frame.width = sceneTarget->Width();
            frame.height = sceneTarget->Height();
        } else {
            glViewport(0, 0, width, height);
        }
        scenePixels = static_cast<double>(frame.width) * frame.height;
        glClearColor(frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (hasCamera) {
            meshRenderer->Draw(frame, drawList.Items());
            meshRenderer->CollectUnused();
        }
        if (scaled) {
            sceneTarget->End(width, height);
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
#ifdef __EMSCRIPTEN__
        // The browser owns the loop: it calls back once a display frame, and a page never
        // returns from here (the stack below stays as it is while the callbacks run).
        emscripten_set_main_loop_arg(
            [](void* self) {
                if (!static_cast<Impl*>(self)->Frame()) {
                    emscripten_cancel_main_loop();
                }
            },
            this, 0, true);
#else
        while (Frame()) {
            Pace();
        }
#endif
        if (displayLoss.WindowLost()) {
            world.Get<Log>().Message(displayLoss.DisplayLost()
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
        if (quit || displayLoss.WindowLost() || (options.stopRequested && options.stopRequested())) {
            return false;
        }
        PollEvents();
        if (displayLoss.WindowLost()) {
            return false;
        }
        if (settleFrames > 0) {
            --settleFrames;
        }
        if (paused) {
            // Nothing moves; the picture stays on screen while the window shows.
#ifndef __EMSCRIPTEN__
            SDL_WaitEventTimeout(nullptr, 100); // the page's loop must never block
#endif
            if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) {
                int width = options.width, height = options.height;
                SDL_GL_GetDrawableSize(window, &width, &height);
                DrawFrame(width, height);
                SDL_GL_SwapWindow(window);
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
#ifdef __EMSCRIPTEN__
        // The browser calls once a display frame when it can: a longer interval is a frame that
        // took too long (on the desktop the driver's swap interval would mix in).
        if (sceneScale.Frame(interval)) {
            world.Get<Log>().Message("Drawing the scene at " +
                                     std::to_string(std::lround(sceneScale.Scale() * 100)) +
                                     "% of the screen's resolution");
        }
#endif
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
        SDL_GL_GetDrawableSize(window, &width, &height);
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
        SDL_GL_SwapWindow(window);
        if (options.frameCost) {
            glFinish();
            FrameCost cost = stopwatch.Cost();
            if (countingFragments) {
                const GlMeshRenderer::Fragments fragments = meshRenderer->ReadFragments();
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
        ReportFrameToPage(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);
        return !lastFrame;
    }

    // The page learns of each drawn frame and the seconds it took (its first one ends the
    // loading screen).
    void ReportFrameToPage([[maybe_unused]] double seconds) {
#ifdef __EMSCRIPTEN__
        EM_ASM(
            {
                if (Module.onFrameDrawn)
                    Module.onFrameDrawn($0, $1, $2);
            },
            static_cast<double>(frames), seconds, static_cast<double>(sceneScale.Scale()));
#endif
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
    if (!_impl->meshRenderer) {
        return {};
    }
    const GlMeshRenderer::Stats& stats = _impl->meshRenderer->LastFrame();
    return {stats.shadowPasses, stats.shadowCasters};
}

} // namespace engine
