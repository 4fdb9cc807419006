#pragma once
// The session: the one object that holds the open project and everything computed from it — its
// undo history and tools, the catalogues it is priced and laid against, the caches of laid faces and
// of the estimate, the background save and refine work, the recovery draft and the user's libraries.
// Every edit goes through it; views read the project and the cached results from it. It is used on
// the GUI thread only; background work gets copies and hands results back through futures.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "desktop/session/catalog_folders.h"
#include "desktop/session/user_prices.h"
#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/salon_profile.h"
#include "sheet/sheet.h"
#include "store/offer_shots.h"
#include "store/project_textures.h"
#include "store/tile_cards.h"

namespace qor::model {
struct ResolvedSurface;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::layout {
struct Pattern;
}  // namespace qor::layout

namespace qor::scene {
struct ModelCache;
}  // namespace qor::scene

namespace qor::store {
class PackageStore;
enum class TrustRefusal;
struct ProjectFile;
struct ChangeJournal;
}  // namespace qor::store

namespace qor::desktop {

struct TileDraft;

/// The publisher keys whose catalogue packages and indexes are trusted as shipped: comma-separated
/// Ed25519 public keys of 64 hexadecimal digits.
inline constexpr const char* kBuiltinPublisherKeys = "9776b81edc7972cae417d9ba31a32c4d2c090eba0b7577c0d09b2909f351ba91";

/// Folders and switches of a session, built by the program entry and moved into the session.
struct SessionConfig {
    std::string dataDir;  ///< program data folder, UTF-8
    std::string userDir;  ///< user folder, UTF-8
    bool installDemoPackage = true;  ///< install the demo package when no package is installed
    bool recoveryEnabled = true;     ///< keep a recovery draft and the session state file
    std::vector<std::string> catalogDirs;          ///< catalogue folders to read
    std::vector<std::string> writableCatalogDirs;  ///< catalogue folders the program may write into
    bool deferFactoryPackages = true;  ///< factory index packages stay pending instead of installing
    std::string trustedPublisherKeys = kBuiltinPublisherKeys;  ///< the setting: comma-separated keys
};

/// The pause after failed background saves: 1 s after the first failure, doubling up to 60 s, for as
/// long as the document stays at the version that failed; and the last failure text shown.
struct SaveRetry {
    int failures = 0;
    std::int64_t notBeforeMs = 0;
    std::uint64_t version = 0;  ///< the document version the failing saves wrote
    std::string shownError;
};

/// The open recovery draft: a project file holding a snapshot and the journal of changes since.
struct RecoveryDraft {
    RecoveryDraft();
    ~RecoveryDraft();
    RecoveryDraft(RecoveryDraft&&) noexcept;
    RecoveryDraft& operator=(RecoveryDraft&&) noexcept;

    std::unique_ptr<store::ProjectFile> file;
    std::unique_ptr<store::ChangeJournal> journal;
};

/// What the welcome screen shows of a recovery draft on offer.
struct RecoveryInfo {
    bool available = false;  ///< a pending draft exists and opens without error
    std::string name;
    std::string file;  ///< the project's own file; empty for a project that had none
    std::string changedAt;
    int journalEntries = 0;  ///< changes recorded after the draft's snapshot
    std::string changedTime;
    std::string path;  ///< the draft file
};

/// One picture of the commercial offer: a frame of the 3D view or a photo.
struct OfferShot {
    std::string caption;  ///< given by the view that took the picture
    std::string jpeg;     ///< the picture as JPEG data; empty for a picture read from the project file
    int width = 0;        ///< of the encoded picture, pixels
    int height = 0;       ///< of the encoded picture, pixels
    std::string png;      ///< the same picture as PNG data, as the project file keeps it
};

/// The open project and everything computed from it for the time the program runs.
class Session {
public:
    /// A room's laid faces in the surface cache, with what they were laid from.
    struct Laid {
        std::uint64_t stamp = 0;           ///< documentVersion + refineVersion when last confirmed
        std::uint64_t catalogVersion = 0;  ///< of the session when the faces were laid
        std::uint64_t serial = 0;          ///< from surfaceSerial when stored; 0: never held faces
        std::string roomJson;              ///< compact JSON of the room laid: its fingerprint
        std::shared_ptr<const std::vector<model::ResolvedSurface>> surfaces;
        std::map<std::string, geom::Vec2> starts;  ///< start points used, by surface key
        bool complete = false;                     ///< false while a full start search is due
        bool searchesLeft = false;  ///< some face's own start search was left to the refine
    };

