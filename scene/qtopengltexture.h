#pragma once

#include <QOpenGLTexture>

class QOpenGLWidget;

// The logo's mip-mapped texture. It remembers its widget so that it can
// delete its texture name in the right context.
class QtOpenGLTexture : public QOpenGLTexture
{
    Q_GADGET

public:
    // A context sharing objects with the widget's must be current.
    QtOpenGLTexture(QOpenGLWidget *widget, const QImage &image);
    virtual ~QtOpenGLTexture();

private:
    QOpenGLWidget *m_widget;
};
