#pragma once
// What the tests of the program entry's routines share: environment variables set for one test and
// restored after it, and settings emptied before and after each test.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QSettings>

#include <gtest/gtest.h>

/// Sets an environment variable (or unsets it, for nullptr) until the object goes, then restores it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// A test that starts and ends with empty settings.
class AppTest : public testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};