    /// The files the running warm-up takes next, first at the back, with the catalogue to lay them
    /// against; the task clears `running` under the lock when it finds nothing left.
    struct WarmQueue {
        std::atomic<bool> stop{false};  ///< set by the teardown: the file in hand is left unfinished
        std::mutex mutex;               ///< guards the members below
        bool running = false;
        std::vector<std::string> paths;
        std::shared_ptr<const model::Catalog> base;
    };
    /// How long the teardown lets the warm-up finish the file in hand before it stops its laying.
    static constexpr int kWarmUpGraceMs = 200;

    /// The full layout of one room running in the background.
    struct RefineTask {
        std::string roomJson;  ///< of the cache entry the task was started for
        std::uint64_t catalogVersion = 0;
        std::future<std::pair<std::vector<model::ResolvedSurface>, std::map<std::string, geom::Vec2>>> result;
    };

    /// The estimate cached at a document stamp.
    struct EstimateCache {
        std::uint64_t version = 0;
        model::ProjectEstimate estimate;
    };

    /// The drawing sheets cached at a key of the document stamp and the asset outline epoch.
    struct SheetsCache {
        std::uint64_t key = 0;
        std::vector<sheet::Sheet> sheets;
    };

    /// The undo steps a project's history keeps.
    static constexpr std::size_t kUndoSteps = 200;

    /// Builds the session: members with their initial values, the content, then the session state
    /// file, which may put a recovery draft on offer. No project is open afterwards.
    explicit Session(SessionConfig&& config);
    /// Destroys the members in reverse order; waits for running refines and saves, and for the
    /// warm-up's file in hand at most kWarmUpGraceMs before stopping its laying.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Replaces the listener called whenever a background refine starts; empty removes it.
    void setChangeListener(std::function<void()> listener);

    // Edits of the open project.
    /// Runs the script on the open project as one undo step; refused when no project is open.
    cmd::api::ScriptResult execute(const cmd::api::Script& script);
    /// Runs the script on a copy and reports the difference; nothing of the session changes.
    cmd::api::ScriptResult preview(const cmd::api::Script& script);
    /// The project as the script would leave it; nothing on failure, with the error filled.
    std::optional<model::Project> simulate(const cmd::api::Script& script, cmd::api::Error& error);
    /// Executes a script of the one call, with the title and seed 0.
    cmd::api::ScriptResult runTool(const std::string& tool, const nlohmann::json& params, const std::string& title);
    /// Undoes one step of the open project; false when there is none or no project is open.
    bool undo();
    /// Redoes one step of the open project; false when there is none or no project is open.
    bool redo();

    // The project's lifecycle.
    /// Makes a new empty project current; an empty name gives "Новый проект".
    void newProject(const std::string& name, double planHeight);
    /// Makes a project of one room built from a room template current; false with the error (and
    /// the offending parameter's key) when the template or a size is refused.
    bool newProjectFromTemplate(const std::string& templateId, const std::map<std::string, std::string>& sizes,
                                const std::string& projectName, std::string& error, std::string* badParameter);
    /// Opens a project file and makes its project current; notices for the user, or the error.
    bool openFile(const std::string& path, std::vector<std::string>& notices, std::string& error);
    /// Makes the demo project current, with no file and no stored articles.
    void openDemoProject();
    /// Makes a project of one room measured on site current: the contour as given, the height, and
    /// the name, or "Новый проект — по замеру" when it is empty.
    void newProjectFromSurvey(const std::vector<geom::Vec2>& contour, double height, const std::string& name);
    /// Closes the open project; a dirty project keeps its recovery draft on offer.
    void closeProject();
    /// Closes the open project as if it had no changes, dropping its recovery draft.
    void closeDiscarding();

