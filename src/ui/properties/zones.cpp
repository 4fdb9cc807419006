// The page of one zone of a face, a zone's angle and shift rows, and the zones list of a face.
#include <utility>

#include <QPushButton>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/present/form_labels.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"
#include "room/surface_kinds.h"

namespace qor::ui {
namespace {

// The result is borrowed: it points at an element of the list session.surfaces yields, so callers
// use it at once and don't store it. It is null when the room is gone or no resolved face carries
// the key, and every caller has to check for that.
const model::ResolvedSurface* resolvedOf(desktop::Session& session, const std::string& roomId, const std::string& key)
{
    const model::Room* room = std::as_const(session.project).findRoom(roomId);
    if (!room) return nullptr;
    const model::ResolvedSurface* found = nullptr;
    for (const model::ResolvedSurface& face : session.surfaces(*room))
        if (face.surface.key == key) found = &face;
    return found;
}

}  // namespace

// False means the page does not apply. All the checks run before header, so nothing has been added
// to the panel by then; true means the whole page was built.
bool Inspector::pageZone(const model::Room& room, const std::string& key)
{
    const desktop::Selection pick = workspace->selection;
    if (pick.kind != 2 || pick.itemId.empty() || pick.roomId != room.id || pick.surface != key) return false;
    const model::Region* zone = desktop::selectedRegion(room, pick);
    if (!zone) return false;
    // rfind with position 0 is a prefix test, so "wall:3" passes and "x-wall:3" does not. Other
    // faces get the general word as their label.
    const bool known = key == model::floorKey() || key.rfind("wall:", 0) == 0;
    const QString face = known ? QString::fromStdString(desktop::surfaceKeyLabel(key, &room)) : trq("Грань");
    // The polygon's area is divided by a million before it is labelled: a zone of 1200 by 1500
    // gives 1.8. absArea makes the winding of the polygon irrelevant.
    const QString area = QString::fromStdString(desktop::areaLabel(geom::absArea(zone->polygon) / 1e6));
    const std::string title = model::titledText(zone->name, qor::tr("Зона"), "Зона", "Зона «%1»");
    header(QString::fromStdString(room.name), QString::fromStdString(title),
           face + QStringLiteral(" · ") + area);
    const desktop::Selection facePick = makeSurfaceSelection(room.id, key);
    regionCard(facePick, *zone, patternChoices());
    zoneLayoutRows(pick, *zone);
    hintLine(trq("Зону тянут мышью за середину, размер — за углы и стороны. Плитку в зоне двигают Alt+протяжкой, "
                 "стрелками и кольцом у маркера, R — поворот на 90°. Delete — удалить зону."),
             "hint");
    auto* whole = new QPushButton(trq("Вся грань"));
    whole->setProperty("variant", "ghost");
    whole->setToolTip(trq("Выбрать грань целиком: основная раскладка и все зоны"));
    connect(whole, &QPushButton::clicked, this, [this, facePick] { workspace->select(facePick); });
    addRow(whole);
    // The zone's id is copied into the handler, because the zone reference belongs to this build
    // of the page and the click comes later. The selection moves to the face only when the removal
    // succeeded, as the zone it named no longer exists then.
    deleteButton(trq("Удалить зону"), [this, facePick, id = zone->id] {
        if (run(desktop::surfaceCall(facePick, "region.remove", {{"region", id}}), nullptr, QString()))
            workspace->select(facePick);
    });
    return true;
}

void Inspector::zoneLayoutRows(const desktop::Selection& zonePick, const model::Region& zone)
{
    if (!desktop::regionHasTile(zone)) {
        hintLine(trq("Зона пустая: бросьте в неё плитку из каталога или кистью."), "hint");
        return;
    }
    desktop::Session& session = workspace->session;
    const model::ResolvedSurface* resolved = resolvedOf(session, zonePick.roomId, zonePick.surface);
    if (!resolved) return;
    // The angle and shift shown come from the resolved layout where it has this zone, otherwise
    // from the parameters stored in the zone.
    const layout::LayoutParams params = desktop::regionLayoutOf(*resolved, zone.id).value_or(zone.params);
    addRow(rotateControls(params.angle, [this, zonePick](double angle) {
        run(desktop::regionAngleCall(zonePick, angle), nullptr, QString());
    }));
    shiftPad(params, [this, zonePick](double dx, double dy) {
        // The room and the face are looked up again: the pad outlives the build it was made in.
        const model::ResolvedSurface* face = resolvedOf(workspace->session, zonePick.roomId, zonePick.surface);
        // An empty call is returned when the room or the face has disappeared since the pad was
        // built.
        return face ? desktop::regionOriginCall(*face, zonePick, dx, dy) : cmd::api::Call{};
    });
}

void Inspector::zonesSection(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                             const model::Surface& face)
{
    // Outside the 3D view regionsHeader takes over the whole section; the cards below are built
    // for 3D only.
    if (!view3d) return regionsHeader(room, key, finish, face, true);
    if (finish.regions.empty()) return;
    beginSection(trq("Зоны"));
    const std::vector<Choice> patterns = patternChoices();
    const desktop::Selection facePick = makeSurfaceSelection(room.id, key);
    for (const model::Region& zone : finish.regions) {
        regionCard(facePick, zone, patterns);
        // Each zone gets its own pick, the face's with the zone's id added, so that the angle and
        // shift handlers address that zone and not the face or its neighbour.
        desktop::Selection zonePick = facePick;
        zonePick.itemId = zone.id;
        zoneLayoutRows(zonePick, zone);
    }
}

}  // namespace qor::ui
