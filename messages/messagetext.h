#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The program's own lines on stderr: "Kelvora: " and `text`, one line each.
void printMessage(const QString &text);

// Text from outside the program (a stored value, the command line, the
// environment) as a message on one line may show it: in double quotes, at
// most 40 characters of it, and everything a terminal would act on rather
// than print (control characters, line breaks, direction marks) as an
// escape: "a\x1b[31m\nb"... (75 characters).
QString quotedForMessage(const QString &text);

// Holds back Qt's messages while it lives, where Qt tells of a failure only
// in warnings: the program can then say why in one line of its own instead.
// What is held is passed on as it came when the hold goes, unless dropped.
// Messages of other threads are not held. Holds do not nest: a debug
// build stops at a second one.
class QtMessageHold
{
public:
    // `onFatal`, if given, runs instead of Qt's abort on a fatal message.
    explicit QtMessageHold(std::function<void()> onFatal = {});
    ~QtMessageHold();
    QtMessageHold(const QtMessageHold &) = delete;
    QtMessageHold &operator=(const QtMessageHold &) = delete;

    // The first message held; empty if none.
    QString firstText() const;
    // What is held so far goes unsaid.
    void drop();
};
