/*
 * Runs a World in an SDL window with an OpenGL 3.3 core context and Dear ImGui. Open builds SDL,
 * window, context and ImGui in that order and has to succeed before Run, which uses the window and
 * context without checking them. Each pass of Run polls events, steps the world, draws, takes
 * requested screenshots, swaps and then paces itself. A positive frame limit marks a recording:
 * time steps are fixed, vsync and pacing are off, and the loop ends by itself.
 */
#include "engine/backend/sdl/DesktopApp.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/backend/sdl/ScreenCapture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace engine {

// Holds the world by reference, so the world has to outlive the app. The handles stay null and
// `imgui` false until Open reaches them, which tells the destructor how far it got.
struct DesktopApp::Impl {
    World& world;
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    bool imgui = false;
    bool quit = false;
    bool screenshotRequested = false;

    Impl(World& w, DesktopOptions o) : world(w), options(std::move(o)) {}

    // Tears down in reverse order of creation: the ImGui backends release their objects while the
    // GL context still exists, and the context goes before its window. Each check skips a stage
    // that Open never reached, so Open can return early without cleaning up.
    ~Impl() {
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
        // SDL_GetCurrentVideoDriver may return null, hence the empty string above; constructing a
        // std::string from null is undefined.
        if ((driver == "offscreen" || driver == "dummy") && options.frameLimit <= 0) {
            error = "no display to open a window on";
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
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
            error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, glContext);
        // The swap interval applies to the current context, so it follows SDL_GL_MakeCurrent.
        // Recordings use 0 so that they don't wait for the screen's refresh.
        SDL_GL_SetSwapInterval(options.frameLimit > 0 ? 0 : 1);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the player's files
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window, glContext);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        // Set only after both backends are up, because the destructor shuts both down when it is
        // true.
        imgui = true;
        LoadFont();
        ReportGraphicsMemory();
        return true;
    }

    // Probes the file first because ImGui treats a missing font file as a programming error and
    // asserts. Without this font ImGui falls back to its built-in one.
    void LoadFont() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        if (SDL_RWops* probe = SDL_RWFromFile(font, "rb")) {
            SDL_RWclose(probe);
            ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 22.0f);
        }
    }

    // The driver's figure where it tells one (NVX or ATI extensions); otherwise the probe's default stays.
    void ReportGraphicsMemory() {
        // Needs a current context, since both the extension check and the queries ask the driver.
        // Both extensions answer in kilobytes, so 8388608 becomes 8192 MB; a figure still at 0
        // leaves the stored value untouched.
        GLint kb = 0;
        if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
            glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
            GLint info[4] = {};
            glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, info);
            kb = info[0];
        }
        if (kb > 0) {
            Platform::Current().System().graphicsMemoryMB = kb / 1024;
        }
    }

    // Empties the whole event queue once per frame, passing each event to ImGui before looking at
    // it here. F12 only sets a flag, because the picture has to wait until Run has drawn the
    // frame; several presses within one frame give one screenshot.
    void PollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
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
        glClearColor(0.36f, 0.62f, 0.85f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // A failed capture is logged and the run goes on.
    void TakeScreenshot(const std::filesystem::path& path, int width, int height) {
        std::string error;
        if (WriteFramePng(path, width, height, error)) {
            Log::Message("Screenshot saved: " + path.string());
        } else {
            Log::Error("Screenshot failed: " + error);
        }
    }

    int Run() {
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        long frames = 0;
        int width = options.width, height = options.height;
        while (!quit) {
            PollEvents();
            Uint64 now = SDL_GetPerformanceCounter();
            // A stalled frame (a dragged window, a breakpoint) must not become one giant step.
            float dt = std::clamp(static_cast<float>((now - last) / frequency), 1.0f / 240, 0.1f);
            if (options.frameLimit > 0) {
                dt = 1.0f / 30; // recorded runs advance the same game time on every machine
            }
            last = now;
            world.Step(dt);
            // Asked for every frame because the window can be resized, and in pixels, which on a
            // high-DPI screen can exceed the window size in the options.
            SDL_GL_GetDrawableSize(window, &width, &height);
            DrawFrame(width, height);
            ++frames;
            // With a limit of 3 this turns true on the third frame, which is still captured and
            // shown before the loop breaks.
            bool lastFrame = options.frameLimit > 0 && frames >= options.frameLimit;
            // Captures come before the swap, since the back buffer's contents are undefined after
            // it.
            if (screenshotRequested && options.nextScreenshotPath) {
                TakeScreenshot(options.nextScreenshotPath(), width, height);
            }
            // Cleared even when no path callback is set, so an unanswered request does not linger.
            screenshotRequested = false;
            if (lastFrame && !options.finalScreenshot.empty()) {
                TakeScreenshot(options.finalScreenshot, width, height);
            }
            SDL_GL_SwapWindow(window);
            if (lastFrame) {
                break;
            }
            Pace(now, frequency);
        }
        return 0;
    }

    // Sleeps off what is left of the frame when the world asks for a frame rate.
    void Pace(Uint64 frameStart, double frequency) {
        // At 60 fps the budget is 16.67 ms; if 5 ms are spent, the remaining 11.67 is cut to a
        // delay of 11 ms. The time spent includes any vsync wait in the swap, so this sleeps only
        // when the requested rate is slower than the loop already runs.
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

// Only stores the arguments; SDL is not touched until Open.
DesktopApp::DesktopApp(World& world, DesktopOptions options)
    : _impl(std::make_unique<Impl>(world, std::move(options))) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
DesktopApp::~DesktopApp() = default;

bool DesktopApp::Open(std::string& error) {
    return _impl->Open(error);
}

int DesktopApp::Run() {
    return _impl->Run();
}

} // namespace engine
