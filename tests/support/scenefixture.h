#pragma once

#include <QOpenGLWidget>
#include <QtTest>

// Shows a GL widget at `size` and waits until its context is initialised.
inline bool showInitialised(QOpenGLWidget &widget, const QSize &size)
{
    widget.resize(size);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    return QTest::qWaitFor([&] { return widget.isValid(); });
}
