#pragma once

#include <gtest/gtest.h>

#include "ui/kit/theme.h"

namespace qor::ui {

/// A test in the light theme that may switch animations on or off: the switch is a stored setting,
/// so it is put back as it was for the tests that follow.
class LightThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Theme::instance().apply(1);
        motion_ = Theme::instance().motion();
    }
    void TearDown() override { Theme::instance().setMotion(motion_); }

private:
    bool motion_ = true;
};

}  // namespace qor::ui
