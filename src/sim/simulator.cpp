#include "sim/simulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Sleeps until an absolute point of the monotonic clock, so that pacing
// errors never add up from byte to byte.
void sleepUntil(long long ns) {
    timespec ts{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

constexpr int kTickMs = 20;

void closeFd(int &fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

Simulator::Simulator(Options options) : options_(std::move(options)), line_(options_) {}

Simulator::~Simulator() { stop(); }

double Simulator::steadySeconds() { return static_cast<double>(nowNs()) / 1e9; }

std::string Simulator::start() {
    if (running()) return path_;
    auto fail = [&](const char *what) {
        error_ = std::string(what) + ": " + std::strerror(errno);
        path_.clear();
        closeFd(master_);
        closeFd(slave_);
        closeFd(wakeRead_);
        closeFd(wakeWrite_);
        return std::string();
    };
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    if (grantpt(master_) != 0) return fail("grantpt");
    if (unlockpt(master_) != 0) return fail("unlockpt");
    const char *name = ptsname(master_);
    if (!name) return fail("ptsname");
    path_ = name;
    termios tio{};
    if (tcgetattr(master_, &tio) != 0) return fail("tcgetattr");
    // Raw: no echo, no CR/NL translation; the line carries frames byte for byte.
    cfmakeraw(&tio);
    if (tcsetattr(master_, TCSANOW, &tio) != 0) return fail("tcsetattr");
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return fail("open slave");
    if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) return fail("fcntl");
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    error_.clear();
    thread_ = std::thread([this] { serve(); });
    return path_;
}

void Simulator::stop() {
    if (!thread_.joinable()) return;
    char c = 'x';
    [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
    thread_.join();
    closeFd(master_);
    closeFd(slave_);
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
}

void Simulator::withLine(const std::function<void(Line &)> &fn) {
    {
        std::lock_guard lock(mutex_);
        fn(line_);
    }
    // fn may have started a box or set its start input: the server must look
    // again whether it has to keep time between frames.
    if (running()) {
        char c = 'n';
        [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
    }
}

void Simulator::send(const std::string &bytes, long long &txClock, long long readyAt) {
    const long long charNs = options_.baud > 0 ? 10LL * 1000000000LL / options_.baud : 0;
    txClock = std::max(txClock, readyAt);
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (charNs > 0) {
            // Each character is on the wire for 10 bit times and reaches the
            // other end when its stop bit is through.
            txClock += charNs;
            sleepUntil(txClock);
            chunk = 1;
        }
        ssize_t n = ::write(master_, bytes.data() + done, chunk);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // Nobody reads the other end and its queue is full: a real line
            // would lose these bytes too.
            pollfd p{master_, POLLOUT, 0};
            if (::poll(&p, 1, 100) <= 0) return;
        } else {
            return;
        }
    }
}

void Simulator::serve() {
    // The default 50 us timer slack would show up in every paced character.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const long long charNs = options_.baud > 0 ? 10LL * 1000000000LL / options_.baud : 0;
    if (charNs > 0) {
        // On a busy machine a woken thread can wait milliseconds for a CPU, and
        // every acknowledgement sent late lengthens the line beyond a real one.
        // A box answers on time: take the lowest real-time priority when the
        // system grants it (this thread only sleeps between frames); without
        // the right it runs as before.
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO);
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    }
    long long rxClock = 0, txClock = 0;
    FrameReader reader;
    char buf[512];
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        bool running;
        {
            std::lock_guard lock(mutex_);
            running = line_.needsTicks();
        }
        // A running box changes its outputs on its own, and one started by
        // input 4 must see the edge when it comes; keep them current for
        // in-process observers (withLine) even while nobody asks.
        int r = ::poll(fds, 2, running ? kTickMs : -1);
        if (r < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (r == 0) {
            std::lock_guard lock(mutex_);
            line_.advance(static_cast<double>(nowNs()) / 1e9);
            continue;
        }
        if (fds[1].revents) {
            // 'x' stops the server; anything else only wakes it.
            char wake[64];
            ssize_t got = ::read(wakeRead_, wake, sizeof wake);
            if (got <= 0 || std::memchr(wake, 'x', static_cast<std::size_t>(got))) return;
            // Frequent wakes must not starve the ticks of a running box.
            std::lock_guard lock(mutex_);
            line_.advance(static_cast<double>(nowNs()) / 1e9);
            continue;
        }
        if (!(fds[0].revents & POLLIN)) {
            // Only a hang-up without data; cannot happen while we hold the
            // slave open, but never spin on it.
            if (fds[0].revents) sleepUntil(nowNs() + 10000000LL);
            continue;
        }
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        const long long readAt = nowNs();
        // A burst written at once arrives one character time after another.
        rxClock = std::max(rxClock, readAt);
        for (ssize_t i = 0; i < n; ++i) {
            rxClock += charNs;
            auto frame = reader.feed(buf[i]);
            if (!frame) continue;
            // The box acts on a frame once its last character has arrived.
            if (charNs > 0) sleepUntil(rxClock);
            std::string reply;
            long long readyAt = rxClock;
            {
                std::lock_guard lock(mutex_);
                reply = line_.handle(*frame, static_cast<double>(rxClock) / 1e9);
                readyAt += static_cast<long long>(line_.replyDelay() * 1e9);
            }
            // A slow box: busy with this frame until its late answer is out.
            if (readyAt > rxClock) sleepUntil(readyAt);
            if (!reply.empty()) send(reply, txClock, readyAt);
        }
    }
}

} // namespace sim