    // Grout caches, surface stamps and sheet colouring.
    /// Grout articles that suit the tile, of the kind, at most count; valid until the catalogue changes.
    const std::vector<model::Sku>& groutCandidates(const std::string& tileSkuId, int kind, std::uint64_t count);
    /// The grout label shown for a finish.
    std::string groutLabel(const model::SurfaceFinish& finish);
    /// The serial of the cached surface list holding this very object; 0 when none holds it.
    std::uint64_t surfaceStamp(const model::ResolvedSurface* surface) const;
    /// Switches tile colours on drawing sheets; a change drops the cached sheets.
    void setSheetTileColors(bool on);
    /// Drops the cached estimate.
    void resetEstimate();
    /// Drops the cached sheets.
    void resetSheets();

    // Saving.
    /// Writes the whole project into a new file at the path and makes it the project's file.
    bool save(const std::string& path, std::string& error);
    /// Writes the project into its current file in place.
    bool saveToCurrentFile(std::string& error);
    /// Makes the path the project's file and marks the project saved now.
    void markSaved(const std::string& path);
    /// 0 no project, 1 saved, 2 not saved to the file, 3 the last write failed.
    int saveState() const;
    /// The status bar's text for the save state.
    std::string saveStatusText() const;
    /// The change handler of the history: versions, caches, dirty flag and recovery journal.
    void autosave(const std::string& label);
    /// Writes journal entries whose time has come into the recovery draft.
    void flushRecovery(std::int64_t nowMs);

    /// Why the project cannot be saved into its file when it has none: read-only (the file it came
    /// from can only be read) or never saved.
    std::string noFileToSaveText() const;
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
    /// The catalogue a new recovery file gets: the articles the project names (with their grout and
    /// adhesive), those of the opened file, and the whole material library.
    model::Catalog collectProjectStrings() const;
    /// The textures of the articles the project's finishes use, each digest once.
    std::vector<store::TextureSource> collectTextures();
    /// Embeds the project's textures and the offer's pictures into the file at the path.
    bool embedTextures(const std::string& path, std::string& error);
    /// Writes the file's library textures that no content folder has into the own library; the count.
    int exportProjectTextures(const std::string& path, std::vector<std::string>& notes);

    // Recovery draft and session state file.
    /// Replaces the recovery draft by a fresh snapshot of the open project.
    void createRecoveryFile();
    /// The draft file of the open project, else of the pending offer, else "recovery.qor".
    std::string recoveryPath() const;
    /// Rewrites "session.json" in the user folder.
    void writeSessionState(bool clean);
    /// What the pending draft holds; not available when nothing is pending or it does not open.
    RecoveryInfo readRecoveryInfo() const;
    /// Makes the pending draft, with its journal replayed, the open project.
    bool restoreRecovery(std::vector<std::string>& notices, std::string& error);
    /// Declines the pending draft and deletes its file.
    void discardRecovery();

    // Laid faces of rooms.
    /// The room's laid faces; valid until the room's cache entry is replaced or removed.
    const std::vector<model::ResolvedSurface>& surfaces(const model::Room& room);
    /// The room's laid faces, shared for work on other threads.
    std::shared_ptr<const std::vector<model::ResolvedSurface>> surfacesShared(const model::Room& room);
    /// The faces an edited copy of a room would be laid with once committed (the start points its
    /// faces have now), without touching the cache: what a drag preview shows.
    std::shared_ptr<const std::vector<model::ResolvedSurface>> surfacesIfCommitted(const model::Room& room);
    /// An immutable copy of the merged catalogue, rebuilt only when the catalogue version moved.
    std::shared_ptr<const model::Catalog> catalogSnapshot();
    /// Takes every finished background refine; true when some room's faces changed.
    bool collectRefined();
    /// The number of background refines not yet taken.
    std::size_t refineCount() const;
    /// Whether any room's background refine is still to be taken.
    bool isRefining() const { return refineCount() > 0; }
    /// Lays the rooms of the project file at the path on a background thread at low priority, as
    /// opening the file in this session would lay them first, so that the opening finds their start
    /// points in the layout caches instead of searching them on the caller's thread. Only the
    /// caches change, and their answers are the same either way. The files are taken in the order
    /// given; asked while a warm-up runs, it goes on with the latest list asked for once the file in
    /// hand ends. A file that does not load warms nothing.
    void warmLayouts(std::vector<std::string> paths);
    /// Whether a warm-up started by warmLayouts still runs.
    bool isWarming() const;
    /// Ends the warm-up: drops the files it has not begun and waits for the one in hand, stopping
    /// its laying after kWarmUpGraceMs; what that file's laying left unfinished is not cached.
    void stopWarmUp();
    /// documentVersion + refineVersion: the stamp of every cache that depends on the project.
    std::uint64_t cacheStamp() const { return documentVersion + refineVersion; }

