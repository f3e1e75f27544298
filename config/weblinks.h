#pragma once

#include <QString>
#include <QUrl>

class QLabel;
class QWidget;

// The link targets the dialogs show; each is a build setting.
QUrl creditLink();
QUrl publicationLink();
QUrl musicLink();

// The README beside the program, in the build folder or where an install
// puts it; empty when there is none.
QString readmeBeside(const QString &programFolder);

// A label holding one link that opens in the system's browser. With no
// target it shows the text alone.
QLabel *newLinkLabel(const QString &text, const QUrl &target, QWidget *parent);
