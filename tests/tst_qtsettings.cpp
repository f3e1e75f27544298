/*
 * Operates the settings dialog through its own widgets and compares three places: the controls,
 * the live preview and the settings store. Before each test init() resets the store; the test may
 * then store its own values, builds the dialog from readSceneSetup(), acts on it and reads the
 * result back with storedValues(). Controls holds plain pointers into a dialog and is usable just
 * as long as that dialog lives. Tests of closing pass their step to loopEndsAfter(), because
 * ending the application's loop is part of what they check.
 */
#include "builddate.h"
#include "kelvoratest.h"
#include "logoentry.h"
#include "logopicture.h"
#include "qtabout.h"
#include "qtkelvora.h"
#include "qtscenewindow.h"
#include "qtsettings.h"
#include "qtspinbox.h"
#include "settingsfixture.h"
#include "stderrcapture.h"
#include "terminationsignals.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

// The controls of a dialog, found the way a user would: by their text.
struct Controls
{
    // findChild returns a single match, so these pointers are unambiguous as long as the dialog
    // holds one widget of each type.
    explicit Controls(const QtSettings &dialog)
        : preview(dialog.findChild<QtKelvora *>()), logos(dialog.findChild<QComboBox *>()),
          interval(dialog.findChild<QtSpinBox *>()), buttons(dialog.findChild<QDialogButtonBox *>())
    {
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            checkBoxes.insert(box->text(), box);
    }
    // Gives null for a text that no check box carries, so a changed label has to be changed in the
    // tests as well.
    QCheckBox *check(const QString &text) const { return checkBoxes.value(text); }

    QtKelvora *preview;
    QComboBox *logos;
    QtSpinBox *interval;
    QDialogButtonBox *buttons;
    QHash<QString, QCheckBox *> checkBoxes;
};

// Turns a catalogue row into an index of the combo box, where the separator takes index 1. Row 0
// stays at 0, row 1 becomes 2 and, with ten logos, row 9 becomes 10, leaving index 11 for the own
// picture.
static int listIndexOf(int row)
{
    return row == 0 ? 0 : row + 1;
}

static QVariantMap storedValues()
{
    // The result is a snapshot that later writes do not alter. QVariantMap sorts its keys, so
    // keys() of two maps can be compared directly, whatever order the store lists them in.
    const auto store = openSettingsStore();
    QVariantMap values;
    for (const QString &key : store->allKeys())
        values.insert(key, store->value(key));
    return values;
}

// QVERIFY returns from the function it stands in. A failure here is recorded, but the calling test
// carries on with its next line.
static void showAndWait(QtSettings &dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Being exposed is not enough for tests that look at the preview, so this also waits for its
    // renderer. The test for missing OpenGL shows the dialog itself and waits for exposure alone.
    QTRY_VERIFY(dialog.findChild<QtKelvora *>()->sceneWindow()->renderer());
}

// Mean difference per channel, 0 to 255, of two pictures of one size.
static double difference(const QImage &a, const QImage &b)
{
    // Bringing both pictures to one pixel format keeps a mere difference in storage out of the
    // sum.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            // b is read at a's coordinates, so the caller has to pass pictures of equal size.
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                 + std::abs(qAlpha(p) - qAlpha(q));
        }
    // Four channels share the mean: pictures that differ by 8 in red alone, at every pixel, give
    // 2. Empty pictures give 0 divided by 0, a NaN that fails any "less than" or "greater than"
    // check.
    return sum / (4.0 * x.width() * x.height());
}

// Matches part of the text and returns the first hit, or null, which lets a test poll for a label
// that appears late.
static QLabel *labelContaining(const QWidget &dialog, const QString &text)
{
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text().contains(text))
            return label;
    return nullptr;
}

static QLabel *musicLabel(const QWidget &dialog)
{
    // The search runs over the label's markup, not its rendered text. Including the closing tag
    // ties the words to the end of the link.
    return labelContaining(dialog, QString::fromUtf8("\u2669 \u266ARecommended tune \u266B \u266C</a>"));
}

static QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Keys go to the active window; with no window manager to make it so, the
// test does.
static void activate(QWidget &window)
{
    QApplication::setActiveWindow(&window);
    QVERIFY(window.isActiveWindow());
}

// Runs `step` in the application's loop, as the program runs the dialog:
// true when closing the dialog then ends the loop, as it must end the program.
static bool loopEndsAfter(const std::function<void()> &step)
{
    // Ends the loop with 1 after five seconds, so a dialog that fails to end it fails the test
    // instead of hanging it. As a local it is gone on return and cannot end a later loop.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    // Queued rather than called, so the step runs once exec() has started and its effect reaches a
    // running loop.
    QTimer::singleShot(0, qApp, step);
    return QApplication::exec() == 0;
}

using Action = std::function<void(const Controls &)>;
// Lets the data functions store callbacks as row values.
Q_DECLARE_METATYPE(Action)

class TestQtSettings : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row. Dialogs write their settings
    // when they go, so without it one test's values would be the next one's starting point.
    void init() { storeSettings({}); }

    void window()
    {
        QtSettings dialog(readSceneSetup());
        QCOMPARE(dialog.windowTitle(), QString("Settings"));
        // Masking with both hints and comparing with no flags shows that neither the help button
        // nor the minimise and maximise buttons are asked for.
        QCOMPARE(dialog.windowFlags() & (Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint),
                 Qt::WindowFlags());
        showAndWait(dialog);
        // Equal minimum and maximum sizes are what makes the dialog impossible to resize.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.size(), dialog.minimumSize());

        QStringList lines;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            lines << label->text();
        // Whole label texts are compared, with the expected ones composed at run time, because the
        // dates, the system, the thread count and the file path differ between machines.
        QVERIFY(lines.contains(buildLine(buildDate(), QDate::currentDate())));
        QVERIFY(lines.contains(QString("Running on %1 using %2 threads.")
                                   .arg(QSysInfo::prettyProductName())
                                   .arg(QThread::idealThreadCount())));
        QVERIFY(lines.contains("Settings saved in file:\n" + openSettingsStore()->fileName()));

        const Controls controls(dialog);
        QCOMPARE(controls.preview->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(controls.preview->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(controls.interval->minimum(), 1);
        QCOMPARE(controls.interval->maximum(), 900);
        QCOMPARE(controls.interval->suffix(), " [s]");
    }

    void musicLink()
    {
        QtSettings dialog(readSceneSetup());
        QLabel *music = musicLabel(dialog);
        QVERIFY(music);
        QVERIFY(music->text().startsWith("<a href=\"https://"));
        QCOMPARE(music->textFormat(), Qt::RichText);
        // These flags include following links by keyboard, which is what lets Tab stop at the
        // label in tabOrderFollowsTheLayout().
        QCOMPARE(music->textInteractionFlags(), Qt::TextBrowserInteraction);
        // With this set, Qt opens the link itself instead of just emitting linkActivated.
        QVERIFY(music->openExternalLinks());
    }

    // One item per logo, white on black with a small icon, row 0 above the
    // separator, the own picture's last.
    void logoList()
    {
        QtSettings dialog(readSceneSetup());
        const Controls controls(dialog);
        const int rows = logoCatalogue.size();
        // Two entries more than the catalogue has: the separator and the own picture.
        QCOMPARE(controls.logos->count(), rows + 2);
        QCOMPARE(controls.logos->maxVisibleItems(), 16);
        QCOMPARE(controls.logos->itemText(0), logoCatalogue.at(0).displayName);
        // A disabled item is passed over by the arrow keys and cannot be picked with the mouse.
        QVERIFY(!(controls.logos->model()->flags(controls.logos->model()->index(1, 0)) & Qt::ItemIsEnabled));
        // Icons may be up to twice the size they are shown at.
        const QSize most = controls.logos->iconSize() * 2;
        for (int row = 0; row < rows; ++row) {
            const int index = listIndexOf(row);
            if (row > 0)
                QCOMPARE(controls.logos->itemText(index), QString("%1. %2").arg(row).arg(logoCatalogue.at(row).displayName));
            QCOMPARE(controls.logos->itemData(index, Qt::BackgroundRole).value<QBrush>(), QBrush(Qt::black));
            QCOMPARE(controls.logos->itemData(index, Qt::ForegroundRole).value<QBrush>(), QBrush(Qt::white));
            const QList<QSize> sizes = controls.logos->itemIcon(index).availableSizes();
            QCOMPARE(sizes.size(), 1);
            QVERIFY(sizes.at(0).width() <= most.width() && sizes.at(0).height() <= most.height());
            // The longer side has to fill the limit exactly, so an icon is neither cropped nor
            // needlessly small. For an icon size of 32 by 32 the limit is 64, and a logo twice as
            // wide as high gives 64 by 32. Comparing either side with the width presumes a square
            // icon size.
            QVERIFY(qMax(sizes.at(0).width(), sizes.at(0).height()) == most.width());
        }
    }

    void logoIcons_data()
    {
        QTest::addColumn<int>("row");
        const int last = logoCatalogue.size() - 1;
        QTest::newRow("row 0, above the separator") << 0;
        QTest::newRow("row 1, below the separator") << 1;
        QTest::newRow("a row in the middle") << last / 2;
        QTest::newRow("the last row") << last;
    }
    // Each icon shows its own logo: it is close to that logo's picture
    // scaled to the icon's size, and further from its neighbours'.
    void logoIcons()
    {
        QFETCH(int, row);
        QtSettings dialog(readSceneSetup());
        const QIcon icon = Controls(dialog).logos->itemIcon(listIndexOf(row));
        // Asking for the size the icon already has avoids a second scaling, which would blur the
        // comparison.
        const QImage shown = icon.pixmap(icon.availableSizes().value(0)).toImage();
        QCOMPARE(shown.size(), icon.availableSizes().value(0));
        const auto logoAsShown = [&](int r) {
            // The aspect ratio is ignored so that the result has exactly the size of `shown`, as
            // difference() requires; a neighbour's logo may well have other proportions.
            return loadLogoPicture(r).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double own = difference(shown, logoAsShown(row));
        // A mean of up to 3 in 255 leaves room for rounding in the scaling. A neighbour has to be
        // more than 3 further away: if the own logo differs by 1.2, the neighbour must differ by
        // more than 4.2.
        QVERIFY2(own < 3, qPrintable(QString("differs by %1").arg(own)));
        for (int other : {row - 1, row + 1})
            if (other >= 0 && other < logoCatalogue.size())
                QVERIFY2(difference(shown, logoAsShown(other)) > own + 3, qPrintable(QString::number(other)));
    }

    // Only what is drawn is decoded: the dialog shows after decoding the
    // preview's logo (perhaps its next one too) and the current row's icon,
    // and its popup decodes the rows it shows, not all of them.
    void picturesAreDecodedWhenDrawn()
    {
        // A current row in the middle of the list would expose code that decodes each row up to
        // it.
        storeSettings({{"Mode", logoCatalogue.size() / 2}});
        // Other tests decode pictures too, so the checks use the growth since this point and not
        // the total.
        const int before = logoPicturesDecoded();
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const int shown = logoPicturesDecoded() - before;
        QVERIFY2(shown <= 3, qPrintable(QString::number(shown)));

        QComboBox *logos = Controls(dialog).logos;
        logos->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(logos->view()->window()));
        // First wait until the popup has decoded anything at all, then give the remaining visible
        // rows 200 ms to be drawn. Checking the upper limit at once could pass before the work was
        // done.
        QTRY_VERIFY(logoPicturesDecoded() - before > shown);
        QTest::qWait(200);
        const int popup = logoPicturesDecoded() - before;
        QVERIFY2(popup < logoCatalogue.size() / 2, qPrintable(QString::number(popup)));
        logos->hidePopup();
    }

    void initialState_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("shownInterval");
        const int lastRow = logoCatalogue.size() - 1;
        // With nothing stored the interval is 60. The last two rows lie outside the spin box's
        // range of 1 to 900, one on either side.
        QTest::newRow("empty store") << QVariantMap{} << 60;
        QTest::newRow("all set, last logo")
            << QVariantMap{{"ManualClose", true}, {"Lighting", true}, {"ModeDynamic", false},
                           {"Tumble", true}, {"Dynamic", 5}, {"Mode", lastRow}, {"Span", true}}
            << 5;
        QTest::newRow("interval 0 shows 1") << QVariantMap{{"Dynamic", 0}} << 1;
        QTest::newRow("interval 5000 shows 900") << QVariantMap{{"Dynamic", 5000}} << 900;
    }
    // The controls show what the preview read; building the dialog changes
    // nothing in the preview, not even a clamped interval.
    void initialState()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, shownInterval);
        storeSettings(stored);
        // A second reader of the same store supplies the expected values, so the defaults need not
        // be repeated here.
        const QtKelvora reference(readSceneSetup());
        QtSettings dialog(readSceneSetup());
        const Controls controls(dialog);
        QCOMPARE(controls.logos->currentIndex(), listIndexOf(reference.settings().mode));
        QCOMPARE(controls.check("Change logo each")->isChecked(), reference.settings().modeDynamic);
        QCOMPARE(controls.interval->value(), shownInterval);
        QCOMPARE(controls.check("Lighting")->isChecked(), reference.settings().lighting);
        QCOMPARE(controls.check("Tumble")->isChecked(), reference.settings().tumble);
        QCOMPARE(controls.check("Manual close (Alt+F4)")->isChecked(), reference.settings().manualClose);
        QCOMPARE(controls.check("One flight across all monitors")->isChecked(), reference.settings().span);

        QCOMPARE(controls.preview->settings().mode, reference.settings().mode);
        // With 5000 stored the spin box holds 900. If filling the controls were passed on as a
        // user's change, the preview would end up with 900 as well and differ from the reference.
        QCOMPARE(controls.preview->settings().dynamicInterval, reference.settings().dynamicInterval);
    }

    void reaction_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QVariantMap>("written");
        const int lastRow = logoCatalogue.size() - 1;
        // Builds an action for later: it runs in reaction(), after this function has returned, so
        // the text is captured by value.
        const auto click = [](const QString &text) {
            // On the box itself: a check box only reacts over its box and text.
            return Action([text](const Controls &c) {
                QCheckBox *box = c.check(text);
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
            });
        };
        QTest::newRow("change logo each off") << click("Change logo each") << QVariantMap{{"ModeDynamic", false}};
        QTest::newRow("lighting on") << click("Lighting") << QVariantMap{{"Lighting", true}};
        QTest::newRow("tumble on") << click("Tumble") << QVariantMap{{"Tumble", true}};
        QTest::newRow("manual close on") << click("Manual close (Alt+F4)") << QVariantMap{{"ManualClose", true}};
        QTest::newRow("one flight across all monitors on") << click("One flight across all monitors")
                                                          << QVariantMap{{"Span", true}};
        QTest::newRow("interval") << Action([](const Controls &c) { c.interval->setValue(42); })
                                  << QVariantMap{{"Dynamic", 42}};
        QTest::newRow("last logo") << Action([=](const Controls &c) { c.logos->setCurrentIndex(listIndexOf(lastRow)); })
                                   << QVariantMap{{"Mode", lastRow}};
    }
    // Each control acts on the live preview at once, and the dialog stores
    // what the preview holds when it goes.
    void reaction()
    {
        QFETCH(Action, action);
        QFETCH(QVariantMap, written);
        auto dialog = std::make_unique<QtSettings>(readSceneSetup());
        showAndWait(*dialog);
        const Controls controls(*dialog);
        action(controls);
        const QtKelvora &preview = *controls.preview;
        // Copied out now, because the preview belongs to the dialog and is destroyed with it
        // below, while these values are still needed for the comparison with the store.
        const SceneSettings shown = preview.settings();
        const QVariantMap now{{"ManualClose", shown.manualClose}, {"Lighting", shown.lighting},
                              {"ModeDynamic", shown.modeDynamic}, {"Tumble", shown.tumble},
                              {"Dynamic", shown.dynamicInterval}, {"Mode", shown.mode}, {"Span", shown.span}};
        // First the changed setting alone, to show that the preview took it over; after the dialog
        // is gone, the loop below holds all of `now` against the store.
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QCOMPARE(now.value(it.key()), it.value());
        // The dialog is destroyed without having been closed, so this covers saving on
        // destruction.
        dialog.reset();

        const QVariantMap stored = storedValues();
        // The full set of keys is expected even though the row changed a single setting.
        QCOMPARE(stored.keys(), everyStoredKey());
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    void choosingRowZeroSelectsLogoZero()
    {
        QtSettings dialog(readSceneSetup());
        const Controls controls(dialog);
        // The list starts at index 0, and setting the current index again signals no change. Going
        // to the last entry first makes the return to 0 a real selection.
        controls.logos->setCurrentIndex(controls.logos->count() - 1);
        controls.logos->setCurrentIndex(0);
        QCOMPARE(controls.preview->settings().mode, 0);
    }

    // The arrow key steps over the separator to the next logo, if any.
    void separatorCannotBeChosen()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const Controls controls(dialog);
        controls.logos->setFocus();
        QTest::keyClick(controls.logos, Qt::Key_Down);
        const bool moreLogos = logoCatalogue.size() > 1;
        // From index 0 the key passes the disabled separator at 1 and lands on 2, which is
        // catalogue row 1.
        QCOMPARE(controls.logos->currentIndex(), moreLogos ? 2 : 0);
        QCOMPARE(controls.preview->settings().mode, moreLogos ? 1 : 0);
    }

    // Untouched, the dialog still writes every setting: the stored ones, the
    // defaults for the missing ones, and an out-of-range interval as stored.
    void untouchedWritesEverySetting()
    {
        // Tumble is stored as text here, so the test also covers reading a boolean back from a
        // string.
        storeSettings({{"Tumble", "true"}, {"Dynamic", 5000}});
        // The dialog is never shown, so saving may not depend on a show or close event.
        delete new QtSettings(readSceneSetup());
        const QVariantMap expected{{"ManualClose", false}, {"Lighting", false}, {"ModeDynamic", true},
                                   {"Tumble", true}, {"Dynamic", 5000}, {"Mode", 0}, {"OwnPicture", false},
                                   {"Span", false}};
        const QVariantMap stored = storedValues();
        QCOMPARE(stored.keys(), expected.keys());
        // Values are compared as text, since a store may return "true" or "5000" where the
        // expected value is a bool or an int.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    void aboutLeavesTheDialogRunning()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const Controls controls(dialog);
        bool aboutShown = false;
        // The click below does not return until the about box is closed, so the code that closes
        // it has to be queued beforehand and runs in the box's own event loop.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QtAbout *>(QApplication::activeModalWidget()));
            // Noted while the box exists; after the click it is gone.
            aboutShown = QApplication::activeModalWidget()->parent() == &dialog;
            QApplication::activeModalWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QPushButton *about = nullptr;
        for (QAbstractButton *button : controls.buttons->buttons())
            if (button->text() == "About...")
                about = static_cast<QPushButton *>(button);
        // A button without a role makes the button box emit neither accepted nor rejected, so it
        // does not close the dialog. A button that was not found has InvalidRole, which fails here
        // before the null pointer is used.
        QCOMPARE(controls.buttons->buttonRole(about), QDialogButtonBox::NoRole);
        about->click();
        QVERIFY(aboutShown);
        // The about box has to be deleted, not just hidden, or each use would leave another child
        // in the dialog.
        QVERIFY(!dialog.findChild<QtAbout *>());
        QVERIFY(dialog.isVisible());
        // A rising frame count shows that the preview still draws after the modal box, which a
        // visible dialog alone would not prove.
        const quint64 frames = controls.preview->sceneWindow()->scene().frameCount();
        QTRY_VERIFY(controls.preview->sceneWindow()->scene().frameCount() > frames);
    }

    void closeButtonClosesAndSaves()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const Controls controls(dialog);
        controls.check("Tumble")->click();
        // Acting on a control changes the preview but does not write yet, so the save seen below
        // comes from closing.
        QVERIFY(!dialog.saved());
        QVERIFY(loopEndsAfter([&] { controls.buttons->button(QDialogButtonBox::Close)->click(); }));
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.saved());
        QCOMPARE(storedValues().keys(), everyStoredKey());
        QCOMPARE(storedValues().value("Tumble").toString(), "true");
    }

    // Run again by CTest where no OpenGL context can be made: the preview's
    // place says so in plain text, every control still acts and the
    // settings are stored, and nothing is written to stderr meanwhile.
    void previewSaysWhenOpenGLIsMissing()
    {
        // The value "none" makes Qt's xcb platform plugin load no OpenGL integration. In any other
        // environment the missing-OpenGL case cannot be produced, so the test is skipped.
        if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != "none")
            QSKIP("OpenGL is available here; CTest runs this again without it");
        // Begun before the dialog is built, so that messages from its construction are captured
        // too.
        StderrCapture errors;
        QtSettings dialog(readSceneSetup());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const Controls controls(dialog);
        QLabel *note = nullptr;
        // The note may appear after the dialog does, so the lookup is repeated on each poll. The
        // assignment inside the condition keeps the label that was found last.
        QTRY_VERIFY((note = labelContaining(dialog, "No preview: OpenGL is not available.")) && note->isVisible());
        QCOMPARE(note->textFormat(), Qt::PlainText);
        // geometry() is relative to the label's parent and rect() to the preview itself, so this
        // means an overlap on screen when the label is a direct child of the preview.
        QVERIFY(note->geometry().intersects(controls.preview->rect()));
        QVERIFY(!controls.preview->sceneWindow()->openGLProblem().isEmpty());

        controls.check("Lighting")->click();
        controls.check("Tumble")->click();
        controls.interval->setValue(7);
        // Row 3 is list index 4, which takes a catalogue of at least four logos.
        controls.logos->setCurrentIndex(listIndexOf(3));
        QCOMPARE(controls.preview->settings().mode, 3);
        // Gives the dialog a second to run without OpenGL, so that a message repeated by a timer
        // or a repaint would show up in the capture.
        QTest::qWait(1000);
        QVERIFY(loopEndsAfter([&] { controls.buttons->button(QDialogButtonBox::Close)->click(); }));
        QVERIFY(dialog.saved());
        const QVariantMap stored = storedValues();
        QCOMPARE(stored.value("Lighting").toString(), "true");
        QCOMPARE(stored.value("Tumble").toString(), "true");
        QCOMPARE(stored.value("Dynamic").toInt(), 7);
        QCOMPARE(stored.value("Mode").toInt(), 3);
        const QStringList lines = errors.finish();
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    }

    void escapeClosesAndSaves()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the key below is sent to that widget.
        activate(dialog);
        Controls(dialog).check("Lighting")->click();
        QVERIFY(loopEndsAfter([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }));
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.saved());
        QCOMPARE(storedValues().keys(), everyStoredKey());
        QCOMPARE(storedValues().value("Lighting").toString(), "true");
    }

    void enterInAFieldClosesAndSaves_data()
    {
        QTest::addColumn<Action>("typing");
        QTest::addColumn<QVariantMap>("written");
        QTest::newRow("seconds typed") << Action([](const Controls &c) {
            c.interval->setFocus();
            // Typing replaces the selection; otherwise 30 would be added to the digits already
            // there.
            c.interval->selectAll();
            QTest::keyClicks(c.interval, "30");
            QTest::keyClick(c.interval, Qt::Key_Return);
        }) << QVariantMap{{"Dynamic", 30}};
        QTest::newRow("seconds, keypad Enter") << Action([](const Controls &c) {
            c.interval->setFocus();
            // One step up from the default of 60 gives the 61 expected below.
            QTest::keyClick(c.interval, Qt::Key_Up);
            // Qt reports the keypad's Enter as a key of its own, apart from Return, so both are
            // tried.
            QTest::keyClick(c.interval, Qt::Key_Enter, Qt::KeypadModifier);
        }) << QVariantMap{{"Dynamic", 61}};
        QTest::newRow("logo list") << Action([](const Controls &c) {
            c.logos->setFocus();
            // Nothing is chosen here: the default logo 0 is written, and the point is that the
            // list passes Enter on to the dialog.
            QTest::keyClick(c.logos, Qt::Key_Return);
        }) << QVariantMap{{"Mode", 0}};
        QTest::newRow("check box") << Action([](const Controls &c) {
            c.check("Tumble")->setFocus();
            // Space toggles the box and Return closes the dialog. Were Return to toggle it as
            // well, Tumble would end up false.
            QTest::keyClick(c.check("Tumble"), Qt::Key_Space);
            QTest::keyClick(c.check("Tumble"), Qt::Key_Return);
        }) << QVariantMap{{"Tumble", true}};
    }
    // Enter in a field opens no about box: it closes the dialog, which
    // stores what was typed.
    void enterInAFieldClosesAndSaves()
    {
        QFETCH(Action, typing);
        QFETCH(QVariantMap, written);
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        activate(dialog);
        const Controls controls(dialog);
        bool aboutOpened = false;
        QTimer watch;
        // In a QDialog, Enter can click a push button that is the default or an auto-default one,
        // and the about button is a candidate. A modal box would hold up the typing step, so the
        // timer looks every 10 ms, notes the box and dismisses it, and the test can go on to fail
        // in the ordinary way.
        connect(&watch, &QTimer::timeout, [&] {
            if (QtAbout *about = dialog.findChild<QtAbout *>()) {
                aboutOpened = true;
                about->reject();
            }
        });
        watch.start(10);
        // The typing runs inside the loop, so the close it causes can end that loop.
        QVERIFY(loopEndsAfter([&] { typing(controls); }));
        QVERIFY(!aboutOpened);
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.saved());
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QCOMPARE(storedValues().value(it.key()).toString(), it.value().toString());
    }

    void terminationSignalSaves_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    // A kill, Ctrl+C or a lost terminal ends the dialog's run as a close
    // does: what the user changed is stored, once.
    void terminationSignalSaves()
    {
        QFETCH(int, signalNumber);
        // Has to exist before the signal is raised: the default action of all three signals is to
        // end the process, and the test with it.
        const TerminationSignals signalBridge;
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const Controls controls(dialog);
        controls.check("Tumble")->click();
        controls.interval->setValue(7);
        // Rules out an earlier save, so what is stored below was written because of the signal.
        QVERIFY(!dialog.saved());
        // raise() signals the calling thread from within the running loop, so the loop has to end
        // by itself just as after a close.
        QVERIFY(loopEndsAfter([=] { std::raise(signalNumber); }));
        QVERIFY(dialog.saved());
        const QVariantMap stored = storedValues();
        QCOMPARE(stored.keys(), everyStoredKey());
        QCOMPARE(stored.value("Tumble").toString(), "true");
        QCOMPARE(stored.value("Dynamic").toString(), "7");
    }

    // From the keyboard alone: the list has the focus first, and Tab walks
    // the controls in the order they are laid out, round to the list again.
    void tabOrderFollowsTheLayout()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        activate(dialog);
        const Controls c(dialog);
        // Listed in the order of the layout, top to bottom; the dialog's buttons are added once
        // their places are known.
        QList<QWidget *> expected{c.logos, c.check("Change logo each"), c.interval, c.check("Lighting"),
                                  c.check("Tumble"), c.check("Manual close (Alt+F4)"),
                                  c.check("One flight across all monitors"), musicLabel(dialog)};
        QList<QAbstractButton *> buttons = c.buttons->buttons();
        // The platform's style decides how a button box arranges its buttons, so they are sorted
        // by their position from left to right instead of by the order of the list.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *button : buttons)
            expected << button;

        // A label steps through its links before Tab leaves it.
        QList<QWidget *> visited{QApplication::focusWidget()};
        // With ten stops the walk ends at eleven entries, the last being the return to the start.
        // The limit of 30 key presses allows for links inside a label and stops a focus that is
        // stuck.
        for (int i = 0; i < 3 * expected.size() && visited.size() <= expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != visited.last())
                visited << QApplication::focusWidget();
        }
        // The first widget is expected again at the end, which proves that the walk goes round and
        // not just to the last button.
        QCOMPARE(visited, expected << expected.first());
    }

    // What a screen reader says for the controls that show no text of their
    // own; the list is named by its label.
    void accessibleNames()
    {
        QtSettings dialog(readSceneSetup());
        const Controls c(dialog);
        QLabel *logoLabel = labelContaining(dialog, "Logo:");
        // Qt derives the accessible label relation from the buddy. The relation is queried as
        // well, since that is what a screen reader gets to see.
        QCOMPARE(logoLabel->buddy(), c.logos);
        QStringList labels;
        for (const auto &relation : QAccessible::queryAccessibleInterface(c.logos)->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains("Logo:"), qPrintable(labels.join(", ")));
        QCOMPARE(accessibleName(c.interval), QString("Seconds between logo changes"));
        QCOMPARE(accessibleName(c.preview), QString("Live preview"));
    }

    void warnsWhenTheSettingsCannotBeSaved_data()
    {
        // The kind travels as an int, which QTest can store without registering the enum, and is
        // cast back where it is used.
        QTest::addColumn<int>("kind");
        QTest::newRow("the file is a folder") << int(UnwritableStore::FileIsAFolder);
        QTest::newRow("its folder is a file") << int(UnwritableStore::FolderIsAFile);
    }
    // The user is told where and why, so is stderr, and nothing is changed.
    void warnsWhenTheSettingsCannotBeSaved()
    {
        QFETCH(int, kind);
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        // Set up after the dialog has read its settings, so that just the saving meets the
        // obstacle.
        const UnwritableStore unwritable{UnwritableStore::Kind(kind)};
        const QString file = openSettingsStore()->fileName();
        const QString reason = kind == UnwritableStore::FileIsAFolder ? "it is a folder"
                                                                       : unwritable.blocker() + " is not a folder";
        QString warning;
        // Queued before the click, which does not return while the message box is open.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = static_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The text is taken from a warning and from no other kind of box; otherwise it stays
            // empty and the check for the file name fails.
            if (box->icon() == QMessageBox::Warning)
                warning = box->text();
            box->close();
        });
        StderrCapture capture;
        Controls(dialog).buttons->button(QDialogButtonBox::Close)->click();
        // Ending the capture right after the click limits it to what closing wrote.
        const QStringList lines = capture.finish();

        QVERIFY(!dialog.isVisible());
        // The dialog closes although saving failed, and saved() goes on reporting that nothing was
        // stored.
        QVERIFY(!dialog.saved());
        QVERIFY2(warning.contains(file) && warning.contains(reason), qPrintable(warning));
        // A single line shows that the failure was reported once, not again for each setting or
        // each attempt.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.at(0).contains(file) && lines.at(0).contains(reason));
        QVERIFY(unwritable.untouched());
    }

    // When the application quits with the dialog open, as at the end of the
    // session, the settings are written then, and not again on closing.
    void quittingWritesOnce()
    {
        QtSettings dialog(readSceneSetup());
        showAndWait(dialog);
        const Controls controls(dialog);
        controls.check("Lighting")->click();
        // The dialog is still open when this runs, so the loop ends because of the quit and not
        // because the user closed a window.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
        // Checked while the dialog still exists, so its destructor cannot be what saved.
        QVERIFY(dialog.saved());
        QCOMPARE(storedValues().keys(), everyStoredKey());
        QCOMPARE(storedValues().value("Lighting").toString(), "true");

        // A change made after the save: the close that follows must leave the store alone, so
        // Tumble keeps the "false" written at the quit.
        controls.check("Tumble")->click();
        controls.buttons->button(QDialogButtonBox::Close)->click();
        QCOMPARE(storedValues().value("Tumble").toString(), "false");
    }
};

KELVORA_TEST_MAIN(TestQtSettings)
#include "tst_qtsettings.moc"
