/*
 * Right-aligns the spin box text once, at construction; the rest is plain QSpinBox.
 */
#include "qtspinbox.h"

QtSpinBox::QtSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setAlignment(Qt::AlignRight);
}
