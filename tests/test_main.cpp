#include <clocale>

#include <gmock/gmock.h>

#include "run_home.h"

int main(int argc, char** argv)
{
    // Take the locale from the environment as the program does, so a test run under a locale with a
    // decimal comma shows any number handling that depends on it.
    std::setlocale(LC_ALL, "");
    // The user's folders of this run are its own.
    const RunHome home;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
