/*
 * Finds out what the current OpenGL context can do and fetches the optional functions it offers.
 * ofCurrentContext asks GL for its strings and limits, has fromStrings turn them into plain
 * values, and then resolves functions according to the version found. Without a current context
 * the result is a default-constructed GLCapabilities.
 */
#include "glcapabilities.h"

#include <QOpenGLContext>
#include <QRegularExpression>

#include <algorithm>
#include <type_traits>

GLCapabilities GLCapabilities::ofCurrentContext(const Resolver &resolve)
{
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    if (!version)
        return {};  // no context current
    // A compatibility context lists its extensions in one string.
    const QByteArrayList extensions = QByteArray(reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS))).split(' ');
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    GLCapabilities capabilities =
        fromStrings(version, extensions.contains("GL_ARB_texture_non_power_of_two"), maxTextureSize);
    const auto find = [&resolve](auto &function, const char *name) {
        // The cast takes its type from the member passed in, so each pointer gets its own
        // signature.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(resolve(name));
    };
    // The version decides, not the resolver's answer: some platforms return a non-null address
    // even for functions the context lacks.
    if (capabilities.atLeast(1, 4))
        find(capabilities.blendFuncSeparate, "glBlendFuncSeparate");
    if (capabilities.atLeast(1, 5)) {
        BufferObjects &buffers = capabilities.bufferObjects;
        find(buffers.gen, "glGenBuffers");
        find(buffers.remove, "glDeleteBuffers");
        find(buffers.bind, "glBindBuffer");
        find(buffers.data, "glBufferData");
        find(buffers.subData, "glBufferSubData");
    }
    return capabilities;
}

GLCapabilities GLCapabilities::ofCurrentContext()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return {};
    return ofCurrentContext([context](const char *name) { return context->getProcAddress(name); });
}

GLCapabilities GLCapabilities::fromStrings(const QByteArray &version, bool nonPowerOfTwoExtension, int maxTextureSize)
{
    GLCapabilities capabilities;
    // Anchored at the start: "4.6.0 Vendor" gives 4 and 6, while "OpenGL ES 3.2" does not match
    // and leaves the default version.
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(version));
    // toInt gives 0 for a number too large for an int, so such a major version is turned down too.
    if (match.hasMatch() && match.captured(1).toInt() >= 1) {
        capabilities.majorVersion = match.captured(1).toInt();
        capabilities.minorVersion = match.captured(2).toInt();
    }
    // OpenGL 2.0 took the extension into the core.
    capabilities.nonPowerOfTwoTextures = nonPowerOfTwoExtension || capabilities.atLeast(2, 0);
    // A reported size can only raise the default, so a query that left 0 does no harm.
    capabilities.maxTextureSize = std::max(capabilities.maxTextureSize, maxTextureSize);
    return capabilities;
}
