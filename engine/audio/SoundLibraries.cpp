// OpenAL Soft and libsndfile, loaded the first time the game opens a sound device
// or reads a sound file: the functions the game calls, each forwarded to the
// library's own.

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include "engine/core/SharedLibrary.h"

namespace {

// The handle is a function-local static, so it is constructed by the first call that comes through
// here and not at program start. C++ guarantees that this happens once even if several threads
// arrive together. The al and alc entries below all name this accessor and so share one handle.
// The 1 at the end of the file name is the library's major binary interface version, which has to
// suit the AL headers included above.
engine::SharedLibrary& openal() {
    static engine::SharedLibrary library("libopenal.so.1");
    return library;
}

// Kept apart from the OpenAL handle so that each is constructed only when one of its own functions
// is needed: reading a clip through the sf_ functions does not touch the accessor above.
engine::SharedLibrary& soundFiles() {
    static engine::SharedLibrary library("libsndfile.so.1");
    return library;
}

}  // namespace

// Each entry names the library's accessor, the return type, the function, its typed parameters and
// then the same parameters as bare arguments. Types have to agree with the included header, and
// the bare arguments must keep the parameter order: size and freq are both ALsizei here, so the
// compiler would accept them swapped. A function without parameters, such as alGetError, has two
// empty pairs of parentheses. A further library function used by the engine needs its own entry to
// be forwarded in the same way.
SIDESTUNT_FORWARD(openal, void, alBufferData,
                  (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
                  (buffer, format, data, size, freq))
SIDESTUNT_FORWARD(openal, void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
SIDESTUNT_FORWARD(openal, void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
SIDESTUNT_FORWARD(openal, void, alDistanceModel, (ALenum distanceModel), (distanceModel))
SIDESTUNT_FORWARD(openal, void, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
SIDESTUNT_FORWARD(openal, void, alGenSources, (ALsizei n, ALuint* sources), (n, sources))
SIDESTUNT_FORWARD(openal, ALenum, alGetError, (), ())
SIDESTUNT_FORWARD(openal, void, alGetSourcei, (ALuint source, ALenum param, ALint* value),
                  (source, param, value))
SIDESTUNT_FORWARD(openal, void, alListenerf, (ALenum param, ALfloat value), (param, value))
SIDESTUNT_FORWARD(openal, void, alSource3f,
                  (ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3),
                  (source, param, value1, value2, value3))
SIDESTUNT_FORWARD(openal, void, alSourcePlay, (ALuint source), (source))
SIDESTUNT_FORWARD(openal, void, alSourceStop, (ALuint source), (source))
SIDESTUNT_FORWARD(openal, void, alSourcef, (ALuint source, ALenum param, ALfloat value),
                  (source, param, value))
SIDESTUNT_FORWARD(openal, void, alSourcei, (ALuint source, ALenum param, ALint value),
                  (source, param, value))
SIDESTUNT_FORWARD(openal, ALCboolean, alcCloseDevice, (ALCdevice * device), (device))
SIDESTUNT_FORWARD(openal, ALCcontext*, alcCreateContext,
                  (ALCdevice * device, const ALCint* attrlist), (device, attrlist))
SIDESTUNT_FORWARD(openal, void, alcDestroyContext, (ALCcontext * context), (context))
SIDESTUNT_FORWARD(openal, ALCcontext*, alcGetCurrentContext, (), ())
SIDESTUNT_FORWARD(openal, void*, alcGetProcAddress, (ALCdevice * device, const ALCchar* funcname),
                  (device, funcname))
SIDESTUNT_FORWARD(openal, ALCboolean, alcIsExtensionPresent,
                  (ALCdevice * device, const ALCchar* extname), (device, extname))
SIDESTUNT_FORWARD(openal, ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context))
SIDESTUNT_FORWARD(openal, ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename))

SIDESTUNT_FORWARD(soundFiles, int, sf_close, (SNDFILE * sndfile), (sndfile))
SIDESTUNT_FORWARD(soundFiles, int, sf_command,
                  (SNDFILE * sndfile, int command, void* data, int datasize),
                  (sndfile, command, data, datasize))
SIDESTUNT_FORWARD(soundFiles, SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* sfinfo),
                  (path, mode, sfinfo))
SIDESTUNT_FORWARD(soundFiles, sf_count_t, sf_readf_float,
                  (SNDFILE * sndfile, float* ptr, sf_count_t frames), (sndfile, ptr, frames))
SIDESTUNT_FORWARD(soundFiles, const char*, sf_strerror, (SNDFILE * sndfile), (sndfile))
SIDESTUNT_FORWARD(soundFiles, sf_count_t, sf_writef_float,
                  (SNDFILE * sndfile, const float* ptr, sf_count_t frames), (sndfile, ptr, frames))
