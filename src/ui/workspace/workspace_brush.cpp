// The brush: putting a tile, a library material or a layout scheme on it, applying it to the face,
// zone or region under the cursor as one undo step, and the eyedropper that takes a face's finish.

#include <string>
#include <utility>

#include "desktop/interact/brush_calls.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// The scheme's name, or its id when no scheme has it.
QString schemeName(const std::string& id)
{
    const layout::Pattern* pattern = layout::findPattern(id);
    return utf8(pattern ? pattern->name : id);
}

// The SKU's name, or the id itself when the catalogue has no such SKU.
QString skuName(const model::Catalog& catalog, const std::string& id)
{
    const model::Sku* sku = model::findSku(catalog, id);
    return utf8(sku ? sku->name : id);
}

QString allWallsSuffix(bool allWalls) { return allWalls ? trq(" и все стены помещения") : QString(); }

}  // namespace

// Tells the three payload kinds apart by trial: the material prefix, then a scheme, and whatever
// is left counts as a SKU id. A material the library lacks is shown by its id, and a colour
// follows after a blank.
QString Workspace::payloadText(const std::string& payload) const
{
    desktop::MaterialPayload material;
    if (payload.starts_with("material:")) {
        desktop::parseMaterialPayload(payload, material);
        const model::LibraryMaterial* found = model::findMaterial(session.catalog, material.material);
        QString text = utf8(found ? found->name : material.material);
        if (!material.color.empty()) text += ' ' + utf8(material.color);
        return text;
    }
    std::string schemeId;
    if (desktop::parsePatternPayload(payload, schemeId)) return trq1("схема «%1»", schemeName(schemeId));
    return skuName(session.catalog, payload);
}

QString Workspace::brushText() const { return brush.empty() ? QString() : payloadText(brush); }

void Workspace::setBrush(const std::string& payload)
{
    if (payload.empty() || !session.projectOpen) return;
    // The same payload returns before anything is touched, so placing goes on and no signal is
    // sent.
    if (payload == brush) return;
    // Has to be read before the assignment below, after which the brush is never empty.
    const bool first = brush.empty();
    brush = payload;
    cancelPlacing();
    if (first) {
        // Set directly instead of through `setTool`, which returns silently when the select tool
        // is already active; here `toolChanged` goes out in either case, also telling listeners
        // that the pending pick handler was dropped.
        tool = 0;
        toolSettings.pickHandler = {};
        Q_EMIT toolChanged();
    }
    Q_EMIT brushChanged();
}

void Workspace::setBrushKeep(bool on)
{
    // Without a brush the flag stays false whatever was asked, so it cannot carry over to the next
    // brush. The signal is sent even if nothing changed.
    keepBrush = on && !brush.empty();
    Q_EMIT brushChanged();
}

void Workspace::startBrush(const std::string& schemeId)
{
    if (schemeId.empty()) return;
    setBrush(desktop::patternPayload(schemeId));
    // Set after `setBrush`, which leaves the flag alone and may return early when this scheme is
    // already on. Its own signal went out with the old flag, hence the second one below.
    keepBrush = !brush.empty();
    Q_EMIT brushChanged();
    Q_EMIT message(trq1("Кисть: %1 · щёлкните по стене, полу или области · Esc — выход", brushText()), 0);
}

