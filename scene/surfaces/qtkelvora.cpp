#include "qtkelvora.h"

#include "logopicture.h"

QtKelvora::QtKelvora(QWidget *parent)
    : SceneSurface(QvSceneState::clockSeed(), parent)
{
    // Small enough for multisampling to cost little; its edges are smooth.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(4);
    setFormat(surfaceFormat);
}

void QtKelvora::setLighting(bool on)
{
    scene().settings().lighting = on;
    // Without a renderer yet, the first one applies it.
    withRenderer([on](QvSceneRenderer &renderer) { renderer.setLighting(on); });
}

void QtKelvora::setLogo(int index)
{
    if (scene().isStarted())
        scene().setLogo(index, width());
    else
        scene().settings().select(index);  // starting makes it current
}

QVector<LogoEntry> QtKelvora::catalogue() const
{
    return logoCatalogue;
}

QImage QtKelvora::logoImage(int index) const
{
    return loadLogoPicture(index);
}

QPixmap QtKelvora::logoPixmap(int index) const
{
    return QPixmap::fromImage(logoImage(index));
}

void QtKelvora::readSettings()
{
    scene().settings() = readSceneSettings();
}

void QtKelvora::writeSettings() const
{
    writeSceneSettings(scene().settings());
}

QSize QtKelvora::minimumSizeHint() const
{
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtKelvora::sizeHint() const
{
    return minimumSizeHint() * 2;
}
