#pragma once
// Loads a translation table for the length of a test from a JSON text written to a temporary data
// folder, and goes back to Russian (no table) when the test ends.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "model/translation.h"

class ScopedLanguage {
public:
    ScopedLanguage(const std::string& code, const std::string& json)
        : folder_(std::filesystem::temp_directory_path() /
                  ("qor_lang_" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(folder_ / "i18n");
        std::ofstream(folder_ / "i18n" / (code + ".json"), std::ios::binary) << json;
        std::string error;
        EXPECT_TRUE(qor::loadTranslations(folder_.string(), code, &error)) << error;
    }
    ~ScopedLanguage()
    {
        qor::loadTranslations(folder_.string(), "ru", nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::filesystem::path folder_;
};
