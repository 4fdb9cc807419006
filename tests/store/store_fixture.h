#pragma once
// An SQLite connection on a fresh file in a temporary folder, with foreign keys on, closed and removed
// at the end of the test.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace qor::store::testing {

class TempDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("qor_store_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "project.qor").string();
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        sqlite3_close(db);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string path;
    sqlite3* db = nullptr;
};

}  // namespace qor::store::testing
