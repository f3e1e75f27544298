#include "kelvoratest.h"
#include "qtkelvora.h"
#include "qvvisualwindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"
#include "spritemotion.h"

class TestSprites : public QObject
{
    Q_OBJECT

private slots:
    void init() { storeSettings({}); }

    void respawnFormulas_data()
    {
        QTest::addColumn<double>("speedDraw");
        QTest::addColumn<double>("angleDraw");
        QTest::addColumn<double>("radiusDraw");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("all draws 0") << 0.0 << 0.0 << 0.0 << 0.0001 << -250.0 << 0.0;
        QTest::newRow("radius draw 250: on the axis") << 500.0 << 123.0 << 250.0 << 0.0002 << 0.0 << 0.0;
        QTest::newRow("quarter turn, far out") << 999.999 << 250.0 << 999.0 << 0.0003 << 0.0 << 749.0;
    }
    void respawnFormulas()
    {
        QFETCH(double, speedDraw);
        QFETCH(double, angleDraw);
        QFETCH(double, radiusDraw);
        QFETCH(double, speed);
        QFETCH(double, x);
        QFETCH(double, y);
        QVERIFY(qAbs(SpriteMotion::speedFromDraw(speedDraw) - speed) < 1e-9);
        const QvVector3d position = SpriteMotion::ringPosition(angleDraw, radiusDraw);
        QVERIFY(qAbs(position.x() - x) < 1e-9);
        QVERIFY(qAbs(position.y() - y) < 1e-9);
        QCOMPARE(position.z(), -1000.0);
    }

    void movesByAgeTimesSpeed()
    {
        QCOMPARE(SpriteMotion::advancedDepth(-10.0, 5000.0, 0.0002), -9.0);
        QCOMPARE(SpriteMotion::advancedDepth(-1.0, 5000.0, 0.0002), 0.0);
        QVERIFY(!SpriteMotion::hasPassedViewer(0.0));
        QVERIFY(SpriteMotion::hasPassedViewer(1e-12));
    }

    void scaleFollowsThePicture()
    {
        const QvVector3d wide = SpriteMotion::scaleFor(512, 256), square = SpriteMotion::scaleFor(512, 512);
        QCOMPARE(wide.x(), 10.0);
        QCOMPARE(wide.y(), 5.0);
        QCOMPARE(wide.z(), 1.0);
        QCOMPARE(square.y(), 10.0);
    }

    // A fresh pool: every sprite far away, on the ring, as if already under
    // way for up to ten seconds.
    void freshPool()
    {
        QtKelvora scene;
        QVERIFY(showInitialised(scene, QSize(200, 100)));
        QCOMPARE(scene.sprites().size(), 41);
        for (const auto &sprite : scene.sprites()) {
            QVERIFY(sprite->startTime() <= 0.0 && sprite->startTime() > -10000.0);
            QVERIFY(sprite->position().z() >= -1000.0 && sprite->position().z() < -990.0);
            const double radius = std::hypot(sprite->position().x(), sprite->position().y());
            QVERIFY(radius <= 750.0);
            QVERIFY(sprite->speed() >= 0.0001 && sprite->speed() < 0.0003);
            QCOMPARE(sprite->scale().x(), 10.0);
            QCOMPARE(sprite->scale().y(), scene.picture()->height() * 10.0 / scene.picture()->width());
        }
    }

    void alikeSeededScenesFlyAlike()
    {
        QtKelvora first, second;
        first.randomGenerator()->seed(2024);
        second.randomGenerator()->seed(2024);
        QVERIFY(showInitialised(first, QSize(300, 100)));
        QVERIFY(showInitialised(second, QSize(300, 100)));
        // Painting may already have re-sorted a pool: compare as sets.
        QCOMPARE(flights(first), flights(second));
    }

private:
    static QVector<std::tuple<double, double, double, double>> flights(const QtKelvora &scene)
    {
        QVector<std::tuple<double, double, double, double>> all;
        for (const auto &sprite : scene.sprites())
            all.append({sprite->speed(), sprite->startTime(), sprite->position().x(), sprite->position().y()});
        std::sort(all.begin(), all.end());
        return all;
    }
};

KELVORA_TEST_MAIN(TestSprites)
#include "tst_sprites.moc"
