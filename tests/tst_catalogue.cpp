// The logo table's rules and its compiled-in pictures.
#include "logoentry.h"
#include "logopicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// initTestCase has to run before the picture checks, because they read compiled-in resources. The
// remaining slots share no state and could run in any order.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others and runs none of them if it fails.
    void initTestCase()
    {
        // Registers the resources of the static library.
        QCOMPARE(loadLogoPicture(0).width(), logoPictureWidth);
    }

    void hasAllRows()
    {
        // A literal count, so adding or dropping a row fails here until the number is changed too.
        QCOMPARE(logoCatalogue.size(), 274);
    }

    void firstRowIsWindows()
    {
        // Row 0 is exempt from the key order checked further down, so its place needs a check of
        // its own.
        QCOMPARE(logoCatalogue.at(0).key, QStringLiteral("windows"));
        QCOMPARE(logoCatalogue.at(0).displayName, QStringLiteral("Windows"));
    }

    void keysFollowTheRules()
    {
        const QRegularExpression keyRe(QStringLiteral("^[a-z0-9+]{2,18}$"));
        QSet<QString> keys;
        int plus = 0;
        for (const LogoEntry &row : logoCatalogue) {
            QVERIFY2(keyRe.match(row.key).hasMatch(), qPrintable(row.key));
            QVERIFY2(!keys.contains(row.key), qPrintable("duplicate key " + row.key));
            keys.insert(row.key);
            // Counts keys that hold a plus, not the plus signs themselves: a key such as "c++"
            // adds one.
            if (row.key.contains(QLatin1Char('+')))
                ++plus;
        }
        QCOMPARE(plus, 2);
    }

    void displayNamesFollowTheRules()
    {
        QSet<QString> names;
        for (const LogoEntry &row : logoCatalogue) {
            const QString &name = row.displayName;
            // The length is in UTF-16 units, and both limits are allowed.
            QVERIFY2(name.size() >= 2 && name.size() <= 44, qPrintable(name));
            QCOMPARE(name.trimmed(), name);
            for (const QChar c : name)
                QVERIFY2(c.isPrint(), qPrintable(name));
            QVERIFY2(!names.contains(name), qPrintable("duplicate name " + name));
            names.insert(name);
        }
    }

    void rowsAfterTheFirstAscendByKey()
    {
        // Starting at 2 makes rows 1 and 2 the first pair compared and leaves row 0 out. The
        // comparison is strict and goes by character code, so plus sorts before digits and digits
        // before letters.
        for (int i = 2; i < logoCatalogue.size(); ++i)
            QVERIFY2(logoCatalogue.at(i - 1).key < logoCatalogue.at(i).key,
                     qPrintable(logoCatalogue.at(i - 1).key + " / " + logoCatalogue.at(i).key));
    }

    void oneResourcePerKeyAndNothingElse()
    {
        QStringList expected;
        for (const LogoEntry &row : logoCatalogue)
            expected.append(row.key + QStringLiteral(".png"));
        // Both lists are sorted alike because the table's order differs from a plain sort at row
        // 0. A missing picture, a stray file or a subfolder then makes the lists differ.
        expected.sort();
        QStringList present = QDir(QStringLiteral(":/image")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        present.sort();
        QCOMPARE(present, expected);
    }

    void everyPictureDecodes()
    {
        for (int i = 0; i < logoCatalogue.size(); ++i) {
            const QString path = logoPicturePath(i);
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull() && image.width() > 0 && image.height() > 0, qPrintable(path));
            // Shapes from wide wordmarks to tall badges, none extreme.
            const double ratio = double(image.height()) / image.width();
            // Height over width: 512 x 128 gives 0.25 and passes, and so does 512 x 973 with about
            // 1.9.
            QVERIFY2(ratio >= 0.24 && ratio <= 2.0, qPrintable(path));
        }
    }

    // Sprites are drawn without multisampling: their edges must fall on
    // fully transparent texels of every picture as the scene loads it.
    void everyLoadedPictureHasATransparentMargin()
    {
        const int margin = 2;
        for (int row = 0; row < logoCatalogue.size(); ++row) {
            const QImage picture = loadLogoPicture(row).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(picture.width(), logoPictureWidth);
            int opaqueInMargin = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    // With a width of 512, columns 0, 1, 510 and 511 are in the margin, and rows
                    // are treated likewise.
                    const bool inMargin = x < margin || y < margin || x >= picture.width() - margin
                        || y >= picture.height() - margin;
                    opaqueInMargin += inMargin && qAlpha(picture.pixel(x, y)) != 0;
                }
            QVERIFY2(opaqueInMargin == 0, qPrintable(logoCatalogue.at(row).key));
        }
    }

    void qtPictureDecodes()
    {
        const QImage qt(QStringLiteral(":/qt.png"));
        // A picture that fails to load has size 0 x 0, so this catches that as well.
        QCOMPARE(qt.size(), QSize(225, 225));
    }

#ifdef KELVORA_ROWS_FILE
    // The table is generated from the asset tool's rows list; they agree.
    void tableMatchesRowsList()
    {
        QFile file(QStringLiteral(KELVORA_ROWS_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int row = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // A hash marks a comment only as the line's first character; after a space the line
            // counts as a row.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            // Stops a list longer than the table before at() goes out of range; the count after
            // the loop catches a shorter one.
            QVERIFY(row < logoCatalogue.size());
            // value() gives an empty string for a missing column, so a line without a tab fails
            // the comparison instead of reading past the list.
            QCOMPARE(logoCatalogue.at(row).key, f.value(0));
            QCOMPARE(logoCatalogue.at(row).displayName, f.value(1));
            ++row;
        }
        QCOMPARE(row, logoCatalogue.size());
    }
#endif
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
