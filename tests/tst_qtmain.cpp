/*
 * Sends synthetic input to a saver window and checks which input closes it. Each row of
 * input_data() pairs a window setup with an Input callback, which input() runs inside a live event
 * loop; the loop's exit code then tells a close from survival. The helpers deliver events directly
 * with sendEvent, so handling has finished when they return. Settings have to be stored before
 * readSceneSetup() is called, because the window is built from its result.
 */
#include "kelvoratest.h"
#include "pacedwindow.h"
#include "qtmain.h"
#include "settingsfixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

using Input = std::function<void(QWindow *)>;
// QTest keeps row values in QVariants, so addColumn and QFETCH need this type registered.
Q_DECLARE_METATYPE(Input)

static void moveMouse(QWindow *window, int times)
{
    for (int i = 0; i < times; ++i) {
        // x grows by one pixel a step, so no two moves of a run share a position.
        QMouseEvent move(QEvent::MouseMove, QPointF(10 + i, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
}

static Input moves(int times)
{
    return [times](QWindow *window) { moveMouse(window, times); };
}

static void pressKey(QWindow *window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

static void pressButton(QWindow *window)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

static void turnWheel(QWindow *window)
{
    // The angle delta counts eighths of a degree: 120 is 15 degrees, one notch of a common wheel.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
}

// The 30 moves are well past the 12 that close a window, so the row using this also shows that
// moves are still counted when they close nothing.
static void everything(QWindow *window)
{
    moveMouse(window, 30);
    pressKey(window);
    pressButton(window);
    turnWheel(window);
}

class TestQtMain : public QObject
{
    Q_OBJECT

private slots:
    void input_data()
    {
        QTest::addColumn<bool>("manualClose");
        QTest::addColumn<Input>("input");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("moveCount");
        QTest::addColumn<bool>("overlay");
        const Input closeRequest = [](QWindow *window) { window->close(); };
        // 11 and 12 moves pin the limit from both sides.
        QTest::newRow("11 moves tolerated") << false << moves(11) << false << 11 << false;
        QTest::newRow("12th move closes") << false << moves(12) << true << 12 << false;
        QTest::newRow("any key closes") << false << Input(pressKey) << true << 0 << false;
        QTest::newRow("any button closes") << false << Input(pressButton) << true << 0 << false;
        QTest::newRow("wheel alone does not") << false << Input(turnWheel) << false << 0 << false;
        QTest::newRow("manual close ignores input") << true << Input(everything) << false << 30 << false;
        QTest::newRow("close request always closes") << true << closeRequest << true << 0 << false;
        // What the toolkit does when the compositor withdraws an overlay.
        QTest::newRow("overlay withdrawn stays") << false << closeRequest << false << 0 << true;
        QTest::newRow("overlay closes on a key") << false << Input(pressKey) << true << 0 << true;
        QTest::newRow("overlay closes on the 12th move") << false << moves(12) << true << 12 << true;
    }

    // The input arrives inside the application's event loop, as it would in
    // the saver; a close must end that loop with 0.
    void input()
    {
        QFETCH(bool, manualClose);
        QFETCH(Input, input);
        QFETCH(bool, closes);
        QFETCH(int, moveCount);
        QFETCH(bool, overlay);
        storeSettings({{"ManualClose", manualClose}});
        Paced<QtMain> window(readSceneSetup());
        window.setOverlay(overlay);
        QCOMPARE(window.format().samples(), 0);
        window.resize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);

        static const int stillRunning = 99;
        // A zero timer fires once exec() is running; an exit requested before that would be lost.
        QTimer::singleShot(0, &window, [&] { input(&window); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(stillRunning); });
        // A window that survives its input gets half a second, then the loop ends with 99, which
        // cannot be mistaken for the 0 of a close.
        guard.start(500);
        const int result = QApplication::exec();

        QCOMPARE(result, closes ? 0 : stillRunning);
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(window.mouseMoveCount(), moveCount);
    }

    void windowsCountTheirOwnMoves()
    {
        storeSettings({});
        Paced<QtMain> first(readSceneSetup()), second(readSceneSetup());
        // With a counter shared by both windows, these two runs would add up to 22.
        moveMouse(&first, 11);
        moveMouse(&second, 11);
        QCOMPARE(first.mouseMoveCount(), 11);
        QCOMPARE(second.mouseMoveCount(), 11);
    }
};

KELVORA_TEST_MAIN(TestQtMain)
#include "tst_qtmain.moc"
