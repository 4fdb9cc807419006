// The user's own tiles: saving a tile from the editor's draft, removing one, and storing a salon
// layout pattern in the own library. With a project open, editing or removing an own tile is one
// undoable step, because the tile's size is written into the rooms that lay it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "base/content_files.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "desktop/session/sku_usages.h"
#include "desktop/present/tile_draft.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "store/content_files.h"
#include "store/library_files.h"

namespace qor::desktop {
namespace {

constexpr const char* kDefaultTileColor = "#E6E1D8";
constexpr std::size_t kShortNameBytes = 60;

/// One change of the own library together with the room sizes that follow it.
class TileCardCommand : public cmd::Command {
public:
    ~TileCardCommand() override = default;
    std::string label() const override { return labelText; }
    void apply(model::Project& project) override
    {
        libraryChange(true);
        replaceRoomsById(project, roomsAfter);
    }
    void revert(model::Project& project) override
    {
        libraryChange(false);
        replaceRoomsById(project, roomsBefore);
    }

    std::string labelText;
    std::vector<model::Room> roomsBefore;
    std::vector<model::Room> roomsAfter;
    std::function<void(bool)> libraryChange;

private:
    static void replaceRoomsById(model::Project& project, const std::vector<model::Room>& rooms)
    {
        for (const model::Room& given : rooms)
            for (std::size_t i = 0; i < project.rooms.size(); ++i)
                if (std::as_const(project.rooms)[i].id == given.id) project.rooms.edit(i) = given;
    }
};

/// The card's name for labels: at most 60 bytes, else 57 bytes cut at a whole character and "…".
std::string shortTileName(const model::Sku& card)
{
    if (card.name.size() <= kShortNameBytes) return card.name;
    std::size_t end = kShortNameBytes - 3;
    while (end > 0 && (static_cast<unsigned char>(card.name[end]) & 0xC0) == 0x80) --end;
    return card.name.substr(0, end) + "\xE2\x80\xA6";
}

/// The first free own tile id "MY-n" of the catalogue and the own library.
std::string freeOwnTileId(const model::Catalog& catalog, const model::Catalog& own)
{
    for (long long n = 1;; ++n) {
        const std::string id = "MY-" + std::to_string(n);
        if (!model::findSku(catalog, id) && !model::findSku(own, id)) return id;
    }
}

/// The entry field a check error speaks of; a later word found wins.
std::string fieldOfError(const std::string& error)
{
    static const std::pair<const char*, const char*> words[] = {
        {"{поле}Размер", "length"}, {"Толщина", "thickness"}, {"Шов", "joint"}, {"название", "name"}};
    std::string field;
    for (const auto& [word, name] : words)
        if (error.find(tr(word)) != std::string::npos) field = name;
    return field;
}

bool sameTileSizes(const layout::LayoutParams& a, const layout::LayoutParams& b)
{
    return a.tileL == b.tileL && a.tileW == b.tileW;
}

/// Whether a finish present in both rooms, or a region paired in order, lays another tile size.
bool tileSizesDiffer(const model::Room& before, const model::Room& after)
{
    for (const auto& [key, finish] : before.finishes) {
        const auto other = after.finishes.find(key);
        if (other == after.finishes.end()) continue;
        if (!sameTileSizes(finish.params, other->second.params)) return true;
        const std::size_t regions = std::min(finish.regions.size(), other->second.regions.size());
        for (std::size_t i = 0; i < regions; ++i)
            if (!sameTileSizes(finish.regions[i].params, other->second.regions[i].params)) return true;
    }
    return false;
}

/// A plain file name made of the pattern id, or the id's digest when the id could name another place.
std::string patternFileStem(const std::string& id)
{
    const bool plain = !id.empty() && id.size() <= 100 && id.front() != '.' &&
                       std::all_of(id.begin(), id.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.';
                       });
    return plain ? id : sha256Hex(id);
}

}  // namespace

bool Session::isOwnTile(const std::string& id) const
{
    return !id.empty() && model::findSku(ownLibrary.catalog, id) != nullptr;
}

