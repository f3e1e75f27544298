#include "terminationsignals.h"

#ifdef Q_OS_WIN

void catchTerminationSignals()
{
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
}

TerminationSignals::~TerminationSignals() = default;

#else

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A handler may do next to nothing: it writes the signal's number into a
// pipe, and the event loop reads it from there.
int s_pipe[2] = {-1, -1};
struct sigaction s_previous[std::size(handledSignals)];
bool s_catching = false;
volatile sig_atomic_t s_caught = 0;

void writeToPipe(int signalNumber)
{
    const int savedErrno = errno;
    s_caught = 1;
    const char byte = char(signalNumber);
    // A full pipe already holds a signal the loop has yet to read.
    [[maybe_unused]] const ssize_t written = write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void catchTerminationSignals()
{
    // Caught once already: its default is back, for the second one.
    if (s_caught || (s_pipe[0] < 0 && pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0))
        return;
    struct sigaction action = {};
    action.sa_handler = writeToPipe;
    sigemptyset(&action.sa_mask);
    // Once caught, a signal's default is back: a second one ends the program
    // even if the first one's ending hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        sigaction(handledSignals[i], &action, s_catching ? nullptr : &s_previous[i]);
    s_catching = true;
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    catchTerminationSignals();
    if (s_pipe[0] < 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        while (read(s_pipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        sigaction(handledSignals[i], &s_previous[i], nullptr);
    delete m_notifier;
    close(s_pipe[0]);
    close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
    s_catching = false;
    s_caught = 0;
}

#endif
