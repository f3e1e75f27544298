#pragma once

#include "logoentry.h"
#include "texturelayout.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QWindow>
#include <QtTest>

#include <memory>

// Pixels brighter than the black background: far away a logo is only a
// few pixels wide, so every one counts.
inline int litPixels(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 24;
    return lit;
}

// Nothing but transparent pixels, as in a blank pointer's image.
inline bool isTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The catalogue row of the logo named `key`, or -1.
inline int catalogueRow(const QString &key)
{
    for (int row = 0; row < logoCatalogue.size(); ++row)
        if (logoCatalogue.at(row).key == key)
            return row;
    return -1;
}

// Shows a scene window at `size` and waits until it draws.
template <class SceneWindow>
inline bool showInitialised(SceneWindow &window, const QSize &size)
{
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return QTest::qWaitFor([&] { return window.renderer() != nullptr; });
}

// A context of the test's own, current on an offscreen buffer without a
// depth buffer, as the scene's windows have none: for a renderer fed by
// hand, or for GL objects made outside any window. The buffer's sides are
// powers of two, which every context takes; the renderer's viewport keeps
// drawing and reading to the size asked for.
class OffscreenGL
{
public:
    explicit OffscreenGL(const QSize &size)
    {
        m_surface.create();
        if (m_context.create() && m_context.makeCurrent(&m_surface)) {
            m_buffer = std::make_unique<QOpenGLFramebufferObject>(
                powerOfTwoAtLeast(size.width()), powerOfTwoAtLeast(size.height()));
            m_buffer->bind();
        }
    }
    ~OffscreenGL()
    {
        m_context.makeCurrent(&m_surface);
        m_buffer.reset();
    }
    bool isValid() const { return m_buffer && m_buffer->isValid(); }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_buffer;
};
