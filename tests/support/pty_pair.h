#pragma once
// A pseudo-terminal pair for port tests: the test plays the box on the
// master; the slave stays open here so the master keeps working while the
// port under test opens and closes its own descriptor. closeMaster() takes
// the other end away, as a pulled adapter does.

#include <pty.h>
#include <string>
#include <unistd.h>

namespace porttest {

struct Pty {
    int master = -1, slave = -1;
    std::string path;
    Pty() {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty() {
        closeMaster();
        if (slave >= 0)
            ::close(slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;
    void closeMaster() {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

} // namespace porttest
