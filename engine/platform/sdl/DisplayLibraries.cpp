// The program links none of these libraries: each function it calls is defined here, and opens its
// library at the first call.
#include "engine/platform/sdl/DisplayLibraries.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <alsa/asoundlib.h>

namespace engine::platform {
namespace {

enum Library { kSdl, kMixer, kFonts, kAlsa, kLibraryCount };
// Their sonames, stable across each library's whole major version.
constexpr std::array<const char*, kLibraryCount> kSonames = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0",
                                                             "libSDL2_ttf-2.0.so.0", "libasound.so.2"};

std::array<std::atomic<void*>, kLibraryCount>& Handles() {
    static std::array<std::atomic<void*>, kLibraryCount> handles{};
    return handles;
}

Result<void*> Open(Library library) {
    std::atomic<void*>& handle = Handles()[library];
    if (void* h = handle.load(std::memory_order_acquire)) return h;
    // dlerror's text is per thread, but two threads opening at once would each read the other's.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    if (void* h = handle.load(std::memory_order_acquire)) return h;
    void* h = dlopen(kSonames[library], RTLD_NOW | RTLD_GLOBAL);
    if (!h) {
        const char* why = dlerror();
        return Fail(std::string("cannot load ") + kSonames[library] + ": " + (why ? why : "unknown error"));
    }
    handle.store(h, std::memory_order_release);
    return h;
}

// Called only where the game needs the function at once: a library that is not installed ends the game
// with its name (LoadDisplayLibrary reports the same as an error where each part starts).
void* Resolve(Library library, const char* name) {
    const Result<void*> opened = Open(library);
    void* function = opened ? dlsym(*opened, name) : nullptr;
    if (!function) {
        std::fprintf(
            stderr, "errandcity: %s\n",
            opened ? (std::string(kSonames[library]) + " has no " + name).c_str() : opened.error().c_str());
        std::abort();
    }
    return function;
}

template <class Function>
Function As(void* address) {
    Function f;
    static_assert(sizeof f == sizeof address);
    std::memcpy(&f, &address, sizeof f);
    return f;
}

}  // namespace

Result<> LoadDisplayLibrary(DisplayLibrary part) {
    static constexpr std::array<Library, 1> kVideo = {kSdl}, kFontsOnly = {kFonts};
    static constexpr std::array<Library, 2> kSound = {kMixer, kAlsa};
    const std::span<const Library> libraries =
        part == DisplayLibrary::Video   ? std::span<const Library>(kVideo)
        : part == DisplayLibrary::Fonts ? std::span<const Library>(kFontsOnly)
                                        : std::span<const Library>(kSound);
    for (Library library : libraries) {
        if (const Result<void*> opened = Open(library); !opened) return Fail(opened.error());
    }
    return {};
}

namespace {

// Mesa's EGL started once on a display of no window system: what it does once per process (setting up
// its code generator, reading its configuration files) is then done beside the scene load rather than
// when the window's context is made, some 10 ms of it. That display stays up, unused: ending it could
// race the window's own start on the main thread.
void StartMesaEgl(void* egl) {
    using GetPlatformDisplay = void* (*)(unsigned platform, void* native, const intptr_t* attributes);
    using Initialize = unsigned (*)(void* display, int* major, int* minor);
    void* getDisplay = dlsym(egl, "eglGetPlatformDisplay");
    void* initialize = dlsym(egl, "eglInitialize");
    if (!getDisplay || !initialize) return;
    constexpr unsigned kSurfacelessPlatform = 0x31DD;  // EGL_PLATFORM_SURFACELESS_MESA
    void* display = As<GetPlatformDisplay>(getDisplay)(kSurfacelessPlatform, nullptr, nullptr);
    int major = 0, minor = 0;
    if (display) static_cast<void>(As<Initialize>(initialize)(display, &major, &minor));
}

// The GL stack a window's context will load, opened ahead of it: the dispatch libraries SDL opens (GL,
// and EGL, through which a window on X11 reaches the driver), Mesa's EGL, and Mesa's drivers, which are
// one library under many names (opened under one of them, it is there for whichever the context picks).
// On a system without them nothing is opened; nothing depends on it.
void PreloadGlDriver() {
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (!gl) return;
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    std::string drivers;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        drivers = path;
        drivers = drivers.substr(0, drivers.find(':'));
    } else if (Dl_info info{}; dladdr(dlsym(gl, "glXGetProcAddress"), &info) && info.dli_fname) {
        drivers = std::filesystem::path(info.dli_fname).parent_path() / "dri";
    }
    if (drivers.empty()) return;
    const std::filesystem::path mesa = std::filesystem::path(drivers) / "swrast_dri.so";
    std::error_code error;
    if (std::filesystem::exists(mesa, error) && dlopen(mesa.c_str(), RTLD_NOW | RTLD_LOCAL) && egl)
        StartMesaEgl(egl);
}

}  // namespace

std::jthread PreloadDisplayLibraries() {
    return std::jthread([] {
        // In the order the start of a window asks for them: video, its GL context, the fonts of the
        // first frame. Sound is not among them: the thread that opens the audio device loads it once
        // the first frame is shown, as each opening holds back every other one (the window's own).
        static_cast<void>(Open(kSdl));
        PreloadGlDriver();
        static_cast<void>(Open(kFonts));
    });
}

}  // namespace engine::platform

using engine::platform::kAlsa;
using engine::platform::kFonts;
using engine::platform::kMixer;
using engine::platform::kSdl;

