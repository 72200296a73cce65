// SDL and SDL_ttf, loaded the first time the game opens a window or draws text:
// the functions the game calls, each forwarded to the library's own.

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/SharedLibrary.h"

namespace {

// The single access point to SDL2 for the forwards below that name sdl as their first argument.
// They share the one object returned here by reference, so the library is represented once however
// many functions are called. The anonymous namespace keeps the accessor out of other source files,
// so forwards to this object have to be written in this file.
engine::SharedLibrary& sdl() {
    // A function-local static is built when control first reaches it, not at program start, so a
    // run that never calls an SDL function never constructs this. The language also makes that
    // first construction happen once even if two threads arrive together. The name is the
    // library's Linux soname, the one a plain runtime install provides, without needing
    // development files.
    static engine::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}

// The same arrangement for SDL_ttf, kept as a separate object so that opening a window does not
// construct the font library too. Only the TTF_ forwards at the end of the list go through it.
engine::SharedLibrary& ttf() {
    // Built on the first TTF_ call, independently of the static in sdl(). At exit, function-local
    // statics are destroyed in the reverse order of their construction, so which of the two goes
    // first depends on which was used first.
    static engine::SharedLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

}  // namespace

// Each entry gives the accessor, the return type, the function's name, its parameter list and the
// same parameters as call arguments. The two lists stand in parentheses so that their commas don't
// split the macro's arguments, and a function without parameters gets two empty pairs. Types must
// agree with the SDL headers included above. Names in the last list must keep the order of the
// parameter list: in SDL_SetWindowSize, swapping w and h would still compile, as both are int, and
// would exchange width and height. The entries stand outside any namespace because SDL declares
// these functions globally.
SIDESTUNT_FORWARD(sdl, SDL_Surface*, SDL_ConvertSurfaceFormat,
                  (SDL_Surface * src, Uint32 pixel_format, Uint32 flags),
                  (src, pixel_format, flags))
SIDESTUNT_FORWARD(sdl, SDL_Window*, SDL_CreateWindow,
                  (const char* title, int x, int y, int w, int h, Uint32 flags),
                  (title, x, y, w, h, flags))
SIDESTUNT_FORWARD(sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
SIDESTUNT_FORWARD(sdl, void, SDL_DisableScreenSaver, (), ())
SIDESTUNT_FORWARD(sdl, void, SDL_EnableScreenSaver, (), ())
SIDESTUNT_FORWARD(sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
SIDESTUNT_FORWARD(sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
SIDESTUNT_FORWARD(sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SIDESTUNT_FORWARD(sdl, void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
SIDESTUNT_FORWARD(sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h),
                  (window, w, h))
SIDESTUNT_FORWARD(sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
SIDESTUNT_FORWARD(sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
SIDESTUNT_FORWARD(sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
SIDESTUNT_FORWARD(sdl, void, SDL_GameControllerClose, (SDL_GameController * gamecontroller),
                  (gamecontroller))
SIDESTUNT_FORWARD(sdl, Sint16, SDL_GameControllerGetAxis,
                  (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis),
                  (gamecontroller, axis))
SIDESTUNT_FORWARD(sdl, SDL_Joystick*, SDL_GameControllerGetJoystick,
                  (SDL_GameController * gamecontroller), (gamecontroller))
SIDESTUNT_FORWARD(sdl, SDL_GameController*, SDL_GameControllerOpen, (int joystick_index),
                  (joystick_index))
SIDESTUNT_FORWARD(sdl, const char*, SDL_GetCurrentVideoDriver, (), ())
SIDESTUNT_FORWARD(sdl, int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect),
                  (displayIndex, rect))
SIDESTUNT_FORWARD(sdl, const char*, SDL_GetError, (), ())
SIDESTUNT_FORWARD(sdl, int, SDL_GetNumVideoDisplays, (), ())
SIDESTUNT_FORWARD(sdl, void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y),
                  (window, x, y))
SIDESTUNT_FORWARD(sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h),
                  (window, w, h))
SIDESTUNT_FORWARD(sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
SIDESTUNT_FORWARD(sdl, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
SIDESTUNT_FORWARD(sdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick),
                  (joystick))
SIDESTUNT_FORWARD(sdl, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
SIDESTUNT_FORWARD(sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
SIDESTUNT_FORWARD(sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SIDESTUNT_FORWARD(sdl, SDL_bool, SDL_ResetHint, (const char* name), (name))
SIDESTUNT_FORWARD(sdl, int, SDL_SetClipboardText, (const char* text), (text))
SIDESTUNT_FORWARD(sdl, SDL_bool, SDL_SetHintWithPriority,
                  (const char* name, const char* value, SDL_HintPriority priority),
                  (name, value, priority))
SIDESTUNT_FORWARD(sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags),
                  (window, flags))
SIDESTUNT_FORWARD(sdl, void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y),
                  (window, x, y))
SIDESTUNT_FORWARD(sdl, void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
SIDESTUNT_FORWARD(sdl, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
SIDESTUNT_FORWARD(sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
SIDESTUNT_FORWARD(sdl, SDL_Window*, SDL_GL_GetCurrentWindow, (), ())
SIDESTUNT_FORWARD(sdl, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
SIDESTUNT_FORWARD(sdl, int, SDL_PushEvent, (SDL_Event * event), (event))
SIDESTUNT_FORWARD(sdl, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout),
                  (event, timeout))

SIDESTUNT_FORWARD(ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
SIDESTUNT_FORWARD(ttf, int, TTF_FontAscent, (const TTF_Font* font), (font))
SIDESTUNT_FORWARD(ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
SIDESTUNT_FORWARD(ttf, int, TTF_GetFontKerningSizeGlyphs32,
                  (TTF_Font * font, Uint32 previous_ch, Uint32 ch), (font, previous_ch, ch))
SIDESTUNT_FORWARD(ttf, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))
SIDESTUNT_FORWARD(ttf, int, TTF_GlyphMetrics32,
                  (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy,
                   int* advance),
                  (font, ch, minx, maxx, miny, maxy, advance))
SIDESTUNT_FORWARD(ttf, int, TTF_Init, (), ())
SIDESTUNT_FORWARD(ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
SIDESTUNT_FORWARD(ttf, TTF_Font*, TTF_OpenFontIndex, (const char* file, int ptsize, long index),
                  (file, ptsize, index))
SIDESTUNT_FORWARD(ttf, void, TTF_Quit, (), ())
SIDESTUNT_FORWARD(ttf, SDL_Surface*, TTF_RenderGlyph32_Blended,
                  (TTF_Font * font, Uint32 ch, SDL_Color fg), (font, ch, fg))
SIDESTUNT_FORWARD(ttf, void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
SIDESTUNT_FORWARD(ttf, void, TTF_SetFontKerning, (TTF_Font * font, int allowed), (font, allowed))
