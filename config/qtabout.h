#pragma once

#include <QDialog>

// The about box: who wrote the program, a link to read on, a quotation and
// Qt's own about box.
class QtAbout : public QDialog
{
    Q_OBJECT

public:
    explicit QtAbout(QWidget *parent = nullptr);
};
