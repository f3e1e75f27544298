#pragma once

#include "qtkelvora.h"

// The running saver on one screen: hides the pointer and ends the whole
// program on user input, unless the user asked for manual close only.
class QtMain : public QtKelvora
{
    Q_OBJECT

public:
    explicit QtMain(QWidget *parent = nullptr);

    int mouseMoveCount() const { return m_mouseMoveCount; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_mouseMoveCount = 0;
};