bool Session::saveTileDraft(const TileDraft& draft, std::string& id, std::vector<std::string>& warnings,
                            std::string& error, std::string* field, bool* writeFailed)
{
    warnings.clear();
    if (field) field->clear();
    if (writeFailed) *writeFailed = false;
    model::Sku card;
    if (FieldError invalid; !tileFromDraft(draft, card, invalid)) {
        error = invalid.message;
        if (field) *field = invalid.field;
        return false;
    }
    if (draft.mode == 1 && !isOwnTile(draft.sourceId)) {
        error = tr("Эта плитка не из вашей библиотеки — её можно только дублировать как свою");
        return false;
    }
    if (!importFacePhotos(card.faces, draft.photos, error)) return false;
    if (!checkFaceMaps(libraryDir, card.faces, draft.faceMaps, error)) return false;
    if (card.color.empty()) card.color = kDefaultTileColor;
    if (card.id.empty()) card.id = freeOwnTileId(catalog, ownLibrary.catalog);

    const store::TileAdvice advice = store::tileCardAdvice(card, &ownLibrary);
    if (!advice.errors.empty()) {
        error = advice.errors.front();
        if (field) *field = fieldOfError(error);
        return false;
    }
    warnings = advice.warnings;
    id = card.id;
    // The tile is sound from here on: what fails now is the library's file.
    const bool ok = draft.mode == 1 && projectOpen ? pushTileEdit(std::move(card), error)
                                                   : saveUserLibrary(card.id, &card, nullptr, &error);
    if (!ok && writeFailed) *writeFailed = true;
    return ok;
}

bool Session::pushTileEdit(model::Sku card, std::string& error)
{
    const model::Sku before = *model::findSku(ownLibrary.catalog, card.id);
    model::Project resized = project;
    resizeTileLayouts(resized, before, card);

    auto command = std::make_unique<TileCardCommand>();
    command->labelText = trArgs("Изменена плитка «%1»", shortTileName(card));
    const model::RoomList& rooms = project.rooms;
    const model::RoomList& resizedRooms = resized.rooms;
    for (std::size_t i = 0; i < rooms.size() && i < resizedRooms.size(); ++i)
        if (tileSizesDiffer(rooms[i], resizedRooms[i])) {
            command->roomsBefore.push_back(rooms[i]);
            command->roomsAfter.push_back(resizedRooms[i]);
        }
    auto outcome = std::make_shared<LibraryStep>();
    command->libraryChange = [this, card, before, outcome](bool forward) {
        saveUserLibraryInStep(card.id, forward ? &card : &before, nullptr, *outcome);
    };
    return pushLibraryStep(std::move(command), *outcome, error);
}

bool Session::removeUserTile(const std::string& id, std::string& error, bool* writeFailed)
{
    if (writeFailed) *writeFailed = false;
    const model::Sku* held = model::findSku(ownLibrary.catalog, id);
    if (!held) {
        error = trArgs("Плитки «%1» нет в вашей библиотеке — фабричную плитку удаляют вместе с пакетом", id);
        return false;
    }
    // The tile is the library's own: what fails from here on is the library's file.
    const bool ok = removeHeldTile(*held, error);
    if (!ok && writeFailed) *writeFailed = true;
    return ok;
}

bool Session::removeHeldTile(const model::Sku card, std::string& error)
{
    const std::string id = card.id;
    if (!projectOpen) return saveUserLibrary(id, nullptr, nullptr, &error);

    const bool inUse = !skuUsages(project, id).empty();
    auto command = std::make_unique<TileCardCommand>();
    command->labelText = trArgs("Удалена плитка «%1»", shortTileName(card));
    auto outcome = std::make_shared<LibraryStep>();
    command->libraryChange = [this, id, card, inUse, outcome](bool forward) {
        if (forward)
            saveUserLibraryInStep(id, nullptr, inUse ? &card : nullptr, *outcome);
        else
            saveUserLibraryInStep(id, &card, nullptr, *outcome);
    };
    return pushLibraryStep(std::move(command), *outcome, error);
}

void Session::saveUserLibraryInStep(const std::string& id, const model::Sku* store, const model::Sku* keep,
                                    LibraryStep& outcome)
{
    // The history is applying or reverting a step here: seating track spots would push another.
    holdSeating = true;
    outcome.error.clear();
    outcome.ok = saveUserLibrary(id, store, keep, &outcome.error);
    holdSeating = false;
}

