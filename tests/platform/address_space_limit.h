#pragma once
// Limits the memory this process may map to what it maps now and a margin, for the length of a
// scope, so that a large allocation fails as it does on a machine short of memory; and runs a call
// so limited in a fresh run of the calling test.

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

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

// Runs the call in a fresh run of the calling test, with the address space limited to what is mapped
// and a margin, and expects the text it returns (the fresh run's own, whose folders differ): there no
// block that another test freed serves a large allocation, which the calling test makes the system's
// own mapping from its start.
inline void expectUnderMemoryLimit(std::uint64_t margin, const std::function<std::string()>& call,
                                   const std::string& expected)
{
    const auto run = [&] {
        std::string text;
        {
            AddressSpaceLimit limit(margin);
            text = call();
        }
        std::cerr << "got: " << text << "\nexpected: " << expected << "\n";
        std::_Exit(text == expected ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// Large blocks are the system's own mappings from here on, for expectUnderMemoryLimit.
inline void mapLargeBlocksAlone()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}
