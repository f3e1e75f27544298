#pragma once

#include <QFrame>

// A sunken horizontal line dividing groups of controls.
class QtFrameSeparator : public QFrame
{
    Q_OBJECT

public:
    explicit QtFrameSeparator(QWidget *parent = nullptr);
};
