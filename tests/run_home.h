#pragma once
// The home of a test program's run: a temporary folder of its own that HOME names, with the user's
// folders of the XDG variables inside it (settings, data, caches, state and the runtime folder), so
// that no test writes, reads or removes the user's own files, whatever the desktop's settings name.
// The documents and pictures folders follow: their user-dirs.dirs would lie in the run's settings
// folder, where there is none, so they are the home's own. Made first in main, before anything reads
// these variables.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "temp_folder.h"

/// The variable that names the home of this run, for the helpers that must not reach past it.
inline constexpr const char* kRunHomeVariable = "QOR_TEST_RUN_HOME";

class RunHome {
public:
    /// A child of a test run (a death test's, an unprivileged one) lives in its parent's home, which
    /// the parent removes: a child that ends without its destructors leaves nothing behind.
    RunHome()
    {
        namespace fs = std::filesystem;
        std::error_code ignored;
        const char* parent = std::getenv(kRunHomeVariable);
        if (parent != nullptr && *parent != '\0' && fs::is_directory(parent, ignored)) {
            path_ = parent;
        } else {
            own_.emplace("qor_home_");
            path_ = own_->path();
            fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, ignored);
        }
        setFolder("HOME", "");
        setFolder("XDG_CONFIG_HOME", "/.config");
        setFolder("XDG_DATA_HOME", "/.local/share");
        setFolder("XDG_CACHE_HOME", "/.cache");
        setFolder("XDG_STATE_HOME", "/.local/state");
        // The runtime folder is the user's alone, as the desktop's is.
        setFolder("XDG_RUNTIME_DIR", "/runtime");
        fs::permissions(path_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace, ignored);
        ::setenv(kRunHomeVariable, path_.c_str(), 1);
    }

    /// The home folder.
    const std::string& path() const { return path_; }

private:
    // Points the variable at a folder under the home, made now.
    void setFolder(const char* variable, const std::string& under)
    {
        const std::string folder = path_ + under;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        ::setenv(variable, folder.c_str(), 1);
    }

    std::optional<TempFolder> own_;
    std::string path_;
};
