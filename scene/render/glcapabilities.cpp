#include "glcapabilities.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>

#include <algorithm>

GLCapabilities GLCapabilities::ofCurrentContext()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return {};
    QOpenGLFunctions *gl = context->functions();
    GLint maxTextureSize = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    return fromStrings(reinterpret_cast<const char *>(gl->glGetString(GL_VERSION)),
                       context->hasExtension("GL_ARB_texture_non_power_of_two"), maxTextureSize);
}

GLCapabilities GLCapabilities::fromStrings(const QByteArray &version, bool nonPowerOfTwoExtension, int maxTextureSize)
{
    GLCapabilities capabilities;
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(version));
    if (match.hasMatch() && match.captured(1).toInt() >= 1) {
        capabilities.majorVersion = match.captured(1).toInt();
        capabilities.minorVersion = match.captured(2).toInt();
    }
    // OpenGL 2.0 took the extension into the core.
    capabilities.nonPowerOfTwoTextures = nonPowerOfTwoExtension || capabilities.atLeast(2, 0);
    capabilities.maxTextureSize = std::max(capabilities.maxTextureSize, maxTextureSize);
    return capabilities;
}
