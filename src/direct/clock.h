#pragma once
// Date and time as the measurement log reads them, behind an interface so
// that tests can put a sample right at midnight.

#include <memory>
#include <string>

namespace direct {

class Clock {
public:
    virtual ~Clock() = default;
    // "MM-DD-YYYY" (two-digit month and day, four-digit year).
    virtual std::string dateString() = 0;
    // "HH:MM:SS", 24 hours.
    virtual std::string timeString() = 0;
};

// The local time of the machine.
class SystemClock : public Clock {
public:
    std::string dateString() override;
    std::string timeString() override;
};

// The clock the log uses (the system clock unless a test set another).
Clock &clock();
// Installs a clock; nullptr restores the system clock. The caller keeps
// ownership.
void setClock(Clock *c);

} // namespace direct
