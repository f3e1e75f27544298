#pragma once

#include "qtscenewindow.h"

// The running saver on one screen: hides the pointer and ends the whole
// program on user input, unless the user asked for manual close only.
class QtMain : public QtSceneWindow
{
    Q_OBJECT

public:
    explicit QtMain(std::shared_ptr<const QvSceneFlight> flight, QWindow *parent = nullptr);

    bool manualClose() const { return scene().settings().manualClose; }
    int mouseMoveCount() const { return m_mouseMoveCount; }
    // An overlay (a Wayland layer surface) has no close request: the toolkit
    // closes it when the compositor withdraws it, as when its output goes,
    // and that must not end the saver on the other outputs.
    void setOverlay(bool overlay) { m_overlay = overlay; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void endOnInput();

    int m_mouseMoveCount = 0;
    bool m_overlay = false;
    bool m_endingOnInput = false;
};
