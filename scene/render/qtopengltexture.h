#pragma once

#include "convexoutline.h"
#include "glcapabilities.h"

#include <QSize>
#include <QSizeF>
#include <QVector>
#include <qopengl.h>

class QImage;

// The logo's mip-mapped texture, uploaded from levels made beforehand
// (mipChain) straight into new storage: a software driver would otherwise
// clear the storage first and build the levels itself, on the frame that
// shows the logo. Where the context needs it, the picture is padded as
// textureLayout() says, and filled() tells how far texture coordinates
// reach across it. Made, bound and deleted with its context current.
class QtOpenGLTexture
{
public:
    QtOpenGLTexture(const QVector<QImage> &pictureLevels, const GLCapabilities &capabilities);
    ~QtOpenGLTexture();
    QtOpenGLTexture(const QtOpenGLTexture &) = delete;
    QtOpenGLTexture &operator=(const QtOpenGLTexture &) = delete;

    void bind();
    GLuint textureId() const { return m_textureId; }
    // Of level 0 as uploaded.
    QSize size() const { return m_size; }
    int mipLevels() const { return m_mipLevels; }
    // The part of the texture the picture fills, in texture coordinates.
    QSizeF filled() const { return m_filled; }
    // Where the levels uploaded are not the picture's own (padded, or the
    // largest left out), the outlines of what they show (pictureOutlines);
    // empty where they are.
    const QVector<ConvexOutline::Polygon> &outlines() const { return m_outlines; }

private:
    GLuint m_textureId = 0;
    QSize m_size;
    int m_mipLevels = 0;
    QSizeF m_filled;
    QVector<ConvexOutline::Polygon> m_outlines;
};
