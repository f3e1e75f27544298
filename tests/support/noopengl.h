#pragma once

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

// The environment of a program that can make no OpenGL context at all, as
// on a machine without a usable driver or a remote display without GLX.
inline QProcessEnvironment withoutOpenGL(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    return environment;
}

// The lines of a program's stderr that are its own or speak of OpenGL.
inline QStringList openGLAndOwnLines(const QByteArray &standardError)
{
    return QString::fromLocal8Bit(standardError)
        .split('\n', Qt::SkipEmptyParts)
        .filter(QRegularExpression(QStringLiteral("^Kelvora: |OpenGL|GLX|makeCurrent|context")));
}