    // Estimate and money.
    /// The estimate of the open project; valid until the estimate cache is emptied or refilled.
    const model::ProjectEstimate& estimate();
    /// The drawing sheets of the open project; valid until the sheets cache is emptied or refilled.
    const std::vector<sheet::Sheet>& sheets();
    /// The options the sheets are built with: title texts, salon rules and the tile-colour switch.
    sheet::SheetOptions sheetOptions() const;
    /// An amount of kopecks as money text in the project's currency.
    std::string formatMoney(std::int64_t amount) const;
    /// The visible narrow cuts over all faces of all rooms.
    int warningCount();

    // The salon profile and the offer's pictures.
    /// Reads "salon_profile.json" of the user folder and copies its works and hidden lines into the
    /// salon rules; a damaged file leaves a message and the built-in profile.
    void loadSalonProfile();
    /// Writes the profile to the user folder and makes it the session's; false with the error, and
    /// nothing changed, when the file cannot be written.
    bool saveSalonProfile(const model::SalonProfile& profile, std::string& error);
    /// Appends a picture to the offer, a change of the project to save; a picture without data is dropped.
    void addOfferShot(OfferShot shot);
    /// Removes the offer picture at the index, a change to save; nothing for an index out of range.
    void removeOfferShot(std::size_t index);
    /// The offer's pictures as the project file keeps them (those with PNG data), in their order.
    std::vector<store::OfferShotRow> offerShotRows() const;

    /// The path of a content file in the first content root that has it, with forward slashes;
    /// empty for an empty, rooted or ".."-containing name and when no root has it. Any thread.
    std::string resolveContentPath(const std::string& file);

    // Content: packages, libraries, the merged catalogue.
    /// Installs a package file chosen by the user; its "name version" label and the store's warnings.
    /// `refusal` says whether the trust rules alone refused it: only then may the user allow it.
    bool installPackage(const std::string& path, bool allowUntrusted, std::string& label,
                        std::vector<std::string>& warnings, std::string& error, store::TrustRefusal& refusal);
    /// Rebuilds the merged catalogue from every source, with prices written in; with reloadFolders
    /// the salon and own libraries, own patterns and own products are read from disk first.
    void loadLibraries(bool reloadFolders);
    /// The folders content paths are resolved in: salon library, own library, package store,
    /// the data folder's materials (an entry is empty when unknown).
    std::vector<std::string> contentRoots() const;
    /// The factory of this id or name (folded), or null.
    const VendorEntry* findVendor(const std::string& idOrName) const;

    // Own products and prices.
    /// Stores a GLB model in the own library and its product among the own products; the product's id.
    bool addUserModel(const std::vector<std::uint8_t>& bytes, model::Asset card, std::string& id,
                      std::string& error);
    /// The own price of a catalogue item; empty when the item is unknown or has none.
    std::optional<UserPrice> ownPrice(const std::string& itemId) const;
    /// Whether the own library has a tile of this id.
    bool isOwnTile(const std::string& id) const;
    /// Sets (or, with nothing above zero, removes) the own price of a catalogue item and writes it.
    bool setOwnPrice(const std::string& itemId, const UserPrice& price, std::string& error);
    /// Replaces the salon price list by the document text and writes it.
    bool applySalonPrices(const std::string& text, std::string& error);

