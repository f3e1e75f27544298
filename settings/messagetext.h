#pragma once

#include <QString>

// Text from outside the program (a stored value, the command line, the
// environment) as a message on one line may show it: in double quotes, at
// most 40 characters of it, and everything a terminal would act on rather
// than print (control characters, line breaks, direction marks) as an
// escape: "a\x1b[31m\nb"... (75 characters).
QString quotedForMessage(const QString &text);
