/*
 * Tests the about box with its texts, buttons and nested Qt box, as well as the small widgets, the
 * search for the readme and the link labels. exec() blocks until its box closes, so tests that
 * open one first queue their steps with whenModal(), and those steps run inside the box's own
 * event loop. The remaining tests look at widgets without showing them.
 */
#include "kelvoratest.h"
#include "qtabout.h"
#include "qtframeseparator.h"
#include "qtspinbox.h"
#include "weblinks.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Searches the text as it was set, markup included, which is how an address inside a link is
// found. Callers check for null before they use the result.
static QLabel *labelContaining(const QWidget &parent, const QString &text)
{
    for (QLabel *label : parent.findChildren<QLabel *>())
        if (label->text().contains(text))
            return label;
    return nullptr;
}

// Runs `step` once the next modal dialog is up.
static void whenModal(std::function<void(QWidget *)> step)
{
    // The timer fires only once an event loop runs, so call this before exec(). The step is copied
    // because the parameter is gone by then.
    QTimer::singleShot(0, [step] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        step(QApplication::activeModalWidget());
    });
}

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void smallWidgets()
    {
        QWidget parent;
        auto *spinBox = new QtSpinBox(&parent);
        spinBox->setSuffix(" [s]");
        QCOMPARE(spinBox->alignment(), Qt::AlignRight);
        // The number is drawn by the inner line edit, so its alignment is checked as well as the
        // spin box's own.
        QCOMPARE(spinBox->findChild<QLineEdit *>()->alignment(), Qt::AlignRight);

        new QtFrameSeparator(&parent);
        // Found by object name, so this also checks that the separator names itself.
        auto *separator = parent.findChild<QFrame *>("QtFrameSeparator");
        QVERIFY(separator);
        QCOMPARE(separator->frameShape(), QFrame::HLine);
        QCOMPARE(separator->frameShadow(), QFrame::Sunken);
    }

    void box()
    {
        QtAbout about;
        QCOMPARE(about.windowTitle(), QString("About"));
        // Masks out the help, minimise and maximise hints and expects nothing left: not one of
        // them may be set.
        QCOMPARE(about.windowFlags() & (Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint),
                 Qt::WindowFlags());
        // The program names itself Kelvora, whatever its file is called.
        QCOMPARE(about.findChild<QGroupBox *>()->title(), " Kelvora ");
        QVERIFY(about.findChild<QtFrameSeparator *>());
        // Equal limits mean that the user cannot resize the box.
        QCOMPARE(about.minimumSize(), about.maximumSize());

        QLabel *credit = labelContaining(about, "Written by the Kelvora contributors");
        QVERIFY(credit);
        QCOMPARE(credit->font().weight(), int(QFont::Bold));
        QLabel *quotation = labelContaining(about, "(Edsger W. Dijkstra)\"");
        QVERIFY(quotation);
        QVERIFY(quotation->text().startsWith('"'));
        QVERIFY(quotation->font().italic());

        QLabel *publication = labelContaining(about, publicationLink().toString());
        QVERIFY(publication);
        // Both labels have to work as links: rich text, reachable by mouse and keyboard, and
        // opened outside the program.
        for (QLabel *link : {credit, publication}) {
            QCOMPARE(link->textFormat(), Qt::RichText);
            QCOMPARE(link->textInteractionFlags(), Qt::TextBrowserInteraction);
            QVERIFY(link->openExternalLinks());
            QCOMPARE(link->alignment(), Qt::AlignCenter);
        }
    }

    // A picture to the eye, a name to a screen reader and a tip to the mouse.
    void qtButtonIsAPictureOnly()
    {
        QtAbout about;
        auto *buttonBox = about.findChild<QDialogButtonBox *>();
        QCOMPARE(buttonBox->buttons().size(), 2);
        QAbstractButton *qtButton = nullptr;
        // The button has no text to find it by, so its role tells it from the other one.
        for (QAbstractButton *button : buttonBox->buttons())
            if (buttonBox->buttonRole(button) == QDialogButtonBox::ActionRole)
                qtButton = button;
        QVERIFY(qtButton);
        QVERIFY(qtButton->text().isEmpty());
        QVERIFY(!qtButton->icon().isNull());
        QCOMPARE(QAccessible::queryAccessibleInterface(qtButton)->text(QAccessible::Name), QString("About Qt"));
        QCOMPARE(qtButton->toolTip(), QString("About Qt"));
    }

    void okClosesOnlyTheBox()
    {
        // The owner is shown so that the last check means something: it would fail if accepting
        // the box hid the owner too.
        QWidget owner;
        owner.show();
        QtAbout about(&owner);
        whenModal([](QWidget *box) {
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        about.exec();
        QVERIFY(!about.isVisible());
        QVERIFY(owner.isVisible());
    }

    // Qt's own box comes and goes; the about box stays.
    void aboutQtReturnsToTheBox()
    {
        QtAbout about;
        bool stillOpen = false;
        whenModal([&](QWidget *box) {
            QAbstractButton *qtButton = nullptr;
            for (QAbstractButton *button : box->findChild<QDialogButtonBox *>()->buttons())
                if (button->text().isEmpty())
                    qtButton = button;
            // Queued before the click below, because click() may not return while Qt's box runs
            // its own event loop. box is a parameter of the step and is captured by value, while
            // stillOpen lives in the test function, which is still inside exec().
            QTimer::singleShot(0, [&, box] {
                QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
                QApplication::activeModalWidget()->close();
                // Looks again in a later turn of the event loop, once closing Qt's box has taken
                // effect. Closing the about box then lets exec() return.
                QTimer::singleShot(0, [&, box] {
                    stillOpen = box->isVisible();
                    box->close();
                });
            });
            qtButton->click();
        });
        about.exec();
        QVERIFY(stillOpen);
    }

    void readme_data()
    {
        // "placed" is relative to a temporary prefix whose bin folder stands for the program's;
        // "found" tells whether the search from there should succeed.
        QTest::addColumn<QString>("placed");
        QTest::addColumn<bool>("found");
        QTest::newRow("beside the program") << "bin/README.md" << true;
        QTest::newRow("installed documentation") << "share/doc/kelvora/README.md" << true;
        QTest::newRow("none") << "elsewhere/README.md" << false;
    }
    void readme()
    {
        QFETCH(QString, placed);
        QFETCH(bool, found);
        QTemporaryDir prefix;
        QDir(prefix.path()).mkpath("bin");
        // Makes the folder of the file, for instance share/doc/kelvora. bin is made in each row,
        // as the search starts there even when the readme lies elsewhere.
        QDir(prefix.path()).mkpath(QFileInfo(placed).path());
        QFile file(prefix.filePath(placed));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Compares canonical paths, since the temporary folder may itself be reached through a
        // symbolic link. When nothing is found, an empty string is expected.
        QCOMPARE(readmeBeside(prefix.filePath("bin")), found ? QFileInfo(file).canonicalFilePath() : QString());
    }

    void linkTargetIsEscaped()
    {
        QWidget parent;
        // The quote in the path must become %22, or it would end the href attribute early; the
        // angle brackets are encoded in the address and turned into entities in the visible text.
        QLabel *label = newLinkLabel("a <b>", QUrl::fromLocalFile("/tmp/x\"y <z>/README.md"), &parent);
        QCOMPARE(label->text(), "<a href=\"file:///tmp/x%22y%20%3Cz%3E/README.md\">a &lt;b&gt;</a>");
        // Without an address the text stands alone, with no anchor around it.
        QCOMPARE(newLinkLabel("plain", QUrl(), &parent)->text(), "plain");
    }
};

KELVORA_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
