#include "qtkelvora.h"

#include "qtscenewindow.h"
#include "scenepacer.h"
#include "toolkitplatform.h"

#include <QLabel>
#include <QStackedLayout>

QtKelvora::QtKelvora(const SceneSetup &setup, QWidget *parent)
    : QWidget(parent)
    , m_pacer(new ScenePacer(setup, this))
    , m_window(new QtSceneWindow(m_pacer->flight()))
    , m_layout(new QStackedLayout(this))
{
    m_pacer->show(m_window);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(QWidget::createWindowContainer(m_window, this));
    connect(m_window, &QtSceneWindow::openGLUnavailable, this, &QtKelvora::showWithoutOpenGL);
}

QtKelvora::~QtKelvora() = default;

// Qt's Wayland plugin exposes a window's subsurfaces only when it applies
// a configure after the first: a compositor that sends one alone (weston,
// to a dialog it does not activate) leaves the scene's subsurface unexposed,
// and it never draws. Shown again under the exposed dialog, it gets a new
// subsurface, exposed at once. Once, at the dialog's first expose.
void QtKelvora::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *dialog = m_window->parent();
        dialog && toolkitOnWayland())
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

SceneSettings QtKelvora::settings() const
{
    return m_pacer->scene().settings();
}

void QtKelvora::setSettings(const SceneSettings &settings)
{
    const bool otherLogo = settings.selectedRow() != m_pacer->scene().settings().selectedRow();
    m_pacer->scene().settings() = settings;
    if (otherLogo)
        setLogo(settings.selectedRow());
}

void QtKelvora::setLogo(int row)
{
    QvSceneState &scene = m_pacer->scene();
    if (scene.isStarted())
        scene.setLogo(row, m_window->viewWidth());
    else
        scene.settings().select(row);  // starting makes it current
}

QSize QtKelvora::minimumSizeHint() const
{
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtKelvora::sizeHint() const
{
    return minimumSizeHint() * 2;
}
