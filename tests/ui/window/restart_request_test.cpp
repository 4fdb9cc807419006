#include "ui/window/restart_request.h"

#include <gtest/gtest.h>

#include "ui/qt_print.h"

namespace qor::ui {
namespace {

// The program itself and every project file of the old command line are left out, whatever the
// letter case of the suffix; the open project's file, when there is one, comes last.
TEST(RestartRequest, KeepsTheOptionsAndPassesTheOpenProjectInsteadOfTheOldOnes)
{
    const QStringList old{"/opt/qorvane3d", "--user", "/home/u/q", "/home/u/Ванная.QOR", "extra", "b.qor"};
    EXPECT_EQ(restartArgumentsFor(old, "/home/u/Кухня.qor"),
              (QStringList{"--user", "/home/u/q", "extra", "/home/u/Кухня.qor"}));
    EXPECT_EQ(restartArgumentsFor(old, ""), (QStringList{"--user", "/home/u/q", "extra"}));
    EXPECT_EQ(restartArgumentsFor({"/opt/qorvane3d"}, ""), QStringList{});
    EXPECT_EQ(restartArgumentsFor({}, ""), QStringList{});
    // A name that only contains the suffix is no project file.
    EXPECT_EQ(restartArgumentsFor({"p", "a.qor.txt"}, ""), QStringList{"a.qor.txt"});
}

// Nothing is pending until the window asks; the request then carries its arguments.
TEST(RestartRequest, IsPendingOnlyOnceAskedAndKeepsItsArguments)
{
    EXPECT_FALSE(pendingRestart());
    EXPECT_TRUE(restartArguments().isEmpty());
    requestRestart({"--data", "/d"});
    EXPECT_TRUE(pendingRestart());
    EXPECT_EQ(restartArguments(), (QStringList{"--data", "/d"}));
}

}  // namespace
}  // namespace qor::ui
