/*
 * Checks the flight of the sprites at two levels. The SpriteMotion functions are fed fixed draws
 * and compared with results worked out by hand; then whole pools in QvSceneState and a single
 * QvVisualWindow are started and advanced, and their positions, speeds and scales are held against
 * the same ranges. Times are in milliseconds, and z rises from -1000 to the viewer at 0.
 */
#include "kelvoratest.h"
#include "qvscenestate.h"
#include "spritemotion.h"

#include <QPolygonF>

// Needed for the position and scale columns of squareCorners_data().
Q_DECLARE_METATYPE(QvVector3d)

static QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

class TestSprites : public QObject
{
    Q_OBJECT

private slots:
    // Draws run from 0 to below 1000. Speed goes evenly from 0.0001 to 0.0003, so 500 gives
    // 0.0002; the angle takes 1000 for a full turn; the radius is the draw less 250, so 0 gives
    // -250 and 999 gives 749.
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
        // The draw 999.999 gives a speed about 2e-10 short of 0.0003, which the tolerance lets
        // through.
        QVERIFY(qAbs(SpriteMotion::speedFromDraw(speedDraw) - speed) < 1e-9);
        const QvVector3d position = SpriteMotion::ringPosition(angleDraw, radiusDraw);
        QVERIFY(qAbs(position.x() - x) < 1e-9);
        QVERIFY(qAbs(position.y() - y) < 1e-9);
        QCOMPARE(position.z(), -1000.0);
    }

    void movesByAgeTimesSpeed()
    {
        // 5000 ms at 0.0002 is one unit, so -10 becomes -9. Exactly 0 does not yet count as
        // passed; anything above does.
        QCOMPARE(SpriteMotion::advancedDepth(-10.0, 5000.0, 0.0002), -9.0);
        QCOMPARE(SpriteMotion::advancedDepth(-1.0, 5000.0, 0.0002), 0.0);
        QVERIFY(!SpriteMotion::hasPassedViewer(0.0));
        QVERIFY(SpriteMotion::hasPassedViewer(1e-12));
    }

    void scaleFollowsThePicture()
    {
        // The width is fixed at 10 and the height follows the picture: 10 * 256 / 512 = 5.
        const QvVector3d wide = SpriteMotion::scaleFor(512, 256), square = SpriteMotion::scaleFor(512, 512);
        QCOMPARE(wide.x(), 10.0);
        QCOMPARE(wide.y(), 5.0);
        QCOMPARE(wide.z(), 1.0);
        QCOMPARE(square.y(), 10.0);
    }

    // Upper left, lower left, upper right, lower right, at the sprite's depth.
    void squareCorners_data()
    {
        QTest::addColumn<QvVector3d>("position");
        QTest::addColumn<QvVector3d>("scale");
        QTest::addColumn<QPolygonF>("corners");
        QTest::newRow("on the axis") << QvVector3d(0, 0, -5) << QvVector3d(10, 10, 1)
                                     << points({{-5, 5}, {-5, -5}, {5, 5}, {5, -5}});
        // Half the scale to each side of the position: 100 -/+ 5 across, and -20 +/- 1.25 upwards
        // and downwards.
        QTest::newRow("off the axis, a wide logo") << QvVector3d(100, -20, -700) << QvVector3d(10, 2.5, 1)
                                                   << points({{95, -18.75}, {95, -21.25}, {105, -18.75}, {105, -21.25}});
    }
    void squareCorners()
    {
        QFETCH(QvVector3d, position);
        QFETCH(QvVector3d, scale);
        QFETCH(QPolygonF, corners);
        const auto points = SpriteMotion::squareCorners(position, scale);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(QPointF(points[i].x(), points[i].y()), corners.at(i));
            QCOMPARE(points[i].z(), position.z());
        }
    }

    // A fresh pool: every sprite far away, on the ring, as if already under
    // way for up to ten seconds.
    void freshPool()
    {
        QvSceneState scene({});
        scene.start(200);
        // One sprite for every 5 pixels of width and one more: 200 / 5 + 1 = 41.
        QCOMPARE(scene.sprites().size(), 41);
        for (const QvVisualWindow &sprite : scene.sprites()) {
            QVERIFY(sprite.startTime() <= 0.0 && sprite.startTime() > -10000.0);
            QCOMPARE(sprite.position().z(), -1000.0);
            const double radius = std::hypot(sprite.position().x(), sprite.position().y());
            // The radius draw less 250 lies between -250 and 750, so no distance from the axis
            // exceeds 750.
            QVERIFY(radius <= 750.0);
            QVERIFY(sprite.speed() >= 0.0001 && sprite.speed() < 0.0003);
            QCOMPARE(sprite.scale().x(), 10.0);
            QCOMPARE(sprite.scale().y(), scene.picture().height() * 10.0 / scene.picture().width());
        }
    }

    // Monitors started with one seed show one flight, frame after frame.
    void alikeSeededScenesFlyAlike()
    {
        // Two scenes share a seed and the third has another, which shows that the seed decides the
        // flight.
        SceneSetup setup;
        setup.spriteSeed = 2024;
        QvSceneState first(setup), second(setup);
        setup.spriteSeed = 2025;
        QvSceneState other(setup);
        for (QvSceneState *scene : {&first, &second, &other})
            scene->start(300);
        QCOMPARE(flights(first), flights(second));
        QVERIFY(flights(first) != flights(other));
        // 400 frames of 25 ms, ten seconds of flight, given to both scenes at the same moments.
        for (int frame = 1; frame <= 400; ++frame)
            for (QvSceneState *scene : {&first, &second})
                scene->advanceTo(frame * 25.0);
        QCOMPARE(flights(first), flights(second));
        QCOMPARE(flights(first).size(), 61);
    }

    // A sprite that passes the viewer starts again far away, in the same move.
    void respawnsOnceItPassesTheViewer()
    {
        // A fixed seed makes the run repeatable.
        QRandomGenerator random(5);
        QvVisualWindow sprite;
        sprite.initialize(QImage(512, 256, QImage::Format_ARGB32), 0.0, random);
        double time = 0.0;
        // A step may be longer than the last unit before the viewer. One that would end beyond 0
        // has to put the sprite far away within the same advance(), so z is never seen above 0;
        // the loop ends once a step lands between -1 and 0.
        while (sprite.position().z() < -1.0 && time < 1e6) {
            time += 25.0;
            sprite.advance(time, random);
            QVERIFY(sprite.position().z() <= 0.0);
        }
        // The time limit keeps the loop finite: at most 40000 steps.
        QVERIFY(time < 1e6);
        QCOMPARE(sprite.scale().y(), 5.0);
    }

private:
    // Collects speed, start time, x and y of each sprite in pool order. The tuples are compared
    // exactly, without tolerance, so alike scenes must agree to the last bit; depth is not among
    // the values.
    static QVector<std::tuple<double, double, double, double>> flights(const QvSceneState &scene)
    {
        QVector<std::tuple<double, double, double, double>> all;
        for (const QvVisualWindow &sprite : scene.sprites())
            all.append(std::make_tuple(sprite.speed(), sprite.startTime(), sprite.position().x(),
                                       sprite.position().y()));
        return all;
    }
};

KELVORA_TEST_MAIN(TestSprites)
#include "tst_sprites.moc"
