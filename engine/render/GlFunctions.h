#pragma once
// Private: the GL entry points the renderer calls, looked up once a window's context
// exists. A headless run never draws, so it never loads a GL library nor binds its
// thousands of entry points at start; the renderer's code still calls them by their
// usual gl* names, each a reference to its slot in the table below.

// The Khronos header gives the types, the constants and a pointer type for every
// entry point; without GL_GLEXT_PROTOTYPES it declares no function of its own.
#include <GL/glcorearb.h>

namespace engine {

// Every entry point the game calls, and a few more of GL 3.3's common ones, with
// their pointer types: a call to one missing here does not compile.
#define SIDESTUNT_GL_FUNCTIONS(X)                                                          \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                             \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                               \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                   \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                         \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                       \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                         \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                             \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                     \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                         \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                   \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                           \
    X(PFNGLCLEARPROC, glClear)                                                             \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                   \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                             \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, glCopyTexSubImage2D)                                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                             \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                               \
    X(PFNGLCULLFACEPROC, glCullFace)                                                       \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                   \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                             \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                 \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                               \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                   \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                     \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                     \
    X(PFNGLDISABLEPROC, glDisable)                                                         \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                       \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                   \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                                 \
    X(PFNGLDRAWBUFFERPROC, glDrawBuffer)                                                   \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                 \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                               \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                             \
    X(PFNGLENABLEPROC, glEnable)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                         \
    X(PFNGLFINISHPROC, glFinish)                                                           \
    X(PFNGLFLUSHPROC, glFlush)                                                             \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                         \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                           \
    X(PFNGLGETERRORPROC, glGetError)                                                       \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                     \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                               \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                       \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                 \
    X(PFNGLGETSTRINGPROC, glGetString)                                                     \
    X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                                                 \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                   \
    X(PFNGLLINEWIDTHPROC, glLineWidth)                                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                 \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                                           \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                 \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                             \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                 \
    X(PFNGLSCISSORPROC, glScissor)                                                         \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                   \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                                   \
    X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                                             \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                             \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                             \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D)                                             \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                     \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                     \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                                   \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                     \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                                   \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                     \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                   \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                     \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                   \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                                 \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                       \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                                                 \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                 \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer)                               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                 \
    X(PFNGLVIEWPORTPROC, glViewport)

struct GlFunctions {
#define SIDESTUNT_GL_SLOT(type, name) type name = nullptr;
    SIDESTUNT_GL_FUNCTIONS(SIDESTUNT_GL_SLOT)
#undef SIDESTUNT_GL_SLOT
};

// One table for the process: with every driver the game runs on, an entry point's
// address does not depend on the context that was current when it was asked for.
extern GlFunctions glFunctions;

// Fills the table through the window system's lookup (SDL_GL_GetProcAddress); called
// with a context current, before the first GL call.
void loadGlFunctions(void* (*lookUp)(const char* name));

// The context's version as major * 10 + minor (33 for 3.3), read from its version
// text; 0 when the text holds no version.
int glVersion();

// The version number at the start of a GL_VERSION text ("4.6 (Core Profile) Mesa",
// "OpenGL ES 3.2 ..."), as glVersion gives it.
int parseGlVersion(const char* text);

}  // namespace engine

#define SIDESTUNT_GL_NAME(type, name) inline constexpr auto& name = engine::glFunctions.name;
SIDESTUNT_GL_FUNCTIONS(SIDESTUNT_GL_NAME)
#undef SIDESTUNT_GL_NAME
