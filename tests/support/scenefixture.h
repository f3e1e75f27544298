#pragma once

#include <QOpenGLWidget>
#include <QtTest>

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

// Shows a GL widget at `size` and waits until its context is initialised.
inline bool showInitialised(QOpenGLWidget &widget, const QSize &size)
{
    widget.resize(size);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    return QTest::qWaitFor([&] { return widget.isValid(); });
}
