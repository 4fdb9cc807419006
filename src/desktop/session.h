#pragma once
// The session: the open project with its file, the catalogues it is shown with, and the state of
// saving it. Only what the project file store needs of it so far.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/catalog.h"
#include "model/project.h"
#include "store/project_textures.h"

namespace qor::desktop {

/// The pause after failed background saves: 1 s after the first failure, doubling up to 60 s, for as
/// long as the document stays at the version that failed; and the last failure text shown.
struct SaveRetry {
    int failures = 0;
    std::int64_t notBeforeMs = 0;
    std::uint64_t version = 0;  ///< the document version the failing saves wrote
    std::string shownError;
};

/// The open project and what belongs to it for the time it is open.
struct Session {
    std::optional<model::Project> project;  ///< empty while no project is open
    std::string filePath;                   ///< UTF-8; empty while the project has no file
    bool unsaved = false;
    std::uint64_t documentVersion = 0;  ///< +1 per change of the project
    std::uint64_t catalogVersion = 1;   ///< +1 per change of the catalogue
    std::future<std::string> saveFuture;  ///< the running save, or the finished one not yet taken
    std::string savingPath;
    std::uint64_t savingVersion = 0;
    std::uint64_t sessionNumber = 0;  ///< 0 until the article stamp is first built
    std::string statusText;           ///< the last failure, for the status bar
    std::int64_t lastChangeMs = 0;
    std::string saveTime;  ///< "%H:%M" of the last save
    SaveRetry saveRetry;

    model::Catalog catalog;          ///< the merged catalogue
    model::Catalog projectCatalog;   ///< the articles and materials that came with the opened file
    std::string libraryFolder;       ///< the own library ("library" in the user folder)
    std::vector<std::string> contentFolders;  ///< searched in order for content files

    /// A shared copy of the merged catalogue, rebuilt only when the catalogue version changed.
    std::shared_ptr<const model::Catalog> catalogSnapshot();
    /// Makes the path the project's file and marks the project saved now.
    void markSaved(const std::string& path);
    /// The absolute path of a content file in the first content folder that has it; empty for an
    /// empty, absolute or ".."-containing name and when no folder has it.
    std::string resolveContentPath(const std::string& file);

    /// The catalogue a new recovery file gets: the articles the project names (with their grout and
    /// adhesive), those of the opened file, and the whole material library.
    model::Catalog collectProjectStrings() const;
    /// The textures of the articles the project's finishes use, each digest once.
    std::vector<store::TextureSource> collectTextures();
    /// Embeds the project's textures into the file at the path.
    bool embedTextures(const std::string& path, std::string& error);
    /// Writes the file's library textures that no content folder has into the own library; the count.
    int exportProjectTextures(const std::string& path, std::vector<std::string>& notes);

    /// Starts saving the open project into its file on a thread of its own; false with the reason
    /// when there is no file or a save is running or untaken.
    bool startSaveToFile(std::string& error);
    /// Takes the result of a finished save (waiting for it when asked); true when one was taken,
    /// with its error text (empty on success). A save marks the project saved only when its file is
    /// still the project's and nothing changed meanwhile.
    bool takeSaveResult(std::string& error, bool wait);
    /// Waits for a running save and puts a failure into the status text.
    void noteSaveResult();
    /// "<session number>:<catalogue version>", the stamp that lets saves keep the file's articles.
    std::string skuStamp();
    /// Whether the pause after failed saves is over, or the document changed since they failed.
    bool saveRetryDue(std::int64_t nowMs) const;
    /// Whether a save failure is to be shown: each distinct text once, until a save succeeds.
    bool shouldShowSaveError(const std::string& error);

private:
    std::shared_ptr<const model::Catalog> snapshot_;
    std::uint64_t snapshotVersion_ = 0;
    std::mutex pathsLock_;                             ///< guards paths_
    std::map<std::string, std::string> paths_;        ///< found content paths by file name
};

}  // namespace qor::desktop