// Ctrl is passed by the views with the other modifiers; no brush gesture uses it.
bool Workspace::pickMaterial(const BrushTarget& target, bool shift, bool, bool alt)
{
    if (brush.empty() || !session.projectOpen) return false;
    if (target.roomId.empty() || target.surfaceKey.empty()) {
        Q_EMIT message(trq("Наведите на поверхность и щёлкните · Esc — выход"), 1);
        // Nothing was painted, but the click counts as answered and the brush stays on for another
        // try.
        return true;
    }
    if (!alt) {
        // The payload is passed as a reference to the member `brush` itself, so the brush may be
        // cleared only after this call has returned. Shift becomes `allWalls`.
        const bool ok = applyBrush(target, brush, shift);
        // A brush for single use comes off only after success; after a refusal it stays on, so the
        // user can click elsewhere.
        if (ok && !keepBrush) clearBrush();
        return ok;
    }
    // The eyedropper.
    const model::Room* room = std::as_const(session.project).findRoom(target.roomId);
    // A room that no longer exists and a face without a finish both end as an empty payload and
    // get the same answer.
    const std::string payload = room ? desktop::eyedropperPick(*room, session.catalog, target) : std::string();
    if (payload.empty()) {
        Q_EMIT message(trq("Здесь нет плитки или материала — пипетке взять нечего"), 1);
        return true;
    }
    setBrush(payload);
    // A scheme taken by the eyedropper stays on for repeated use, as in `startBrush`; a tile or
    // material leaves the keep flag as it was.
    if (payload.starts_with("pattern:")) {
        keepBrush = true;
        Q_EMIT brushChanged();
    }
    Q_EMIT message(trq1("Взято: «%1»", brushText()), 0);
    return true;
}

bool Workspace::runBrushCalls(const desktop::BrushCalls& calls)
{
    // An empty call list is how a refusal arrives, with its reason in `message`; nothing is run
    // then, so no undo step appears.
    if (calls.calls.empty()) {
        Q_EMIT message(utf8(calls.message), 1);
        return false;
    }
    cmd::api::Script script;
    script.title = calls.label;
    // All calls go into one script, so a brush stroke over several faces is undone in one step.
    script.calls = calls.calls;
    return execute(script, true).ok;
}

void Workspace::selectPaintedFace(const BrushTarget& target)
{
    if (target.zone.empty()) select({2, target.roomId, target.surfaceKey, {}, -1});
}

bool Workspace::applyBrush(const BrushTarget& target, const std::string& payload, bool allWalls)
{
    std::string objectId;
    // The surface key can name an object instead of a face; the id taken from it here is what gets
    // selected after painting.
    const bool onObject = desktop::parseObjectPayload(target.surfaceKey, &objectId);
    desktop::MaterialPayload material;
    // Only a material can go on both objects and faces, so it is handled before objects are
    // refused. `allWalls` is not passed on: Shift makes no difference for a material.
    if (payload.starts_with("material:")) {
        desktop::parseMaterialPayload(payload, material);
        if (!runBrushCalls(desktop::applyMaterialBrush(session.project, target, material))) return false;
        Q_EMIT message(trq2("Окраска «%1» → %2", payloadText(payload), utf8(target.label)), 0);
        if (onObject)
            select({5, target.roomId, {}, objectId, -1});
        else
            selectPaintedFace(target);
        return true;
    }
    std::string schemeId;
    // Comes before the object check below because `applySchemeBrush` refuses objects with its own
    // wording. Past this line the payload is taken as a SKU id.
    if (desktop::parsePatternPayload(payload, schemeId)) return applySchemeBrush(target, schemeId, allWalls);
    if (onObject) {
        Q_EMIT message(trq("Плитка кладётся на грани; изделие красится кистью материала (раздел «Материал» в свойствах)"), 1);
        return false;
    }
    if (!runBrushCalls(desktop::applyTileBrush(session.project, session.catalog, target, payload, allWalls)))
        return false;
    // Posted after the script has run, so it follows any warnings that `execute` posted.
    Q_EMIT message(trq3("Плитка «%1» → %2%3", skuName(session.catalog, payload), utf8(target.label),
                        allWallsSuffix(allWalls)),
                   0);
    selectPaintedFace(target);
    return true;
}

bool Workspace::applySchemeBrush(const BrushTarget& target, const std::string& schemeId, bool allWalls)
{
    // Checked here as well because this method is public and can be called without passing through
    // `applyBrush`.
    if (desktop::parseObjectPayload(target.surfaceKey)) {
        Q_EMIT message(trq("Схема кладётся на стены, пол и области"), 1);
        return false;
    }
    if (!runBrushCalls(desktop::applySchemeBrush(session.project, target, schemeId, allWalls))) return false;
    Q_EMIT message(trq3("Схема «%1» → %2%3", schemeName(schemeId), utf8(target.label), allWallsSuffix(allWalls)), 0);
    selectPaintedFace(target);
    return true;
}

}  // namespace qor::ui
