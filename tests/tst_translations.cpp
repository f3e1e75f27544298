/*
 * Checks which language the dialogs take from a user's ordered list of languages, and that the
 * texts in that language are the expected ones and show whole. Each test first builds a
 * UiTranslation, then the dialog or the build line made under it, and compares what the widgets or
 * the line hold with literals or with their size hints. That order matters: the translation has to
 * be there before the texts are made and has to outlive the dialogs. The test class holds no
 * fields, so what the tests share is the stored settings, which init() writes anew before each
 * run.
 */
#include "builddate.h"
#include "kelvoratest.h"
#include "qtabout.h"
#include "qtkelvora.h"
#include "qtsettings.h"
#include "settingsfixture.h"
#include "uitranslation.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

// The values UiTranslation::language() gives back, the empty one standing for English; textsFit()
// runs once for each.
static const QStringList spoken = {"", "de", "fr", "es", "pt_BR", "ja", "zh_CN"};

// Joins the texts in the order findChildren() meets the boxes, so the expected strings depend on
// the order of the dialog's children as well as on the words.
static QString checkBoxTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QCheckBox *box : dialog.findChildren<QCheckBox *>())
        texts.append(box->text());
    return texts.join('|');
}

// The dialog must have a button box that holds `which`: both lookups are used without a null
// check.
static QString buttonText(const QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>()->button(which)->text();
}

