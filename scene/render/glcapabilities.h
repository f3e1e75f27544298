#pragma once

#include <QByteArray>
#include <qopengl.h>

#include <functional>

// What an OpenGL context offers beyond OpenGL 1.1, read once per context.
// Windows' own software OpenGL ("GDI Generic") is 1.1 and nothing more.
struct GLCapabilities
{
    int majorVersion = 1;
    int minorVersion = 1;
    bool nonPowerOfTwoTextures = false;
    int maxTextureSize = 64;  // the least OpenGL promises
    // OpenGL 1.4's, where the context offers it: the frame's alpha blends
    // apart from its colours.
    void(QOPENGLF_APIENTRY *blendFuncSeparate)(GLenum, GLenum, GLenum, GLenum) = nullptr;
    // OpenGL 1.5's buffer objects, where the context offers every one.
    struct BufferObjects
    {
        void(QOPENGLF_APIENTRY *gen)(GLsizei, GLuint *) = nullptr;
        void(QOPENGLF_APIENTRY *remove)(GLsizei, const GLuint *) = nullptr;
        void(QOPENGLF_APIENTRY *bind)(GLenum, GLuint) = nullptr;
        void(QOPENGLF_APIENTRY *data)(GLenum, GLsizeiptr, const void *, GLenum) = nullptr;
        void(QOPENGLF_APIENTRY *subData)(GLenum, GLintptr, GLsizeiptr, const void *) = nullptr;
        bool present() const { return gen && remove && bind && data && subData; }
    } bufferObjects;

    // Finds an OpenGL function beyond 1.1 by name, as the context's window
    // system offers it.
    using Resolver = std::function<QFunctionPointer(const char *name)>;
    // Of the context current now, which `resolve` finds the functions of.
    static GLCapabilities ofCurrentContext(const Resolver &resolve);
    // Of the toolkit's context current now.
    static GLCapabilities ofCurrentContext();
    // From GL_VERSION ("1.1.0", "4.5 (Compatibility Profile) Mesa 22.3.6")
    // and whether GL_ARB_texture_non_power_of_two is among the extensions;
    // a version that cannot be read counts as 1.1.
    static GLCapabilities fromStrings(const QByteArray &version, bool nonPowerOfTwoExtension, int maxTextureSize);

    bool atLeast(int major, int minor) const
    {
        return majorVersion > major || (majorVersion == major && minorVersion >= minor);
    }
    // GL_TEXTURE_MAX_LEVEL and GL_LIGHT_MODEL_COLOR_CONTROL came with 1.2.
    bool hasTextureMaxLevel() const { return atLeast(1, 2); }
    bool hasLightModelColorControl() const { return atLeast(1, 2); }
    // GL_MULTISAMPLE came with 1.3.
    bool hasMultisample() const { return atLeast(1, 3); }
};
