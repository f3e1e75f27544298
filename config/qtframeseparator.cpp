/*
 * Configures a QFrame as a sunken line, findable by its object name.
 */
#include "qtframeseparator.h"

QtFrameSeparator::QtFrameSeparator(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("QtFrameSeparator"));
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}