// Every text a person reads in `dialog` shows whole: each label and button
// is at least as large as its size hint, and none overlaps another.
static void verifyTextsFit(const QWidget &dialog, const QString &language)
{
    // Holds the widgets already checked, so each pair is compared once, when its second widget
    // comes up.
    QList<QWidget *> texts;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        // A widget counts as visible only once its window is shown, so the caller shows the dialog
        // first. Check boxes and push buttons both pass as QAbstractButton.
        if (!widget->isVisible() || !(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)))
            continue;
        const QString shown = qobject_cast<QLabel *>(widget) ? qobject_cast<QLabel *>(widget)->text()
                                                             : qobject_cast<QAbstractButton *>(widget)->text();
        const QSize hint = widget->sizeHint();
        const QSize size = widget->size();
        QVERIFY2(size.width() >= hint.width() && size.height() >= hint.height(),
                 qPrintable(QStringLiteral("%1: \"%2\" is %3x%4, needs %5x%6")
                                .arg(language, shown)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(hint.width())
                                .arg(hint.height())));
        // Positions are relative to a widget's own parent; mapping them to the window makes
        // widgets from different parents comparable.
        const QRect area(widget->mapTo(dialog.window(), QPoint()), size);
        for (const QWidget *other : texts) {
            const QRect otherArea(other->mapTo(dialog.window(), QPoint()), other->size());
            QVERIFY2(!area.intersects(otherArea), qPrintable(language + ": \"" + shown + "\" overlaps another text"));
        }
        texts.append(widget);
    }
    // Without this, a dialog in which no visible text was found would pass with nothing checked.
    QVERIFY(texts.size() >= 3);
}

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row too, not just once for each test function.
    void init() { storeSettings({}); }

    // The first of the user's languages that Kelvora speaks, English when it
    // is wanted first or none is spoken: the dialog's texts, Qt's Close button
    // and the about box.
    void dialogFollowsTheLanguages_data()
    {
        // Each row below must stream its values in the order of these columns. An empty
        // `installed` stands for English, and a null `checkBoxes` leaves those texts unchecked.
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("checkBoxes");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("aboutTitle");
        const QString english = "Change logo each|Lighting|Tumble|Manual close (Alt+F4)|One flight across all monitors";
        QTest::newRow("German") << QStringList{"de-DE"} << "de" << "Einstellungen"
                                << QString::fromUtf8("Logo wechseln alle|Beleuchtung|Taumeln|Nur von Hand schließen "
                                                     "(Alt+F4)|Ein Flug über alle Bildschirme")
                                << QString::fromUtf8("Schließen") << QString::fromUtf8("Über");
        QTest::newRow("Japanese") << QStringList{"ja-JP"} << "ja" << QString::fromUtf8("設定")
                                  << QString::fromUtf8("ロゴの切り替え間隔|照明|揺れ|手動で閉じる (Alt+F4)|"
                                                       "全モニターにまたがる 1 つの飛行")
                                  << QString::fromUtf8("閉じる") << QString::fromUtf8("バージョン情報");
        QTest::newRow("Chinese written as in China") << QStringList{"zh-Hans-CN"} << "zh_CN" << QString::fromUtf8("设置")
                                                     << QString::fromUtf8("更换徽标间隔|光照|摇摆|手动关闭 (Alt+F4)|"
                                                                          "所有显示器共用一个飞行场景")
                                                     << QString::fromUtf8("关闭") << QString::fromUtf8("关于");
        QTest::newRow("Portuguese: Brazil's") << QStringList{"pt"} << "pt_BR" << QString::fromUtf8("Configurações")
                                              << QString() << "Fechar" << "Sobre";
        // "sw" is passed over, "fr-CA" is met by plain "fr", and "de" comes too late to count.
        QTest::newRow("first one spoken") << QStringList{"sw", "fr-CA", "de"} << "fr" << QString::fromUtf8("Paramètres")
                                          << QString() << "Fermer" << QString::fromUtf8("À propos");
        // English ends the search although it installs no translation; if it were passed over as
        // unknown, German would win here.
        QTest::newRow("English before German") << QStringList{"en-GB", "de"} << "" << "Settings" << english << "Close"
                                               << "About";
        QTest::newRow("unknown: English") << QStringList{"sw"} << "" << "Settings" << english << "Close" << "About";
        QTest::newRow("Traditional Chinese: English, not Simplified")
            << QStringList{"zh-TW"} << "" << "Settings" << english << "Close" << "About";
        QTest::newRow("none") << QStringList() << "" << "Settings" << english << "Close" << "About";
    }
    void dialogFollowsTheLanguages()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, installed);
        QFETCH(QString, title);
        QFETCH(QString, checkBoxes);
        QFETCH(QString, close);
        QFETCH(QString, aboutTitle);
        // Declared before the dialogs, so it is destroyed after them.
        const UiTranslation translation(languages);
        QCOMPARE(translation.language(), installed);
        QtSettings dialog(readSceneSetup());
        QCOMPARE(dialog.windowTitle(), title);
        // Tests for null, not empty: rows that pass QString() skip the comparison, while an empty
        // literal would still be compared.
        if (!checkBoxes.isNull())
            QCOMPARE(checkBoxTexts(dialog), checkBoxes);
        QCOMPARE(buttonText(dialog, QDialogButtonBox::Close), close);
        // Has a parent but lives on the stack: declared after the dialog, it is destroyed first,
        // so the parent never tries to delete it.
        QtAbout about(&dialog);
        QCOMPARE(about.windowTitle(), aboutTitle);
    }

    // The build line's date in the language's own words and order.
    void buildLineInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << "de" << QString::fromUtf8("Erstellt am Dienstag, 5. März 2024, vor 3 Tagen");
        QTest::newRow("Spanish") << "es" << QString::fromUtf8("Compilado el martes, 5 de marzo de 2024, hace 3 días");
        QTest::newRow("Japanese") << "ja" << QString::fromUtf8("2024年3月5日 火曜日 にビルド (3 日前)");
    }
    void buildLineInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, line);
        const UiTranslation translation({language});
        // Both days are passed in, so the result does not depend on when the test runs: from 5 to
        // 8 March is the "3 days ago" of each row.
        QCOMPARE(buildLine(QDate(2024, 3, 5), QDate(2024, 3, 8)), line);
    }

    // Logo names and paths stay as they are in every language.
    void namesStay()
    {
        const UiTranslation translation({"ja"});
        QtSettings dialog(readSceneSetup());
        bool pathShown = false;
        // One matching label is enough; the others may hold any text.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            pathShown |= label->text().endsWith(QStringLiteral("/Kelvora.conf"));
        QVERIFY(pathShown);
        QCOMPARE(dialog.findChild<QComboBox *>()->itemText(0), QString("Windows"));
    }

    // The dialogs take their size from their texts: whatever the language,
    // nothing is cut.
    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        // The empty language gets a name of its own, so that its row can be told apart in the
        // output.
        for (const QString &language : spoken)
            QTest::newRow(language.isEmpty() ? "English" : qPrintable(language)) << language;
    }
    void textsFit()
    {
        QFETCH(QString, language);
        // English is asked for with an empty list, not with a list that holds one empty string.
        const UiTranslation translation(language.isEmpty() ? QStringList() : QStringList{language});
        // Makes sure the language was really taken up; otherwise the sizes measured below could be
        // those of the English texts.
        QCOMPARE(translation.language(), language);
        QtSettings dialog(readSceneSetup());
        dialog.show();
        // The check below skips hidden widgets and reads their actual sizes, so it waits until the
        // window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        verifyTextsFit(dialog, language);
        QtAbout about(&dialog);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        verifyTextsFit(about, language);
    }
};

KELVORA_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