bool Session::pushLibraryStep(std::unique_ptr<cmd::Command> command, const LibraryStep& outcome, std::string& error)
{
    history->push(project, std::move(command));
    // Seated once the step is in the history, as a step of its own.
    seatTrackModules();
    if (outcome.ok) return true;
    error = outcome.error;
    return false;
}

bool Session::saveUserLibrary(const std::string& id, const model::Sku* store, const model::Sku* keep,
                              std::string* error)
{
    bool ok = true;
    if (store) {
        if (store::TileAdvice advice; !store::storeTileCard(ownLibrary, *store, advice)) {
            ok = false;
            if (error && !advice.errors.empty()) *error = advice.errors.front();
        }
        projectCatalog.skus.erase(id);
    } else {
        store::removeLibraryTile(ownLibrary, id);
        if (keep) projectCatalog.skus[id] = *keep;
    }
    if (std::string written; !store::saveBlocksLibrary(ownLibrary, written)) {
        const std::string message = trArgs("Своя библиотека не сохранена: %1", written);
        messages.push_back(message);
        if (error) *error = message;
        ok = false;
    }
    reloadLibraries();
    surfaceCache.clear();
    return ok;
}

bool Session::importFacePhotos(std::vector<model::SkuFace>& faces, const std::vector<std::string>& photos,
                               std::string& error)
{
    std::error_code ignored;
    std::filesystem::create_directories(utf8Path(libraryDir), ignored);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        model::SkuFace& face = faces[i];
        std::string failed;
        const bool ok = checkTileImage(ownLibrary, face.albedo, failed) &&
                        (face.normal.file.empty() || checkTileImage(ownLibrary, face.normal, failed)) &&
                        (face.roughness.file.empty() || checkTileImage(ownLibrary, face.roughness, failed));
        if (!ok) {
            error = trArgs("Лицо %1: %2", static_cast<long long>(i + 1), failed);
            return false;
        }
    }
    for (std::size_t i = 0; i < photos.size(); ++i) {
        model::SkuFace face;
        face.name = trArgs("Лицо %1", static_cast<long long>(faces.size() + 1));
        if (std::string failed; !store::importTileImageFile(libraryDir, photos[i], face.albedo, failed)) {
            error = trArgs("Фото %1: %2", static_cast<long long>(i + 1), failed);
            return false;
        }
        faces.push_back(std::move(face));
    }
    return true;
}

bool Session::checkTileImage(const store::Library& library, model::TextureRef& picture, std::string& error)
{
    if (std::string unchanged; store::checkTextureFile(library.root, picture, unchanged)) return true;
    const std::string found = resolveContentPath(picture.file);
    if (found.empty()) {
        error = trArgs("нет файла картинки «%1» — уберите лицо или добавьте фото заново", picture.file);
        return false;
    }
    model::TextureRef copy;
    if (!store::importTileImageFile(library.root, found, copy, error)) return false;
    picture.file = copy.file;
    picture.sha256 = copy.sha256;
    picture.px = copy.px;
    return true;
}

bool Session::saveSalonPattern(const layout::Pattern& pattern, std::string& error)
{
    // A file that the next start could not read back is not written at all.
    const std::string text = layout::customPatternText(pattern);
    layout::Pattern readBack;
    if (!layout::parseCustomPattern(text, readBack, &error)) return false;
    const std::filesystem::path folder = utf8Path(libraryDir) / "patterns";
    const std::string file = utf8FromPath(folder / utf8Path(patternFileStem(pattern.id) + ".json"));
    std::string failure;
    if (keepsRefusedFile(file, failure)) {
        error = trArgs("Не удалось сохранить схему: %1", failure);
        return false;
    }
    // The library takes the pattern only once its file is written, so that a failed write leaves
    // no pattern a restart would lose; one the library would refuse is not written.
    if (layout::findPattern(pattern.id)) {
        if (!layout::installPattern(pattern, &error)) return false;
    } else if (std::string problem = layout::checkPattern(pattern); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!writeUserFile(file, text, failure)) {
        error = trArgs("Не удалось сохранить схему: %1", causeNamingFile(file, failure));
        return false;
    }
    startRefusals.erase(file);
    return layout::installPattern(pattern, &error);
}

}  // namespace qor::desktop
