#include "qtsettings.h"

#include "builddate.h"
#include "logoicon.h"
#include "qtabout.h"
#include "qtframeseparator.h"
#include "qtkelvora.h"
#include "qtspinbox.h"
#include "weblinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QThread>

#include <cmath>

QtSettings::QtSettings(QWidget *parent)
    // A window of its own rather than a dialog type, which X11 would make
    // transient for the toolkit's hidden leader window: nothing owns it.
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("Settings"));
    auto *group = new QGroupBox(QStringLiteral(" %1 ").arg(QCoreApplication::applicationName()), this);

    auto *builtLine = new QLabel(buildLine(buildDate(), QDate::currentDate()), group);
    auto *systemLine = new QLabel(tr("Running on ") + QSysInfo::prettyProductName()
                                      + tr(" using %1 threads.").arg(QThread::idealThreadCount()),
                                  group);

    m_livePreview = new QtKelvora(this);
    m_livePreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_livePreview->setAccessibleName(tr("Live preview"));

    auto *logoLabel = new QLabel(tr("Logo:"), group);
    QComboBox *logos = newLogoList(group);
    logoLabel->setBuddy(logos);

    auto *changeLogo = new QCheckBox(tr("Change logo each"), group);
    changeLogo->setChecked(m_livePreview->modeDynamic());
    auto *interval = new QtSpinBox(group);
    interval->setRange(1, 900);
    interval->setSuffix(QStringLiteral(" [s]"));
    interval->setValue(m_livePreview->dynamicInterval());
    interval->setAccessibleName(tr("Seconds between logo changes"));

    auto *lighting = new QCheckBox(tr("Lighting"), group);
    lighting->setChecked(m_livePreview->lighting());
    auto *tumble = new QCheckBox(tr("Tumble"), group);
    tumble->setChecked(m_livePreview->tumble());

    auto *separator = new QtFrameSeparator(group);
    auto *manualClose = new QCheckBox(tr("Manual close (Alt+F4)"), group);
    manualClose->setChecked(m_livePreview->manualClose());
    QLabel *note = newStoreNote(group);

    auto *grid = new QGridLayout(group);
    grid->addWidget(builtLine, 0, 0, 1, 2);
    grid->addWidget(systemLine, 1, 0, 1, 2);
    grid->addWidget(m_livePreview, 2, 0, 1, 2);
    grid->addWidget(logoLabel, 3, 0);
    grid->addWidget(logos, 3, 1);
    grid->addWidget(changeLogo, 4, 0);
    grid->addWidget(interval, 4, 1);
    grid->addWidget(lighting, 5, 0);
    grid->addWidget(tumble, 5, 1);
    grid->addWidget(separator, 6, 0, 1, 2);
    grid->addWidget(manualClose, 7, 0, 1, 2);
    grid->addWidget(note, 8, 0, 1, 2);

    QLabel *music = newLinkLabel(QStringLiteral("%1 %2Recommended tune %3 %4")
                                     .arg(QChar(0x2669), QChar(0x266A), QChar(0x266B), QChar(0x266C)),
                                 musicLink(), this);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    auto *about = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogInfoView), tr("About..."));
    buttons->addButton(about, QDialogButtonBox::NoRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Enter in a field closes, the dialog's one way out; without a default
    // the dialog would take the first button, About, and open its box.
    close->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0);
    layout->addWidget(music, 2, 0, Qt::AlignCenter);
    layout->addWidget(buttons, 3, 0);

    // Every control holds the preview's state before any of them can act on it.
    connect(logos, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_livePreview->setLogo(index == 0 ? 0 : index - 1); });
    connect(changeLogo, &QCheckBox::clicked, this, [this](bool on) { m_livePreview->setModeDynamic(on); });
    connect(interval, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int seconds) { m_livePreview->setDynamicInterval(seconds); });
    connect(lighting, &QCheckBox::clicked, this, [this](bool on) { m_livePreview->setLighting(on); });
    connect(tumble, &QCheckBox::clicked, this, [this](bool on) { m_livePreview->setTumble(on); });
    connect(manualClose, &QCheckBox::clicked, this, [this](bool on) { m_livePreview->setManualClose(on); });
    connect(about, &QPushButton::clicked, this, [this] {
        QtAbout box(this);
        box.exec();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The loop ends when the session does, too: on Windows with the session,
    // on X11 when the session manager tells the program to go.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { writeOnce(); });

    adjustSize();
    setFixedSize(size());
}

// Before the children go, while the preview still holds what the user set.
QtSettings::~QtSettings()
{
    writeOnce();
}

// Closing by the Close button, Escape or the window manager ends here.
void QtSettings::done(int result)
{
    if (writeOnce())
        warnNotSaved();
    QDialog::done(result);
}

SceneSettings QtSettings::previewSettings() const
{
    const QtKelvora &preview = *m_livePreview;
    return {preview.manualClose(), preview.lighting(), preview.modeDynamic(),
            preview.tumble(),      preview.dynamicInterval(), preview.mode()};
}

// True when this call wrote and failed; a dialog writes only once.
bool QtSettings::writeOnce()
{
    if (m_written)
        return false;
    m_written = writeSceneSettings(previewSettings());
    return !m_written->saved();
}

void QtSettings::warnNotSaved()
{
    QMessageBox::warning(this, tr("Settings not saved"),
                         tr("The settings could not be saved to %1:\n%2.")
                             .arg(m_written->location, m_written->failure));
}

QDate QtSettings::buildDate() const
{
    return parseBuildDate(buildDateText());
}

QComboBox *QtSettings::newLogoList(QWidget *parent) const
{
    auto *logos = new QComboBox(parent);
    logos->setMaxVisibleItems(16);
    // The list draws icons at a few dozen pixels at most, even on a high-DPI
    // screen: keeping every full-size picture would cost hundreds of
    // megabytes. Each is decoded when first drawn: decoding them all would
    // keep the dialog from showing for most of a second.
    const qreal ratio = qMax<qreal>(2.0, qApp->devicePixelRatio());
    const int side = int(std::ceil(qMax(logos->iconSize().width(), logos->iconSize().height()) * ratio));
    const QVector<LogoEntry> rows = m_livePreview->catalogue();
    for (int i = 0; i < rows.size(); ++i) {
        const QString &name = rows.at(i).displayName;
        logos->addItem(logoIcon(i, side), i == 0 ? name : QStringLiteral("%1. %2").arg(QString::number(i), name));
        logos->setItemData(i, QBrush(Qt::black), Qt::BackgroundRole);
        logos->setItemData(i, QBrush(Qt::white), Qt::ForegroundRole);
    }
    logos->insertSeparator(1);
    const int mode = m_livePreview->mode();
    logos->setCurrentIndex(mode == 0 ? 0 : mode + 1);
    return logos;
}

QLabel *QtSettings::newStoreNote(QWidget *parent) const
{
#ifdef Q_OS_WIN
    const QString where = QStringLiteral("Settings saved in registry key:\nComputer\\HKEY_CURRENT_USER\\SOFTWARE\\Kelvora");
#else
    // Elsewhere there is no registry: name the file the settings go to.
    const QString where = QStringLiteral("Settings saved in file:\n") + openSettingsStore()->fileName();
#endif
    auto *note = new QLabel(where, parent);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    return note;
}
