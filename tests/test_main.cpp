#include <clocale>
#include <cstdlib>

#include <gmock/gmock.h>

#include "run_home.h"

int main(int argc, char** argv)
{
    // Take the locale from the environment as the program does, so a test run under a locale with a
    // decimal comma shows any number handling that depends on it.
    std::setlocale(LC_ALL, "");
    // The property tests run a fixed seed and a bounded count unless the caller asks otherwise
    // (`make fuzz` runs them long with seeds of its own): a run is repeatable and takes seconds.
    setenv("RC_PARAMS", "seed=20270102 max_success=200 max_size=60 verbose_progress=0", 0);
    // The user's folders of this run are its own.
    const RunHome home;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
