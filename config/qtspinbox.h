#pragma once

#include <QSpinBox>

// A spin box whose number and suffix sit flush right, like a column of figures.
class QtSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit QtSpinBox(QWidget *parent = nullptr);
};
