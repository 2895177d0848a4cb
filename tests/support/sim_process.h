#pragma once
// Runs the box simulator for tests that talk to it over a real pseudo-terminal.
//
//     simtest::SimProcess sim({"--address", "3", "--foreign", "5"});
//     ASSERT_TRUE(sim.ok()) << sim.error();
//     device::registry::setDevicePath(1, sim.path());   // then QELVRX2_Open(1, 9600)
//
// The simulator stops when the object goes out of scope. For a simulator
// whose boxes the test inspects or prepares directly, use sim::Simulator
// (sim/simulator.h) in-process instead: same options, same pseudo-terminal,
// plus withLine().

#include <string>
#include <sys/types.h>
#include <vector>

namespace simtest {

class SimProcess {
public:
    // Starts vrx2-sim with the given arguments and reads the terminal path
    // from its first line of output.
    explicit SimProcess(const std::vector<std::string> &args = {});
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string &path() const { return path_; }
    const std::string &error() const { return error_; }
    // The simulator's process id (benchmarks read its CPU time), -1 when not running.
    pid_t pid() const { return pid_; }

    // Sends SIGTERM and waits; returns the exit status (-1 if not running or
    // killed by a signal). Called by the destructor when still running.
    int stop();

    // The vrx2-sim program of this build.
    static std::string executable();

private:
    pid_t pid_ = -1;
    std::string path_;
    std::string error_;
};

} // namespace simtest
