#include "qtkelvora.h"

#include "logopicture.h"
#include "qtscenewindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStackedLayout>

QtKelvora::QtKelvora(const SceneSetup &setup, QWidget *parent)
    : QWidget(parent)
    , m_window(new QtSceneWindow(setup))
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(QWidget::createWindowContainer(m_window, this));
    connect(m_window, &QtSceneWindow::openGLUnavailable, this, &QtKelvora::showWithoutOpenGL);
}

// Qt's Wayland plugin exposes a window's subsurfaces only when it applies
// a configure after the first: a compositor that sends one alone (weston,
// to a dialog it does not activate) leaves the scene's subsurface unexposed,
// and it never draws. Shown again under the exposed dialog, it gets a new
// subsurface, exposed at once. Once, at the dialog's first expose.
void QtKelvora::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *dialog = m_window->parent();
        dialog && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        dialog->installEventFilter(this);
}

bool QtKelvora::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QWindow *>(watched);
    if (dialog && event->type() == QEvent::Expose && dialog->isExposed()) {
        dialog->removeEventFilter(this);
        if (m_window->isVisible() && !m_window->isExposed()) {
            m_window->hide();
            m_window->show();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QtKelvora::showWithoutOpenGL()
{
    auto *note = new QLabel(tr("No preview: OpenGL is not available."), this);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    m_layout->addWidget(note);
    m_layout->setCurrentWidget(note);
}

QvSceneState &QtKelvora::scene()
{
    return m_window->scene();
}

const QvSceneState &QtKelvora::scene() const
{
    return m_window->scene();
}

bool QtKelvora::manualClose() const { return scene().settings().manualClose; }
bool QtKelvora::lighting() const { return scene().settings().lighting; }
bool QtKelvora::modeDynamic() const { return scene().settings().modeDynamic; }
bool QtKelvora::tumble() const { return scene().settings().tumble; }
int QtKelvora::dynamicInterval() const { return scene().settings().dynamicInterval; }
int QtKelvora::mode() const { return scene().settings().mode; }
bool QtKelvora::ownPicture() const { return scene().settings().ownPicture; }
bool QtKelvora::span() const { return scene().settings().span; }

void QtKelvora::setManualClose(bool on) { scene().settings().manualClose = on; }
void QtKelvora::setLighting(bool on) { m_window->setLighting(on); }
void QtKelvora::setModeDynamic(bool on) { scene().settings().modeDynamic = on; }
void QtKelvora::setTumble(bool on) { scene().settings().tumble = on; }
void QtKelvora::setDynamicInterval(int seconds) { scene().settings().dynamicInterval = seconds; }
void QtKelvora::setSpan(bool on) { scene().settings().span = on; }

void QtKelvora::setLogo(int index)
{
    if (scene().isStarted())
        scene().setLogo(index, m_window->width());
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

SettingsWriteResult QtKelvora::writeSettings() const
{
    return writeSceneSettings(scene().settings());
}

QSize QtKelvora::minimumSizeHint() const
{
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtKelvora::sizeHint() const
{
    return minimumSizeHint() * 2;
}
