#pragma once
// Loads a translation table for the length of a test from a JSON text written to a temporary data
// folder, and goes back to Russian (no table) when the test ends.

#include <string>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "temp_folder.h"

class ScopedLanguage {
public:
    ScopedLanguage(const std::string& code, const std::string& json) : folder_("qor_lang_")
    {
        folder_.write("i18n/" + code + ".json", json);
        std::string error;
        EXPECT_TRUE(qor::loadTranslations(folder_.path(), code, &error)) << error;
    }
    ~ScopedLanguage() { qor::loadTranslations(folder_.path(), "ru", nullptr); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    TempFolder folder_;
};
