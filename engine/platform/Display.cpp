#include "engine/platform/Display.h"

#include <string_view>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/sdl/DisplayLibraries.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::platform {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    const char* glslVersion;
    const char* label;
};

// Desktop GL first; GLES 3 has everything the renderer uses, so it is the fallback.
constexpr ContextRequest kRequests[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "#version 330 core\n", "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "#version 300 es\n", "OpenGL ES 3.0"},
};

// A frame that has not finished in this long is not waited for any further.
constexpr GLuint64 kFrameWaitNs = 2'000'000'000;

// On X11 the GL driver is reached through EGL where there is one (asked for before video starts, which
// is when SDL picks its GL functions): it starts without the trial context that GLX makes to learn its
// extensions, some 25 ms sooner on a software renderer. Where EGL cannot be loaded, GLX is. Other video
// drivers have only one way and do not read the hint.
bool LoadGlDriver(std::string_view videoDriver) {
    if (SDL_GL_LoadLibrary(nullptr) == 0) return true;
    if (videoDriver != "x11") return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    return SDL_GL_LoadLibrary(nullptr) == 0;
}

}  // namespace

Result<std::unique_ptr<Display>> Display::Open(const RunOptions& options) {
    const bool offscreen = options.mode == DisplayMode::Offscreen;
    if (const Result<> loaded = LoadDisplayLibrary(DisplayLibrary::Video); !loaded)
        return Fail(loaded.error());
    // The driver is chosen when video starts, so the hint goes first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");  // see LoadGlDriver
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(std::string(offscreen ? "offscreen video is not available: "
                                          : "no display to open a window on: ") +
                    SDL_GetError() + (offscreen ? "" : " (try --offscreen or --headless)"));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        return Fail(std::string("offscreen video driver did not start (got ") + (driver ? driver : "none") +
                    ")");
    }
    // Hold one load of the GL driver so closing the window does not unload it (see ~Display).
    static const bool driverHeld = LoadGlDriver(driver ? driver : "");
    (void)driverHeld;
    std::unique_ptr<Display> d(new Display());
    d->offscreen_ = offscreen;

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::string tried;
    for (const ContextRequest& req : kRequests) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, req.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, req.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, req.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* window = SDL_CreateWindow("Errand City", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              options.width, options.height, flags);
        if (!window) {
            tried += std::string(req.label) + ": " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            tried += std::string(req.label) + ": " + SDL_GetError() + "; ";
            SDL_DestroyWindow(window);
            continue;
        }
        d->window_ = window;
        d->context_ = context;
        gl::SetShaderVersion(req.glslVersion);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        d->description_ = std::string(req.label) + " on " + (renderer ? renderer : "an unknown renderer");
        break;
    }
    if (!d->window_) return Fail("no usable GL context (" + tried + ")");
    // The renderer's text needs them next; asked here, after the context, they have loaded meanwhile.
    if (const Result<> loaded = LoadDisplayLibrary(DisplayLibrary::Fonts); !loaded)
        return Fail(loaded.error());
    // Offscreen frames are never shown, so they never wait for a refresh.
    if (!offscreen) d->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (offscreen) SDL_GL_SetSwapInterval(0);
    return d;
}

Display::~Display() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Video stays up for the life of the process: the GL driver does not unload cleanly, and a later
    // display (the next test's) reuses it.
}

glm::ivec2 Display::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Display::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Display::Present() {
    if (offscreen_) {
        // An offscreen surface is never shown, so swapping it never waits for anything: without a
        // bound the driver would queue frame after frame (the software renderer without limit). Nobody
        // looks at the frame either, so it is finished here before the next one is drawn: a frame left
        // in flight would only overlap the next in tests, and hold a second frame's geometry in the
        // software renderer's bins (some 6 MB of a day).
        if (GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
            glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
            glDeleteSync(done);
        }
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine::platform