    // Factory catalogue folders and installed packages.
    /// Reads one factory catalogue folder; the number of packages installed, or -1 with the error.
    int syncCatalogFolder(const std::string& folder, store::CatalogIndex& index, std::string& error);
    /// Reads every factory catalogue folder and removes withdrawn packages; the number installed.
    unsigned syncCatalogFolders();
    /// Adds a factory catalogue folder (as writable when asked) and reads it.
    bool importCatalogFolder(const std::string& folder, int& count, std::string& error, bool markWritable);
    /// Reads the factory folders again and reloads the libraries; the number installed.
    unsigned reloadCatalogIndex();
    /// Removes installed packages that the factories' verified indexes no longer list.
    void removeVanishedPackages(const std::vector<store::CatalogIndex>& indexes);
    /// Merges packages the background installer has just installed into the catalogues.
    void mergeDownloadedPackages(const std::vector<std::string>& ids);
    /// The installed packages by factory, then name.
    std::vector<PackageRow> packageList() const;
    /// Uninstalls a package and reloads the libraries.
    bool removePackage(const std::string& id, std::string& error);
    /// Forgets a factory catalogue folder; the number of entries removed.
    std::size_t removeCatalogFolder(const std::string& folder);
    // Own tiles and salon patterns.
    /// Stores the editor's draft as an own tile (an undoable step when an own tile of an open project
    /// is edited); its id and the check's warnings, or the error and the entry field at fault.
    /// `writeFailed` tells a sound tile whose library file could not be written.
    bool saveTileDraft(const TileDraft& draft, std::string& id, std::vector<std::string>& warnings,
                       std::string& error, std::string* field = nullptr, bool* writeFailed = nullptr);
    /// Removes an own tile (an undoable step when a project is open; a tile the project lays stays
    /// in the project's catalogue). `writeFailed` tells that the library file could not be written.
    bool removeUserTile(const std::string& id, std::string& error, bool* writeFailed = nullptr);
    /// Registers a layout pattern and stores it in the own library's "patterns" folder.
    bool saveSalonPattern(const layout::Pattern& pattern, std::string& error);

    /// Drops every own price; the salon list stays.
    bool resetPrices(std::string& error);

    // The user's own files the start refused.
    /// The refusal the start gave the user's own file at the path (the own prices, the salon profile,
    /// an own pattern file) while that file is still there; empty otherwise.
    std::string startRefusalOf(const std::string& path) const;
    /// The refusals of the own pattern files, in path order, while each file is still there.
    std::vector<std::string> patternStartRefusals() const;
    /// The own price list's file in the user folder.
    std::string ownPricesPath() const;
    /// The salon profile's file in the user folder.
    std::string salonProfilePath() const;
    /// The number of own prices the user set.
    int ownPriceCount() const { return int(ownPrices.entries.size()); }
    /// Rebuilds the catalogue after a change of content and drops what was computed from it.
    void reloadLibraries();
    /// The preview picture of a factory's collection; empty when there is none.
    std::string collectionPreview(const std::string& factory, const std::string& collection) const;
    /// The install options of the store: its trusted keys, nothing untrusted.
    store::PackageStoreConfig storeConfig() const;
    /// The package store's root folder.
    std::string packagesDir() const;

