#pragma once
// Makes every file write of this process beyond a few bytes fail (EFBIG), as
// a full disk would, for the lifetime of the object. Works for root too,
// where a read-only directory does not stop a write.

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigrenze() { setrlimit(RLIMIT_FSIZE, &alt_); }
    Dateigrenze(const Dateigrenze &) = delete;
    Dateigrenze &operator=(const Dateigrenze &) = delete;

private:
    rlimit alt_{};
};

} // namespace testsupport
