#include "kelvoratest.h"
#include "logoentry.h"
#include "logopicture.h"
#include "logoprefetch.h"
#include "logorotation.h"
#include "mipchain.h"
#include "paintersorder.h"
#include "qvscenestate.h"
#include "sceneprojection.h"
#include "stderrcapture.h"

#include <QPolygonF>
#include <QSet>

#include <cmath>

static QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

static QVector<double> depthsOf(const QvSceneState &scene)
{
    QVector<double> depths;
    for (const QvVisualWindow &sprite : scene.sprites())
        depths.append(std::hypot(sprite.position().x(), sprite.position().y(), sprite.position().z()));
    return depths;
}

// The scene's state and arithmetic, without any drawing.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void poolSizeFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sprites");
        QTest::newRow("1920") << 1920 << 385;
        QTest::newRow("1024") << 1024 << 205;
        QTest::newRow("152") << 152 << 31;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative, as from a broken surface") << -40 << 1;
    }
    void poolSizeFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, sprites);
        QvSceneState started({}), picked({});
        started.start(width);
        QCOMPARE(started.sprites().size(), sprites);
        picked.start(40);
        picked.setLogo(0, width);
        QCOMPARE(picked.sprites().size(), sprites);
    }

    void startsOnceOnly()
    {
        QvSceneState scene({});
        scene.start(100);
        const QVector<double> depths = depthsOf(scene);
        scene.start(500);
        QCOMPARE(depthsOf(scene), depths);
        QVERIFY(scene.isStarted());
    }

    // Painter's order whenever a frame is drawn: far to near along the line
    // of sight, however the sprites overtook each other or started again.
    void paintersOrderOnEveryFrame()
    {
        SceneSetup setup;
        setup.settings.modeDynamic = false;
        QvSceneState scene(setup);
        scene.start(400);
        for (int frame = 1; frame <= 250; ++frame) {
            scene.advanceTo(frame * 25.0);
            QVector<double> depths;
            for (const QvVisualWindow &sprite : scene.sprites())
                depths.append(sprite.position().z());
            QVERIFY(std::is_sorted(depths.cbegin(), depths.cend()));
        }
        QCOMPARE(scene.frameCount(), quint64(250));
    }

    // Sprites given as (x, z): the order is by depth alone, and sprites at
    // one depth keep the order they had.
    void sortFarthestFirst_data()
    {
        QTest::addColumn<QPolygonF>("pool");
        QTest::addColumn<QPolygonF>("sorted");
        QTest::newRow("sorted already") << points({{1, -900}, {2, -10}}) << points({{1, -900}, {2, -10}});
        QTest::newRow("one started again far away")
            << points({{1, -900}, {2, -500}, {3, -100}, {4, -1000}})
            << points({{4, -1000}, {1, -900}, {2, -500}, {3, -100}});
        QTest::newRow("two overtook each other")
            << points({{1, -300}, {2, -301}, {3, -5}}) << points({{2, -301}, {1, -300}, {3, -5}});
        // Further from the eye, yet in front where the two overlap.
        QTest::newRow("depth decides, not distance")
            << points({{50, -100}, {0, -100.5}}) << points({{0, -100.5}, {50, -100}});
        QTest::newRow("equal depths keep their order")
            << points({{1, -5}, {2, -5}, {3, -9}, {4, -5}}) << points({{3, -9}, {1, -5}, {2, -5}, {4, -5}});
        QTest::newRow("empty") << QPolygonF() << QPolygonF();
    }
    void sortFarthestFirst()
    {
        QFETCH(QPolygonF, pool);
        QFETCH(QPolygonF, sorted);
        QVector<QvVisualWindow> sprites;
        for (const QPointF &sprite : pool)
            sprites.append(QvVisualWindow(QvVector3d(sprite.x(), 0.0, sprite.y()), QvVector3d(10.0, 10.0, 1.0)));
        ::sortFarthestFirst(sprites);
        QPolygonF order;
        for (const QvVisualWindow &sprite : sprites)
            order.append(QPointF(sprite.position().x(), sprite.position().z()));
        QCOMPARE(order, sorted);
    }

    void fixedModeKeepsItsPicture()
    {
        SceneSetup setup;
        setup.settings.modeDynamic = false;
        setup.settings.mode = 3;
        QvSceneState scene(setup);
        scene.start(100);
        const qint64 picture = scene.picture().cacheKey();
        for (int frame = 1; frame <= 3; ++frame)
            scene.advanceTo(frame * 60000.0);
        QCOMPARE(scene.picture().cacheKey(), picture);
        QCOMPARE(scene.pictureRow(), 3);
    }

    // Dynamic mode loads a picture only when the logo it picks changes; a
    // logo picked in the dialog shows for one frame, then the scene's own
    // pick returns while the new pool stays.
    void dynamicModeReplacesOnlyOnChange()
    {
        QvSceneState scene({});
        scene.start(200);
        const qint64 picture = scene.picture().cacheKey();
        for (int frame = 1; frame <= 5; ++frame)
            scene.advanceTo(frame * 25.0);
        QCOMPARE(scene.picture().cacheKey(), picture);

        const int other = scene.logoOrder().at(1);
        scene.setLogo(other, 200);
        scene.advanceTo(150.0);
        QCOMPARE(scene.pictureRow(), other);
        QCOMPARE(scene.settings().mode, other);
        scene.advanceTo(175.0);
        QCOMPARE(scene.pictureRow(), scene.logoOrder().at(0));
        QCOMPARE(scene.sprites().size(), 41);
        QCOMPARE(scene.settings().mode, other);
    }

    // Each change shows the logo the order names, whole, from the frame
    // after the interval's end on, whether its picture was decoded ahead or
    // not.
    void dynamicChangesShowTheOrdersPick()
    {
        SceneSetup setup;
        setup.settings.dynamicInterval = 1;
        QvSceneState scene(setup);
        scene.start(50);
        QSet<int> shown;
        double previous = 0.0;
        for (double time = 25.0; time < 2300.0; time += 25.0) {
            scene.advanceTo(time);
            const int due = scene.logoOrder().at(int(qint64(previous) / 1000 % scene.logoOrder().size()));
            QCOMPARE(scene.pictureRow(), due);
            QCOMPARE(scene.picture().size(), loadLogoPicture(due).size());
            QCOMPARE(scene.pictureLevels().first(), scene.picture());
            shown.insert(due);
            previous = time;
        }
        QCOMPARE(shown.size(), 3);
    }

    // A picture asked for before its decode is done waits for it, and is
    // the same as one decoded on the spot.
    void prefetchedPictureIsTheWholePicture()
    {
        const int row = logoCatalogue.size() - 1;
        LogoPrefetch prefetch(row);
        QCOMPARE(prefetch.row(), row);
        const QVector<QImage> levels = prefetch.pictureLevels();
        QCOMPARE(levels, mipChain(loadLogoPicture(row)));
        QCOMPARE(prefetch.pictureLevels().size(), levels.size());
    }

    // A dropped prefetch stops its decode at the decoder's next read rather
    // than finishing the picture nobody will show; quitting while decodes
    // are under way neither waits for them nor crashes (the sanitizer build
    // runs this too).
    void droppingPrefetchesStopsTheirDecodes()
    {
        const std::atomic<bool> cancelled{true};
        StderrCapture capture;
        QVERIFY(loadLogoPicture(logoCatalogue.size() - 1, &cancelled).isNull());
        QCOMPARE(capture.finish(), QStringList());
        for (int row = 0; row < 40; ++row)
            LogoPrefetch dropped(row);
    }

    void setLogoWithTheSameRowRebuildsThePool()
    {
        QvSceneState scene({});
        scene.start(100);
        const QVector<double> before = depthsOf(scene);
        const qint64 picture = scene.picture().cacheKey();
        scene.setLogo(scene.settings().mode, 100);
        QVERIFY(depthsOf(scene) != before);
        QCOMPARE(scene.picture().cacheKey(), picture);
    }

    void tumbleFollowsTheClockOnlyWhenOn_data()
    {
        QTest::addColumn<bool>("tumble");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void tumbleFollowsTheClockOnlyWhenOn()
    {
        QFETCH(bool, tumble);
        SceneSetup setup;
        setup.settings.tumble = tumble;
        QvSceneState scene(setup);
        scene.start(10);
        const double quarterPeriod = M_PI / 0.001;
        scene.advanceTo(quarterPeriod);
        QCOMPARE(scene.frameTime(), quarterPeriod);
        QCOMPARE(scene.tumbleAngle(), tumble ? ::tumbleAngle(quarterPeriod) : 0.0);
        QVERIFY(qAbs(scene.tumbleAngle() - (tumble ? 30.0 : 0.0)) < 1e-9);
    }

    // A surface of no size must not turn the projection into infinities.
    void frustum_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("top");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 0.05625;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.075;
        QTest::newRow("no width") << QSize(0, 100) << 10.0;
        QTest::newRow("nothing at all") << QSize(0, 0) << 0.1;
    }
    void frustum()
    {
        QFETCH(QSize, size);
        QFETCH(double, top);
        const FrustumBounds bounds = sceneFrustum(size.width(), size.height());
        QVERIFY(std::isfinite(bounds.top));
        QVERIFY(qAbs(bounds.top - top) < 1e-12);
        QCOMPARE(bounds.right, 0.1);
        QCOMPARE(bounds.nearPlane, 0.1);
        QCOMPARE(bounds.farPlane, 1000000.0);
    }
};

KELVORA_TEST_MAIN(TestScene)
#include "tst_scene.moc"
