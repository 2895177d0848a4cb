#pragma once
// The simulated line on a pseudo-terminal, served on a thread of its own.
// vrx2-sim runs one; the program's --simulate and the tests run one in-process.
//
//     sim::Simulator s(options);
//     std::string path = s.start();   // "/dev/pts/7", "" on failure (see error())
//     ... open `path` like a serial port ...
//     s.stop();                        // also done by the destructor

#include "sim/line.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

class Simulator {
public:
    explicit Simulator(Options options = {});
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Opens the pseudo-terminal and starts serving. Returns the device path
    // that clients open, or "" when the terminal could not be set up.
    std::string start();
    void stop();
    bool running() const { return thread_.joinable(); }
    const std::string &path() const { return path_; }
    const std::string &error() const { return error_; }

    // Runs fn on the line while the server is held off (inspect or prepare
    // box state in tests). Times passed to the line are seconds of
    // steadySeconds().
    void withLine(const std::function<void(Line &)> &fn);
    static double steadySeconds();

private:
    void serve();
    void send(const std::string &bytes, long long &txClock, long long readyAt);

    Options options_;
    std::mutex mutex_;
    Line line_;
    std::thread thread_;
    std::string path_;
    std::string error_;
    int master_ = -1;
    int slave_ = -1; // kept open so that a client closing the port never leaves the master hung up
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

} // namespace sim
