#include "qtsettings.h"

#include "builddate.h"
#include "logoentry.h"
#include "logoicon.h"
#include "ownpicture.h"
#include "qtabout.h"
#include "qtframeseparator.h"
#include "qtkelvora.h"
#include "qtspinbox.h"
#include "weblinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QSysInfo>
#include <QThread>

#include <cmath>
#include <utility>

QtSettings::QtSettings(const SceneSetup &setup, QWidget *parent)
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

    m_livePreview = new QtKelvora(setup, this);
    m_livePreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_livePreview->setAccessibleName(tr("Live preview"));

    auto *logoLabel = new QLabel(tr("Logo:"), group);
    QComboBox *logos = newLogoList(group);
    logoLabel->setBuddy(logos);

    const SceneSettings stored = m_livePreview->settings();
    auto *changeLogo = new QCheckBox(tr("Change logo each"), group);
    changeLogo->setChecked(stored.modeDynamic);
    auto *interval = new QtSpinBox(group);
    interval->setRange(1, 900);
    interval->setSuffix(QStringLiteral(" [s]"));
    interval->setValue(stored.dynamicInterval);
    interval->setAccessibleName(tr("Seconds between logo changes"));

    auto *lighting = new QCheckBox(tr("Lighting"), group);
    lighting->setChecked(stored.lighting);
    auto *tumble = new QCheckBox(tr("Tumble"), group);
    tumble->setChecked(stored.tumble);

    auto *separator = new QtFrameSeparator(group);
    auto *manualClose = new QCheckBox(tr("Manual close (Alt+F4)"), group);
    manualClose->setChecked(stored.manualClose);
    auto *span = new QCheckBox(tr("One flight across all monitors"), group);
    span->setChecked(stored.span);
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
    grid->addWidget(span, 8, 0, 1, 2);
    grid->addWidget(note, 9, 0, 1, 2);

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
            [this](int index) { logoIndexChanged(index); });
    connect(logos, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { logoActivated(index); });
    connect(changeLogo, &QCheckBox::clicked, this, [this](bool on) { change(&SceneSettings::modeDynamic, on); });
    connect(interval, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int seconds) { change(&SceneSettings::dynamicInterval, seconds); });
    connect(lighting, &QCheckBox::clicked, this, [this](bool on) { change(&SceneSettings::lighting, on); });
    connect(tumble, &QCheckBox::clicked, this, [this](bool on) { change(&SceneSettings::tumble, on); });
    connect(manualClose, &QCheckBox::clicked, this, [this](bool on) { change(&SceneSettings::manualClose, on); });
    connect(span, &QCheckBox::clicked, this, [this](bool on) { change(&SceneSettings::span, on); });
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

template <typename Value>
void QtSettings::change(Value SceneSettings::*setting, Value value)
{
    SceneSettings settings = m_livePreview->settings();
    settings.*setting = value;
    m_livePreview->setSettings(settings);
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

// True when this call wrote and failed; a dialog writes only once.
bool QtSettings::writeOnce()
{
    if (m_written)
        return false;
    m_written = writeSceneSettings(m_livePreview->settings());
    return !m_written->saved();
}

void QtSettings::warnNotSaved()
{
    QMessageBox::warning(this, tr("Settings not saved"),
                         tr("The settings could not be saved to %1:\n%2.")
                             .arg(m_written->location, m_written->failure));
}

// The list shows row 0, a separator, the other rows numbered, and last the
// own picture: list index k + 1 shows row k, for every row k but 0.
static int rowOfIndex(int index)
{
    return index == 0 ? 0 : index - 1;
}

static int indexOfRow(int row)
{
    return row == 0 ? 0 : row + 1;
}

QComboBox *QtSettings::newLogoList(QWidget *parent)
{
    auto *logos = new QComboBox(parent);
    m_logos = logos;
    logos->setMaxVisibleItems(16);
    // The list draws icons at a few dozen pixels at most, even on a high-DPI
    // screen: keeping every full-size picture would cost hundreds of
    // megabytes. Each is decoded when first drawn: decoding them all would
    // keep the dialog from showing for most of a second.
    const qreal ratio = qMax<qreal>(2.0, qApp->devicePixelRatio());
    m_iconSide = int(std::ceil(qMax(logos->iconSize().width(), logos->iconSize().height()) * ratio));
    for (int i = 0; i <= logoCatalogue.size(); ++i) {
        if (i < logoCatalogue.size()) {
            const QString &name = logoCatalogue.at(i).displayName;
            logos->addItem(logoIcon(i, m_iconSide), i == 0 ? name : QStringLiteral("%1. %2").arg(QString::number(i), name));
        } else {
            logos->addItem(QString());  // the own picture's
        }
        logos->setItemData(i, QBrush(Qt::black), Qt::BackgroundRole);
        logos->setItemData(i, QBrush(Qt::white), Qt::ForegroundRole);
    }
    logos->insertSeparator(1);
    showOwnPictureRow();
    m_logoIndex = indexOfRow(m_livePreview->settings().selectedRow());
    logos->setCurrentIndex(m_logoIndex);
    return logos;
}

// Until the user has given a picture, the row offers to pick one.
void QtSettings::showOwnPictureRow()
{
    const int index = indexOfRow(ownPictureRow());
    const bool stored = ownPictureProblem().isEmpty();
    m_logos->setItemText(index, stored ? tr("Your own picture") : tr("Your own picture%1").arg(QChar(0x2026)));
    m_logos->setItemIcon(index, stored ? logoIcon(ownPictureRow(), m_iconSide) : QIcon());
}

void QtSettings::logoIndexChanged(int index)
{
    m_logoIndexChanged = true;
    // Without a picture yet there is nothing to show: choosing the row asks for one.
    if (index == indexOfRow(ownPictureRow()) && !ownPictureProblem().isEmpty())
        return;
    m_logoIndex = index;
    m_livePreview->setLogo(rowOfIndex(index));
}

// Choosing the own picture's row when it has no picture, or when it is
// shown already, offers to pick one.
void QtSettings::logoActivated(int index)
{
    const bool chosenAgain = !std::exchange(m_logoIndexChanged, false);
    if (index == indexOfRow(ownPictureRow()) && (chosenAgain || m_logoIndex != index))
        chooseOwnPicture();
}

void QtSettings::chooseOwnPicture()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Your own picture"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (file.isEmpty() || !useOwnPicture(file).isEmpty())
        showLogoIndex(m_logoIndex);
}

QString QtSettings::useOwnPicture(const QString &file)
{
    const QString refused = importOwnPicture(file);
    if (!refused.isEmpty()) {
        warnPictureRefused(file, refused);
        return refused;
    }
    showOwnPictureRow();
    showLogoIndex(indexOfRow(ownPictureRow()));
    // The row may have been shown already, with the picture this one replaces.
    m_livePreview->setLogo(ownPictureRow());
    return QString();
}

// Selects a list index as the program's doing, not the user's.
void QtSettings::showLogoIndex(int index)
{
    const QSignalBlocker quiet(m_logos);
    m_logos->setCurrentIndex(index);
    m_logoIndex = index;
    m_logoIndexChanged = false;
}

void QtSettings::warnPictureRefused(const QString &file, const QString &reason)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Picture not used"),
                                tr("Kelvora cannot use %1:\n%2.").arg(QDir::toNativeSeparators(file), reason),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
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
