#include "builddate.h"
#include "kelvoratest.h"
#include "qtabout.h"
#include "qtkelvora.h"
#include "qtsettings.h"
#include "qtspinbox.h"
#include "settingsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <functional>
#include <memory>

// The controls of a dialog, found the way a user would: by their text.
struct Controls
{
    explicit Controls(const QtSettings &dialog)
        : preview(dialog.findChild<QtKelvora *>()), logos(dialog.findChild<QComboBox *>()),
          interval(dialog.findChild<QtSpinBox *>()), buttons(dialog.findChild<QDialogButtonBox *>())
    {
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            checkBoxes.insert(box->text(), box);
    }
    QCheckBox *check(const QString &text) const { return checkBoxes.value(text); }

    QtKelvora *preview;
    QComboBox *logos;
    QtSpinBox *interval;
    QDialogButtonBox *buttons;
    QHash<QString, QCheckBox *> checkBoxes;
};

static int listIndexOf(int row)
{
    return row == 0 ? 0 : row + 1;
}

static QVariantMap storedValues()
{
    const auto store = openSettingsStore();
    QVariantMap values;
    for (const QString &key : store->allKeys())
        values.insert(key, store->value(key));
    return values;
}

static void showAndWait(QtSettings &dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.findChild<QtKelvora *>()->isValid());
}

using Action = std::function<void(const Controls &)>;
Q_DECLARE_METATYPE(Action)

class TestQtSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({}); }

    void window()
    {
        QtSettings dialog;
        QCOMPARE(dialog.windowTitle(), QString("Settings"));
        QCOMPARE(dialog.windowFlags() & (Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint),
                 Qt::WindowFlags());
        showAndWait(dialog);
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.size(), dialog.minimumSize());

        QStringList lines;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            lines << label->text();
        QVERIFY(lines.contains(buildLine(dialog.buildDate(), QDate::currentDate())));
        QVERIFY(lines.contains(QString("Running on %1 using %2 threads.")
                                   .arg(QSysInfo::prettyProductName())
                                   .arg(QThread::idealThreadCount())));
        QVERIFY(lines.contains("Settings saved in file:\n" + openSettingsStore()->fileName()));
        QVERIFY(dialog.buildDate().isValid());

        const Controls controls(dialog);
        QCOMPARE(controls.preview->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(controls.preview->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(controls.interval->minimum(), 1);
        QCOMPARE(controls.interval->maximum(), 900);
        QCOMPARE(controls.interval->suffix(), " [s]");
    }

    void musicLink()
    {
        QtSettings dialog;
        QLabel *music = nullptr;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->text().contains(QString::fromUtf8("\u2669 \u266ARecommended tune \u266B \u266C</a>")))
                music = label;
        QVERIFY(music);
        QVERIFY(music->text().startsWith("<a href=\"https://"));
        QCOMPARE(music->textFormat(), Qt::RichText);
        QCOMPARE(music->textInteractionFlags(), Qt::TextBrowserInteraction);
        QVERIFY(music->openExternalLinks());
    }

    // One item per logo, white on black with a small icon, row 0 above the separator.
    void logoList()
    {
        QtSettings dialog;
        const Controls controls(dialog);
        const int rows = logoCatalogue.size();
        QCOMPARE(controls.logos->count(), rows + 1);
        QCOMPARE(controls.logos->maxVisibleItems(), 16);
        QCOMPARE(controls.logos->itemText(0), logoCatalogue.at(0).displayName);
        QVERIFY(!(controls.logos->model()->flags(controls.logos->model()->index(1, 0)) & Qt::ItemIsEnabled));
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
            QVERIFY(qMax(sizes.at(0).width(), sizes.at(0).height()) == most.width());
        }
    }

    void initialState_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("shownInterval");
        const int lastRow = logoCatalogue.size() - 1;
        QTest::newRow("empty store") << QVariantMap{} << 60;
        QTest::newRow("all set, last logo")
            << QVariantMap{{"ManualClose", true}, {"Lighting", true}, {"ModeDynamic", false},
                           {"Tumble", true}, {"Dynamic", 5}, {"Mode", lastRow}}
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
        const QtKelvora reference;
        QtSettings dialog;
        const Controls controls(dialog);
        QCOMPARE(controls.logos->currentIndex(), listIndexOf(reference.mode()));
        QCOMPARE(controls.check("Change logo each")->isChecked(), reference.modeDynamic());
        QCOMPARE(controls.interval->value(), shownInterval);
        QCOMPARE(controls.check("Lighting")->isChecked(), reference.lighting());
        QCOMPARE(controls.check("Tumble")->isChecked(), reference.tumble());
        QCOMPARE(controls.check("Manual close (Alt+F4)")->isChecked(), reference.manualClose());

        QCOMPARE(controls.preview->mode(), reference.mode());
        QCOMPARE(controls.preview->dynamicInterval(), reference.dynamicInterval());
    }

    void reaction_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QVariantMap>("written");
        const int lastRow = logoCatalogue.size() - 1;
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
        auto dialog = std::make_unique<QtSettings>();
        showAndWait(*dialog);
        const Controls controls(*dialog);
        action(controls);
        const QtKelvora &preview = *controls.preview;
        const QVariantMap now{{"ManualClose", preview.manualClose()}, {"Lighting", preview.lighting()},
                              {"ModeDynamic", preview.modeDynamic()}, {"Tumble", preview.tumble()},
                              {"Dynamic", preview.dynamicInterval()}, {"Mode", preview.mode()}};
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QCOMPARE(now.value(it.key()), it.value());
        dialog.reset();

        const QVariantMap stored = storedValues();
        QCOMPARE(stored.size(), 6);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    void choosingRowZeroSelectsLogoZero()
    {
        QtSettings dialog;
        const Controls controls(dialog);
        controls.logos->setCurrentIndex(controls.logos->count() - 1);
        controls.logos->setCurrentIndex(0);
        QCOMPARE(controls.preview->mode(), 0);
    }

    // The arrow key steps over the separator to the next logo, if any.
    void separatorCannotBeChosen()
    {
        QtSettings dialog;
        showAndWait(dialog);
        const Controls controls(dialog);
        controls.logos->setFocus();
        QTest::keyClick(controls.logos, Qt::Key_Down);
        const bool moreLogos = logoCatalogue.size() > 1;
        QCOMPARE(controls.logos->currentIndex(), moreLogos ? 2 : 0);
        QCOMPARE(controls.preview->mode(), moreLogos ? 1 : 0);
    }

    // Untouched, the dialog still writes all six: the stored ones, the
    // defaults for the missing ones, and an out-of-range interval as stored.
    void untouchedWritesAllSix()
    {
        storeSettings({{"Tumble", "true"}, {"Dynamic", 5000}});
        delete new QtSettings;
        const QVariantMap expected{{"ManualClose", false}, {"Lighting", false}, {"ModeDynamic", true},
                                   {"Tumble", true}, {"Dynamic", 5000}, {"Mode", 0}};
        const QVariantMap stored = storedValues();
        QCOMPARE(stored.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    void aboutLeavesTheDialogRunning()
    {
        QtSettings dialog;
        showAndWait(dialog);
        const Controls controls(dialog);
        bool aboutShown = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QtAbout *>(QApplication::activeModalWidget()));
            aboutShown = QApplication::activeModalWidget()->parent() == &dialog;
            QApplication::activeModalWidget()->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QPushButton *about = nullptr;
        for (QAbstractButton *button : controls.buttons->buttons())
            if (button->text() == "About...")
                about = static_cast<QPushButton *>(button);
        QCOMPARE(controls.buttons->buttonRole(about), QDialogButtonBox::NoRole);
        about->click();
        QVERIFY(aboutShown);
        QVERIFY(!dialog.findChild<QtAbout *>());
        QVERIFY(dialog.isVisible());
        const quint64 frames = controls.preview->scene().frameCount();
        QTRY_VERIFY(controls.preview->scene().frameCount() > frames);
    }

    void closeButtonCloses()
    {
        QtSettings dialog;
        showAndWait(dialog);
        Controls(dialog).buttons->button(QDialogButtonBox::Close)->click();
        QVERIFY(!dialog.isVisible());
    }
};

KELVORA_TEST_MAIN(TestQtSettings)
#include "tst_qtsettings.moc"
