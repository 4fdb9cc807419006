// The page of one face: its header with the area, the "Отделка" section (the empty state or the
// tile button), the tile cards of every pattern slot, the layout, the variants, the cut summary and
// the removal of the finish.
#include <QPushButton>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/present/form_labels.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "surface/face_list.h"
#include "surface/finish_base.h"
#include "surface/resolve_surface.h"
#include "ui/kit/icons.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Smallest excess of the floor face over the room contour that counts as a threshold, in mm². It
// equals 0.005 m², half of the last digit in areas shown with two decimals.
constexpr double kThresholdMm2 = 5000.0;

QString areaM2(double mm2) { return trq1("%1 м²", numberText(mm2 / 1e6, 2)); }

template <class T>
const T* lastWithKey(const std::vector<T>& items, const std::string& key, std::string T::*field)
{
    // The search does not stop at the first match, so with duplicate keys the last one wins. The
    // result points into the given vector and is valid only while that vector lives unchanged;
    // null means the key was not found.
    const T* found = nullptr;
    for (const T& item : items)
        if (item.*field == key) found = &item;
    return found;
}

const model::ResolvedSurface* lastResolved(const std::vector<model::ResolvedSurface>& faces, const std::string& key)
{
    const model::ResolvedSurface* found = nullptr;
    for (const model::ResolvedSurface& face : faces)
        if (face.surface.key == key) found = &face;
    return found;
}

int slotCount(const model::SurfaceFinish& finish)
{
    // An unknown pattern counts as one slot, and so does a pattern that reports none, so the
    // caller can rely on showing at least one tile card.
    const layout::Pattern* pattern = layout::findPattern(finish.params.patternId);
    return pattern ? std::max(1, int(pattern->slotCount)) : 1;
}

}  // namespace

// Works as a chain of early exits, from the most special face to the ordinary tiled one. A helper
// that returns true has completed the page, and the rest is skipped. The standAlone flag is false
// when another page has already written the header.
void Inspector::pageSurface(const model::Room& room, const std::string& key, bool standAlone)
{
    desktop::Session& session = workspace->session;
    const model::ResolvedSurface* resolved = lastResolved(session.surfaces(room), key);
    const std::vector<model::Surface> faces = model::surfacesOf(room);
    const model::Surface* face = lastWithKey(faces, key, &model::Surface::key);
    const QString roomName = QString::fromStdString(room.name);
    // A key can outlive its face, for instance when a selection remains after the geometry has
    // changed. The page then only says so, and the code below may rely on face being set.
    if (!face) return header(roomName, trq("Грань не найдена"), QString());
    if (pageZone(room, key)) return;

    const desktop::Selection pick = makeSurfaceSelection(room.id, key);
    // The rfind call with position 0 is a prefix test. The floor and the wall faces get a label
    // worked out from the key and the room, while other faces use their stored name.
    const bool named = key == model::floorKey() || key.rfind("wall:", 0) == 0;
    const QString label = QString::fromStdString(named ? desktop::surfaceKeyLabel(key, &room) : face->name);
    if (standAlone) {
        const double faceArea = geom::area(geom::Shape{face->outline, face->holes});
        const double contour = geom::absArea(room.contour);
        // The floor face can be larger than the room, for example by the strip in a doorway. With
        // a contour of 4,000,000 mm² and a face of 4,120,000 the header shows 4.00 m² and adds
        // 4.12 with the threshold. A face of 4,004,000 exceeds the contour by less than the limit,
        // so its own area is shown with no note.
        const bool threshold = key == model::floorKey() && faceArea > contour + kThresholdMm2;
        header(roomName, label + QStringLiteral(" · ") + areaM2(threshold ? contour : faceArea),
               threshold ? trq1("С порогом %1", areaM2(faceArea)) : QString());
    }
    const auto ownIt = room.finishes.find(key);
    // Null means that the face has no finish of its own, which is different from having one
    // without tiles. The pointer leads into the room's map, so the handlers below copy the
    // selection instead of keeping it.
    const model::SurfaceFinish* own = ownIt == room.finishes.end() ? nullptr : &ownIt->second;
    if (standAlone) solidSection(room, key);
    // When this section takes over the face, the tile sections are left out, but regions already
    // drawn on it stay reachable.
    if (faceMaterialSection(room, key, standAlone)) {
        if (own && !own->regions.empty()) zonesSection(room, key, *own, *face);
        return;
    }
    if (surfaceFinishHeader(room, key, own, resolved, pick)) return;
    // A base other than tile with no tiles in its slots means that tiles lie only inside regions,
    // so the cards and the layout would have nothing to describe.
    if (own && own->base != model::FinishBase::Tile && own->skuSlots.empty())
        return surfaceRegionsOnly(room, key, *own, *face, own, resolved, pick);

    // Reading resolved here is allowed because surfaceFinishHeader returned false. Without an own
    // finish it does so only when resolved is set and inherited, and the finish shown is then the
    // inherited one.
    const model::SurfaceFinish& shown = own ? *own : resolved->finish;
    const int slots = slotCount(shown);
    // There is one card per slot of the pattern, not per chosen tile, so slots still without a
    // tile get a card as well.
    for (int slot = 0; slot < slots; ++slot) surfaceTileCard(pick, shown, slot);
    if (!shown.skuSlots.empty())
        if (const model::Sku* sku = model::findSku(session.catalog, shown.skuSlots.front())) {
            QStringList detail{QString::fromStdString(desktop::tileSizeText(*sku))};
            if (!sku->finish.empty()) detail << QString::fromStdString(desktop::finishTitle(sku->finish));
            // For a pattern with three slots the text says that two more tiles are in the scheme.
            if (slots >= 2) detail << trq1("ещё плиток в схеме: %1", QString::fromStdString(integerText(slots - 1)));
            subject = {tileSwatch(&session, *sku, 32, devicePixelRatioF(), true), QString::fromStdString(sku->name),
                       detail.join(QStringLiteral(" · "))};
        }
    // An inherited finish ends here. The sections below edit or remove the face's own finish, and
    // there is none.
    if (!own) return;
    surfaceLayoutSection(*own, resolved, pick);
    startSection(room, key, *own);
    // The 3D view offers only the regions that already exist, while the flat view also has the
    // variants and the header of the regions section.
    if (view3d) {
        if (!own->regions.empty()) zonesSection(room, key, *own, *face);
    } else {
        surfaceVariantsRow(*own, pick);
        regionsHeader(room, key, *own, *face, true);
        salonSection(room, key, own, resolved);
    }
    // A finish can be present without a resolved layout, and then there are no cuts to sum up.
    if (resolved) surfaceCutSummary(*resolved);
    deleteButton(trq("Снять отделку с грани"), [this, pick] {
        run(desktop::surfaceCall(pick, "surface.clearFinish", nlohmann::json::object()), nullptr, QString());
    });
}

