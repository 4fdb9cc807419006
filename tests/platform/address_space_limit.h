#pragma once
// Limits the memory this process may map to what it maps now and a margin, for the length of a
// scope, so that a large allocation fails as it does on a machine short of memory.

#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t margin)
    {
        ::getrlimit(RLIMIT_AS, &saved_);
        // The first figure of statm is the size of the whole address space, in pages.
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = saved_;
        limited.rlim_cur = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + margin;
        ::setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved_{};
};