// Each definition has the library's own declaration (from its header) to match, or the build fails.
#define EC_LAZY(library, Return, name, parameters, arguments)                                      \
    extern "C" Return name parameters {                                                            \
        static const auto function =                                                               \
            engine::platform::As<Return(*) parameters>(engine::platform::Resolve(library, #name)); \
        return function arguments;                                                                 \
    }

// clang-format off
// SDL itself: window, GL context, events, audio conversion, paths.
EC_LAZY(kSdl, int, SDL_BuildAudioCVT, (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
EC_LAZY(kSdl, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
EC_LAZY(kSdl, int, SDL_ConvertPixels, (int width, int height, Uint32 src_format, const void * src, int src_pitch, Uint32 dst_format, void * dst, int dst_pitch), (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
EC_LAZY(kSdl, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
EC_LAZY(kSdl, void, SDL_Delay, (Uint32 ms), (ms))
EC_LAZY(kSdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
EC_LAZY(kSdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
EC_LAZY(kSdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
EC_LAZY(kSdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
EC_LAZY(kSdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int *w, int *h), (window, w, h))
EC_LAZY(kSdl, int, SDL_GL_LoadLibrary, (const char *path), (path))
EC_LAZY(kSdl, void, SDL_GL_ResetAttributes, (void), ())
EC_LAZY(kSdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
EC_LAZY(kSdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
EC_LAZY(kSdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
EC_LAZY(kSdl, char *, SDL_GetBasePath, (void), ())
EC_LAZY(kSdl, const char *, SDL_GetCurrentVideoDriver, (void), ())
EC_LAZY(kSdl, const char *, SDL_GetError, (void), ())
EC_LAZY(kSdl, Uint64, SDL_GetPerformanceCounter, (void), ())
EC_LAZY(kSdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
EC_LAZY(kSdl, SDL_Window *, SDL_GetWindowFromID, (Uint32 id), (id))
EC_LAZY(kSdl, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
EC_LAZY(kSdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
EC_LAZY(kSdl, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
EC_LAZY(kSdl, int, SDL_OpenURL, (const char *url), (url))
EC_LAZY(kSdl, int, SDL_PollEvent, (SDL_Event * event), (event))
EC_LAZY(kSdl, int, SDL_PushEvent, (SDL_Event * event), (event))
EC_LAZY(kSdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
EC_LAZY(kSdl, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
EC_LAZY(kSdl, void, SDL_TLSCleanup, (void), ())
EC_LAZY(kSdl, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
EC_LAZY(kSdl, void, SDL_free, (void *mem), (mem))

// The mixer.
EC_LAZY(kMixer, int, Mix_AllocateChannels, (int numchans), (numchans))
EC_LAZY(kMixer, void, Mix_CloseAudio, (void), ())
EC_LAZY(kMixer, int, Mix_ExpireChannel, (int channel, int ticks), (channel, ticks))
EC_LAZY(kMixer, void, Mix_FreeChunk, (Mix_Chunk *chunk), (chunk))
EC_LAZY(kMixer, Mix_Chunk *, Mix_GetChunk, (int channel), (channel))
EC_LAZY(kMixer, int, Mix_GroupAvailable, (int tag), (tag))
EC_LAZY(kMixer, int, Mix_HaltChannel, (int channel), (channel))
EC_LAZY(kMixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize), (frequency, format, channels, chunksize))
EC_LAZY(kMixer, int, Mix_PlayChannel, (int channel, Mix_Chunk *chunk, int loops), (channel, chunk, loops))
EC_LAZY(kMixer, int, Mix_Playing, (int channel), (channel))
EC_LAZY(kMixer, int, Mix_QuerySpec, (int *frequency, Uint16 *format, int *channels), (frequency, format, channels))
EC_LAZY(kMixer, Mix_Chunk *, Mix_QuickLoad_RAW, (Uint8 *mem, Uint32 len), (mem, len))
EC_LAZY(kMixer, int, Mix_RegisterEffect, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void *arg), (chan, f, d, arg))
EC_LAZY(kMixer, int, Mix_UnregisterAllEffects, (int channel), (channel))
EC_LAZY(kMixer, int, Mix_Volume, (int channel, int volume), (channel, volume))

// Fonts.
EC_LAZY(kFonts, void, TTF_CloseFont, (TTF_Font *font), (font))
EC_LAZY(kFonts, int, TTF_Init, (void), ())
EC_LAZY(kFonts, TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
EC_LAZY(kFonts, SDL_Surface *, TTF_RenderUTF8_Blended, (TTF_Font *font, const char *text, SDL_Color fg), (font, text, fg))
EC_LAZY(kFonts, SDL_Surface *, TTF_RenderUTF8_Blended_Wrapped, (TTF_Font *font, const char *text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))
EC_LAZY(kFonts, void, TTF_SetFontOutline, (TTF_Font *font, int outline), (font, outline))
EC_LAZY(kFonts, void, TTF_SetFontStyle, (TTF_Font *font, int style), (font, style))
EC_LAZY(kFonts, int, TTF_SizeUTF8, (TTF_Font *font, const char *text, int *w, int *h), (font, text, w, h))
EC_LAZY(kFonts, int, TTF_WasInit, (void), ())

// ALSA, only to quieten its own error printing.
EC_LAZY(kAlsa, int, snd_lib_error_set_handler, (snd_lib_error_handler_t handler), (handler))
// clang-format on