// Writes the finish section and tells the caller whether the page is complete. It returns true for
// a face with neither its own nor an inherited finish, where only ways to start one make sense,
// and false when the tile sections should follow.
bool Inspector::surfaceFinishHeader(const model::Room& room, const std::string& key, const model::SurfaceFinish* finish,
                                    const model::ResolvedSurface* resolved, const desktop::Selection& pick)
{
    const bool continues = !finish && resolved && resolved->inherited;
    auto* tile = new QPushButton;
    tile->setObjectName(QStringLiteral("replaceTile"));
    // One button serves both states; only its text and look differ below. The selection is copied
    // twice, into the click handler and into the picker's callback, because the callback runs once
    // a tile has been chosen and needs the face at that time.
    connect(tile, &QPushButton::clicked, this, [this, tile, pick] {
        openTilePicker(tile, [this, pick](const std::string& sku) {
            run(desktop::surfaceCall(pick, "surface.setTile", {{"sku", sku}}), nullptr, QString());
        });
    });
    if (!finish && !continues) {
        beginSection(trq("Отделка"));
        hintLine(trq("На грани нет плитки. Выберите плитку или перетащите её из каталога на план."), "muted");
        tile->setText(trq("Выбрать плитку"));
        tile->setProperty("variant", "primary");
        addRow(tile);
        auto* region = new QPushButton(trq("Плитка только в области"));
        region->setProperty("variant", "ghost");
        setIcon(region, QStringLiteral("grid-pattern"));
        region->setToolTip(trq("Обведите прямоугольник на стене или полу — плитка ляжет только в нём (A)"));
        connect(region, &QPushButton::clicked, this, [this] {
            // The mode is stored before the signal goes out, so a directly connected slot that
            // starts the tool already finds the rectangle mode in the settings.
            workspace->toolSettings.regionMode = QStringLiteral("rect");
            Q_EMIT startTool(8);
        });
        addRow(region);
        auto* own = new QPushButton(trq("Собрать свою раскладку"));
        own->setProperty("variant", "ghost");
        setIcon(own, QStringLiteral("grid-pattern"));
        own->setToolTip(trq("Своя раскладка: собрать фрагмент из нескольких плиток вручную (Ctrl+Shift+L)"));
        connect(own, &QPushButton::clicked, this, [this] { Q_EMIT openPatternEditor(std::string()); });
        addRow(own);
        salonSection(room, key, nullptr, resolved);
        return true;
    }
    // An inherited tile is offered for choosing, not replacing: setting a tile gives this face a
    // finish of its own and leaves the parent face as it is.
    tile->setText(finish ? trq("Заменить") : trq("Выбрать"));
    tile->setProperty("variant", "ghost");
    tile->setCursor(Qt::PointingHandCursor);
    tile->setToolTip(trq("Выбрать плитку для грани (T)"));
    beginSection(trq("Отделка"), tile);
    if (continues)
        hintLine(trq("Непрерывный шов: раскладка продолжается с родительской грани. Чтобы задать свою — выберите плитку."),
                 "muted");
    return false;
}

void Inspector::surfaceRegionsOnly(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                                   const model::Surface& face, const model::SurfaceFinish*, const model::ResolvedSurface* resolved,
                                   const desktop::Selection& pick)
{
    // The title is put in lower case because it lands in the middle of the hint's sentence.
    const QString base = QString::fromStdString(model::finishBaseTitle(finish.base)).toLower();
    hintLine(trq1("Плитка только в областях, остальная грань — %1. Область тянется за ручки на развёртке, размеры — "
                  "двойным щелчком по числу.",
                  base),
             "muted");
    // The same split between 3D and flat view as on the full page, but without the variants row,
    // since there is no tile layout on the base to vary.
    if (view3d) zonesSection(room, key, finish, face);
    else {
        regionsHeader(room, key, finish, face, false);
        salonSection(room, key, &finish, resolved);
    }
    // pageSurface has already returned when this page is shown, so the removal button must be
    // added here too. It sends the same call, for the whole face and not for a single region.
    deleteButton(trq("Снять отделку с грани"), [this, pick] {
        run(desktop::surfaceCall(pick, "surface.clearFinish", nlohmann::json::object()), nullptr, QString());
    });
}

}  // namespace qor::ui
