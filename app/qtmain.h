#pragma once

#include "qtscenewindow.h"

// The running saver on one screen: hides the pointer and ends the whole
// program on user input, unless the user asked for manual close only.
class QtMain : public QtSceneWindow
{
    Q_OBJECT

public:
    explicit QtMain(const SceneSetup &setup, QWindow *parent = nullptr);
    // One monitor's window of a flight across all monitors.
    explicit QtMain(std::shared_ptr<QvSceneFlight> flight, QWindow *parent = nullptr);

    bool manualClose() const { return scene().settings().manualClose; }
    int mouseMoveCount() const { return m_mouseMoveCount; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    int m_mouseMoveCount = 0;
};
