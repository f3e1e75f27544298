#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in the terminal, a logout that
// takes the terminal or the session with it) end the program as a quit
// does: through the event loop, so the settings dialog stores what the user
// set, and windows and GL are torn down in order. A second signal ends the
// program at once. Where there are no such signals (Windows) it does
// nothing: the end of the session reaches the event loop there.

// Catches them from now on, before there is an event loop to end: one that
// comes meanwhile ends the program as soon as TerminationSignals' loop runs.
// The first thing main() does.
void catchTerminationSignals();

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // One per program: the signals have one handler each.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
