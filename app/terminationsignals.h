#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in the terminal, a logout that
// takes the terminal or the session with it) end the program as a quit
// does: through the event loop, so the settings dialog stores what the user
// set, and windows and GL are torn down in order. A second signal ends the
// program at once. Where there are no such signals (Windows) it does
// nothing: the end of the session reaches the event loop there.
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
