#pragma once

#include "hostwindow.h"
#include "qtkelvora.h"

// The host's handle as the screen-saver host writes it: unsigned 32-bit
// decimal text. Anything else gives 0, which names no window.
NativeWindow hostWindowFromText(const QString &handleText);

// The scene drawn inside another program's window; ends the program once
// that window is gone. It takes no input of its own.
class QtPreview : public QtKelvora
{
    Q_OBJECT

public:
    explicit QtPreview(const QString &handleText, QWidget *parent = nullptr);

    NativeWindow hostWindow() const { return m_hostWindow; }
    // A host that is still being set up gets a few seconds to appear; false
    // if the preview is not inside it by then, and must not be shown.
    bool waitForHost();

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool embedInHost();

    const NativeWindow m_hostWindow;
    bool m_embedded = false;
};
