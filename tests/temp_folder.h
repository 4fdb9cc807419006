#pragma once
// A fresh folder under the system's temporary folder for tests that read and write files; it is
// removed, with everything in it, when the object goes.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qor_test_")
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        // A test may have taken the write permission away to provoke a failure.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    /// The folder as text.
    std::string path() const { return path_.string(); }
    /// The path of a file inside the folder, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// Writes a file inside the folder with exactly these bytes, creating its subfolders.
    void write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    /// The bytes of a file; empty when it cannot be read.
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::filesystem::path path_;
};
