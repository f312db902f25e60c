#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "desktop/AdOverlay.h"
#include "desktop/EffectsDrawer.h"
#include "desktop/GlApi.h"
#include "desktop/GlMeshRenderer.h"
#include "desktop/SceneDrawList.h"
#include "desktop/ScreenCapture.h"
#include "desktop/SdlInput.h"
#include "desktop/TextureCache.h"
#include "desktop/UiDrawer.h"
#include "desktop/WorldLabelDrawer.h"
#include "desktop/WorldProjection.h"
#include "engine/audio/Haptics.h"
#include "engine/fx/Effects.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelCache.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"

namespace engine {
namespace {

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

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Started at the beginning of a frame; tells what the frame cost when it is over.
class FrameStopwatch {
public:
    FrameStopwatch() : _wall(std::chrono::steady_clock::now()), _processor(ProcessorSeconds()) {}
    FrameCost Cost() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - _wall).count(),
                ProcessorSeconds() - _processor};
    }

private:
    std::chrono::steady_clock::time_point _wall;
    double _processor;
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
    int drawnWidth = 0;
    int drawnHeight = 0;
    // The frame clock.
    Uint64 last = 0;
    Uint64 frameStart = 0;
    double frequency = 1.0;
    long frames = 0;

    Impl(World& w, DesktopOptions o) : world(w), options(std::move(o)) {}

    ~Impl() {
        input.CloseGamepad(); // before SDL_Quit below
        world.Get<Haptics>().SetDevice(nullptr);
        world.Get<ScreenCapture>().SetProvider(nullptr);
        meshRenderer.reset();
        textures.reset();
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (glContext) {
            SDL_GL_DeleteContext(glContext);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    bool Open(std::string& error) {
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
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        glContext = SDL_GL_CreateContext(window);
        if (!glContext) {
            error = std::string("cannot create an ") + kGlContextName + " context: " + SDL_GetError();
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
        ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);
        imgui = true;
        LoadFont();
        ReportGraphicsMemory();
        try {
            meshRenderer = std::make_unique<GlMeshRenderer>();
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
        world.Get<InputState>().Reset();
        // Particles and floating texts exist only where they are seen.
        Effects::Of(world).SetDrawn(true);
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
        return true;
    }

    void LoadFont() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        if (SDL_RWops* probe = SDL_RWFromFile(font, "rb")) {
            SDL_RWclose(probe);
            ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 22.0f);
            worldFont = ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 48.0f);
            // Panels scale up on large windows: drawn from the large glyphs they stay sharp.
            uiDrawer.SetFont(worldFont);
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
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    world.SetApplicationFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    world.SetApplicationFocus(true);
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12) {
                    screenshotRequested = true;
                }
                break;
            default:
                break;
            }
        }
    }

    void DrawFrame(int width, int height) {
        glViewport(0, 0, width, height);
        GlFrameSettings frame;
        bool hasCamera = drawList.Gather(world, width, height, frame);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (hasCamera) {
            meshRenderer->Draw(frame, drawList.Items());
            meshRenderer->CollectUnused();
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        DrawWorldTexts(width, height);
        ImVec2 logical = ImGui::GetIO().DisplaySize;
        uiDrawer.Draw(world, logical.x, logical.y);
        adOverlay.Draw(logical.x, logical.y);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // Labels, particles and floating texts of the scene, drawn over it at their projected points.
    void DrawWorldTexts(int width, int height) {
        Camera* camera = Camera::Main(world);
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
        return 0;
    }

    // One frame: input, a step of the world, drawing, screenshots; false once the loop is over.
    bool Frame() {
        if (quit) {
            return false;
        }
        PollEvents();
        input.SetCapturedByOverlay(ImGui::GetIO().WantCaptureMouse, ImGui::GetIO().WantCaptureKeyboard);
        Uint64 now = frameStart = SDL_GetPerformanceCounter();
        // A stalled frame (a dragged window, a breakpoint) must not become one giant step.
        float dt = std::clamp(static_cast<float>((now - last) / frequency), 1.0f / 240, 0.1f);
        if (options.frameLimit > 0) {
            dt = 1.0f / 30; // recorded runs advance the same game time on every machine
        }
        last = now;
        const FrameStopwatch stopwatch;
        world.Step(dt);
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
            options.frameCost(stopwatch.Cost());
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
                    Module.onFrameDrawn($0, $1);
            },
            static_cast<double>(frames), seconds);
#endif
    }

    // Sleeps off what is left of the frame when the world asks for a frame rate.
    void Pace() {
        int fps = world.Time().targetFrameRate;
        if (fps <= 0 || options.frameLimit > 0) {
            return;
        }
        double spent = (SDL_GetPerformanceCounter() - frameStart) / frequency;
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

} // namespace engine
