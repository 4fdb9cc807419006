// How a project becomes the session's open project and how it stops being one: new, from a room
// template, from a file, and closing. Every way ends in setProject, which resets all that belonged
// to the previous project.
#include <algorithm>

#include "base/expression.h"
#include "base/ids.h"
#include "base/translation.h"
#include "desktop/session/opened_project.h"
#include "desktop/session/session.h"
#include "desktop/session/session_recovery.h"
#include "room/room_templates.h"
#include "store/offer_shots.h"
#include "store/project_file.h"
#include "store/schema.h"

namespace qor::desktop {
namespace {

/// The longest room size a template accepts, mm.
constexpr double kLongestTemplateSize = 100000.0;

/// Reads the typed sizes of the template's parameters over its defaults; false with the error and
/// the offending key when one does not evaluate or lies outside the accepted range.
bool templateSizes(const model::RoomTemplate& room, const std::map<std::string, std::string>& sizes,
                   std::map<std::string, double>& values, std::string& error, std::string* badParameter)
{
    for (const model::TemplateParam& param : room.params) {
        const auto given = sizes.find(param.key);
        if (given == sizes.end()) continue;
        const std::string& text = given->second;
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        const ExprResult length = evalLength(text, LengthUnit::mm);
        if (!length.ok) {
            error = param.label + ": " + length.error;
        } else if (!(length.value > 0.0 && length.value <= kLongestTemplateSize)) {
            error = trArgs("%1: длина вне диапазона 1…100 000 мм", param.label);
        } else {
            values[param.key] = length.value;
            continue;
        }
        if (badParameter) *badParameter = param.key;
        return false;
    }
    return true;
}

}  // namespace

model::Catalog ownArticles(const model::Catalog& loaded, const model::Catalog& stored)
{
    model::Catalog own;
    for (const auto& [id, sku] : stored.skus)
        if (!loaded.skus.contains(id)) own.skus[id] = sku;
    for (const auto& [id, material] : stored.materials)
        if (!loaded.materials.contains(id)) own.materials[id] = material;
    return own;
}

model::Catalog catalogWithOwn(const model::Catalog& loaded, const model::Catalog& own)
{
    model::Catalog catalog = loaded;
    for (const auto& [id, sku] : own.skus) catalog.skus[id] = sku;
    for (const auto& [id, material] : own.materials) catalog.materials[id] = material;
    return catalog;
}

void settleOpenedHeights(model::Project& project)
{
    const double planHeight = project.floorPlan.height;
    project.floorPlan.normalizeWallHeights();
    project.applyPlanHeight(planHeight);
}

void Session::setProject(model::Project given, const model::Catalog* stored, std::string path)
{
    noteSaveResult();
    {
        // A project in hand: the warm-up of the files the start page listed ends with the one it
        // lays now.
        const std::lock_guard lock(warmQueue->mutex);
        warmQueue->paths.clear();
    }
    project = std::move(given);
    if (project.id.empty()) project.id = model::newId();
    settleOpenedHeights(project);

    model::Catalog own;
    if (stored) own = ownArticles(baseCatalog, *stored);
    catalog = catalogWithOwn(baseCatalog, own);
    projectCatalog = {};
    projectCatalog.skus = std::move(own.skus);
    projectMaterials = std::move(own.materials);
    ++catalogVersion;
    offerShots.clear();
    ++offerShotsVersion;

    history = std::make_unique<cmd::History>(kUndoSteps);
    history->onChange = [this](const model::Project&, const std::string& label) { autosave(label); };
    projectOpen = true;
    filePath = std::move(path);
    readOnlyFile.clear();
    dirty = false;
    // The time of a save of an earlier project says nothing about this one.
    savedTime.clear();
    catalogSnapshot();
    ++documentVersion;
    surfaceCache.clear();
    resetEstimate();
    resetSheets();
    createRecoveryFile();
    seatTrackModules();
}

void Session::newProject(const std::string& name, double planHeight)
{
    model::Project fresh;
    fresh.id = model::newId();
    fresh.name = name.empty() ? tr("Новый проект") : name;
    fresh.floorPlan.height = planHeight;
    setProject(std::move(fresh), nullptr, {});
}

bool Session::newProjectFromTemplate(const std::string& templateId, const std::map<std::string, std::string>& sizes,
                                     const std::string& projectName, std::string& error, std::string* badParameter)
{
    const std::vector<model::RoomTemplate>& templates = model::roomTemplates();
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [&](const model::RoomTemplate& t) { return t.id == templateId; });
    if (found == templates.end()) {
        error = trArgs("Нет шаблона «%1»", templateId);
        return false;
    }
    std::map<std::string, double> values;
    if (!templateSizes(*found, sizes, values, error, badParameter)) return false;
    std::string problem;
    model::Room room = model::applyTemplate(templateId, values, problem);
    if (!problem.empty()) {
        error = problem;
        if (badParameter) badParameter->clear();
        return false;
    }
    room.id = model::newId();
    room.name = found->title;

    model::Project fresh;
    fresh.id = model::newId();
    fresh.name = projectName.empty() ? trArgs("Новый проект — %1", found->title) : projectName;
    fresh.rooms.push_back(std::move(room));
    setProject(std::move(fresh), nullptr, {});
    return true;
}

bool Session::openFile(const std::string& path, std::vector<std::string>& notices, std::string& error)
{
    noteSaveResult();
    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(path, report);
    if (!report.error.empty()) {
        error = report.error;
        return false;
    }
    if (!file) {
        error = tr("файл не открылся");
        return false;
    }
    model::Project loaded;
    model::Catalog stored;
    if (!file->load(loaded, stored, error)) return false;

    notices = report.notices;
    if (report.logCount > 0)
        notices.push_back(
            tr("В файле есть изменения после последнего сохранения (сбой) — открыта сохранённая версия"));
    // Only a newer file is from a newer program; a write-protected one has said so in its own notice.
    if (report.readOnly && report.schemaVersion > store::kSchemaVersion)
        notices.push_back(tr("Файл из более новой версии программы — изменения сохраняйте в новый файл"));
    file.reset();
    exportProjectTextures(path, notices);
    std::string shotError;
    std::vector<store::OfferShotRow> shots = store::readOfferShots(path, shotError);
    if (!shotError.empty()) notices.push_back(shotError);
    // A read-only file is no file to save into: the project must be saved under a new name.
    setProject(std::move(loaded), &stored, report.readOnly ? std::string() : path);
    if (report.readOnly) readOnlyFile = path;
    for (store::OfferShotRow& shot : shots)
        offerShots.push_back({std::move(shot.caption), {}, shot.width, shot.height, std::move(shot.png)});
    if (!offerShots.empty()) ++offerShotsVersion;
    return true;
}

void Session::closeProject()
{
    noteSaveResult();
    if (!projectOpen) return;
    endRecoveryDraft(*this);
    projectOpen = false;
    project = model::Project{};
    history = std::make_unique<cmd::History>(kUndoSteps);
    filePath.clear();
    readOnlyFile.clear();
    dirty = false;
    ++documentVersion;
    surfaceCache.clear();
    resetEstimate();
    resetSheets();
}

void Session::closeDiscarding()
{
    // A save finishing now may mark the project changed again; it must not keep the draft alive.
    noteSaveResult();
    dirty = false;
    closeProject();
}

}  // namespace qor::desktop
