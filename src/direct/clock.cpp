/*
 * Supplies the log's date and time strings from the machine's local clock, or from a clock a test
 * installed with setClock, which clock() prefers.
 */
#include "direct/clock.h"

#include <QDateTime>

namespace direct {

namespace {
Clock *gesetzt = nullptr;
}

std::string SystemClock::dateString()
{
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

std::string SystemClock::timeString()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

Clock &clock()
{
    static SystemClock system;
    return gesetzt ? *gesetzt : system;
}

void setClock(Clock *c) { gesetzt = c; }

} // namespace direct