    // Members in construction order; views read them, only the operations above change them.
    SessionConfig config;
    store::Library salonLibrary;  ///< the salon's block library of the data folder
    store::Library ownLibrary;    ///< the user's own block library
    model::Catalog ownAssets;     ///< the user's own products, with own 3D models
    std::string libraryDir;       ///< folder of the user's own library
    std::shared_ptr<scene::ModelCache> modelCache;  ///< model and picture bytes shared with the scene builder
    std::unique_ptr<store::PackageStore> packageStore;  ///< installed catalogue packages
    model::Catalog baseCatalog;     ///< everything loaded, with salon and own prices applied
    model::Catalog catalog;         ///< baseCatalog + projectCatalog + the project's own materials
    model::Catalog projectCatalog;  ///< articles the open project's file carries and baseCatalog lacks
    std::map<std::string, model::LibraryMaterial> projectMaterials;  ///< materials the catalogue lacked
    model::EstimateSettings salonRules;  ///< consumption and price rules, copied into every tool run
    bool sheetTileColors = false;
    std::vector<std::string> messages;  ///< problems met while loading content
    std::vector<VendorEntry> vendors;   ///< factories of the factory catalogue indexes
    /// What the last reading of each factory catalogue folder refused (its index or signature) or
    /// warned of, by folder, for the folder's setting to show; no entry for a folder read cleanly.
    std::map<std::string, std::string> catalogFolderProblems;
    std::vector<PendingPackage> pendingPackages;  ///< listed by a factory catalogue, not installed
    std::map<std::string, std::string> collectionPreviews;  ///< "factory|collection" (folded) → picture
    UserPrices ownPrices;    ///< the prices the user typed
    /// The user's own files the start could not read (own prices, the salon profile, own pattern
    /// files), by path, with the refusal said then: the page that keeps each says it, and no save
    /// replaces one while it is there, so that what it holds is never lost untold.
    std::map<std::string, std::string> startRefusals;
    UserPrices salonPrices;  ///< the salon's price list
    bool projectOpen = false;
    model::Project project;
    std::unique_ptr<cmd::History> history;  ///< never null
    std::string filePath;                   ///< the open project's file, UTF-8; empty when none
    /// The file the open project was read from when it could only be read (a newer or a
    /// write-protected file): no file to save into, so a save asks for a new name and says why.
    std::string readOnlyFile;
    std::mutex contentPathMutex;            ///< guards contentPathCache
    std::map<std::string, std::string> contentPathCache;
    /// contentRoots() as resolveContentPath reads them on any thread; guarded by contentPathMutex.
    std::shared_ptr<const std::vector<std::string>> sharedContentRoots;
    bool dirty = false;  ///< changes not written to the project's file
    std::uint64_t documentVersion = 1;
    cmd::api::Registry registry;
    std::shared_ptr<const model::Catalog> snapshot;
    std::uint64_t snapshotVersion = 0;
    std::future<std::string> saveTask;  ///< the running save, or the finished one not yet taken
    std::uint64_t saveStartVersion = 0;
    std::uint64_t saveStartShotsVersion = 0;  ///< offerShotsVersion when the running save started
    std::string savingPath;
    std::uint64_t journalUserNumber = 0;  ///< 0 until the article stamp is first built
    SaveRetry saveRetry;
    std::map<std::string, std::string> groutLabelCache;  ///< by tile article id
    std::uint64_t groutCacheVersion = 0;
    std::map<std::string, std::vector<model::Sku>> groutCandidatesCache;  ///< "tile|kind|count"
    std::map<std::string, Laid> surfaceCache;  ///< by room id
    std::uint64_t surfaceSerial = 0;
    std::uint64_t refineVersion = 0;
    std::map<std::string, RefineTask> refines;  ///< by room id
    std::map<std::string, std::set<std::string>> refinedRooms;  ///< faces moved by the last collect
    std::shared_ptr<WarmQueue> warmQueue = std::make_shared<WarmQueue>();
    /// baseCatalog as the warm-ups lay against it, copied again only when baseCatalogVersion moves.
    std::shared_ptr<const model::Catalog> warmBase;
    std::uint64_t warmBaseVersion = 0;
    std::future<void> warmTask;  ///< the running warm-up of the layout caches, or the last one ended
    std::function<void()> changeListener;
    std::optional<EstimateCache> estimateCache;
    std::optional<SheetsCache> sheetsCache;
    std::unique_ptr<RecoveryDraft> recovery;
    std::string statusText;  ///< the last autosave or save error
    std::string savedTime;   ///< "%H:%M" of the last save
    std::optional<nlohmann::json> pendingRecovery;  ///< the earlier session's record on offer
    std::uint64_t catalogVersion = 1;
    /// Moved by each change of baseCatalog (a library load, a merge of downloaded packages); an
    /// opening, which changes only the project's own articles, leaves it.
    std::uint64_t baseCatalogVersion = 1;
    /// The articles the last library load changed: it moved `catalogVersion` from `from` to `to`,
    /// and `skuIds` (in id order) are the articles that came, went or differ. A version moved any
    /// other way leaves `to` behind, so that a reader then compares every article.
    struct SkuChanges {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::vector<std::string> skuIds;
    };
    SkuChanges skuChanges;
    model::SalonProfile salonProfile;
    std::vector<OfferShot> offerShots;  ///< the offer's pictures in the order added; saved with the project
    std::uint64_t offerShotsVersion = 1;

    /// The tool context of one run, pointing into the session: what a call reads besides the project
    /// (the catalogue, the block library, the salon's rules), also for a form that shows a thing's state.
    cmd::api::Context toolContext(bool preview) const;

private:
    /// The installed packages' catalogues merged among themselves, kept between catalogue builds so
    /// that a price change does not read every package again; `listing` names what was read.
    struct PackageCatalogs {
        std::string listing;  ///< id, version, catalogue file size and time of each package, in order
        model::Catalog catalog;
        std::vector<std::string> messages;
        std::map<std::string, std::string> names;  ///< package names by id
    };

    /// What a library change made inside an undo step reported.
    struct LibraryStep {
        bool ok = true;
        std::string error;
    };

    std::string writtenSessionState;  ///< the text last written to "session.json"
    PackageCatalogs packageCatalogs;
    bool holdSeating = false;  ///< true while the history applies a library change

    /// Makes the project current with the articles stored with it and its file.
    void setProject(model::Project project, const model::Catalog* stored, std::string path);
    /// Starts the full layout of the room in the background.
    void startRefine(const model::Room& room, const Laid& laid);
    /// Takes the room's finished refine into its cache entry, or starts it again when it is stale;
    /// true when the room's faces changed.
    bool takeRefined(std::string roomId);
    /// Moves every track spot onto its track again, as one undo step; nothing when all sit on theirs.
    void seatTrackModules();
    /// Reads "session.json" at start-up and remembers a draft to offer.
    void restoreSessionState();
    /// Loads packages, factory folders, price lists, libraries, salon rules and profile at start-up.
    void loadContent();
    /// Replaces the salon rules by the data folder's "salon/default.json" when it is there.
    void loadSalonRules();
    /// Copies the roots of content paths for resolveContentPath.
    void publishContentRoots();
    /// Reads the salon library, the own library, own patterns and own products from disk.
    void readLibraryFolders();
    /// Merges the installed packages' catalogues into baseCatalog, where an id already loaded wins.
    void mergeInstalledPackages();

    /// Stores a card (or removes the id, keeping a card for the open project when given), writes the
    /// library and rebuilds the catalogue; false with the error when the card or the file failed.
    bool saveUserLibrary(const std::string& id, const model::Sku* store, const model::Sku* keep,
                         std::string* error);
    /// saveUserLibrary as an undo step runs it: no track seating, the outcome kept for the caller.
    void saveUserLibraryInStep(const std::string& id, const model::Sku* store, const model::Sku* keep,
                               LibraryStep& outcome);
    /// Pushes a library step, seats track spots after it and returns what its library change reported.
    bool pushLibraryStep(std::unique_ptr<cmd::Command> command, const LibraryStep& outcome, std::string& error);
    /// Records the edit of an own tile, with the rooms that lay it resized, as one undoable step.
    bool pushTileEdit(model::Sku card, std::string& error);
    /// Removes a tile of the own library: the step of the open project's history, or the write.
    bool removeHeldTile(model::Sku card, std::string& error);
    /// Checks the faces' pictures and imports the photos as new faces.
    bool importFacePhotos(std::vector<model::SkuFace>& faces, const std::vector<std::string>& photos,
                          std::string& error);
    /// Makes sure the library holds the picture, copying it from the content folders when needed.
    bool checkTileImage(const store::Library& library, model::TextureRef& picture, std::string& error);
    /// Keeps the start's refusal of the user's own file at the path, with the path after it where
    /// the refusal does not name the file (a damaged file's refusal names the fault only).
    void keepStartRefusal(const std::string& path, const std::string& refusal);
    /// True, with the refusal naming the file, when a save would replace a file the start refused
    /// that is still there.
    bool keepsRefusedFile(const std::string& path, std::string& error) const;
};

/// What a failed save of the project into the file at path says, whichever way it was saved (Ctrl+S,
/// «Сохранить как», the background save): "Не сохранено: " and the cause with the file it names
/// ("Нет прав на запись — «…»"); a cause that names no file gets the path after it.
std::string saveFailureText(const std::string& path, const std::string& cause);

}  // namespace qor::desktop
