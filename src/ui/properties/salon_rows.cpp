// The showroom rows of a face: what covers the face outside its regions (tile, paint or nothing)
// with the area that then leaves the tile estimate, then the decor, panel, wall item and
// replace-everywhere groups in their fixed order.
#include <charconv>

#include <QHBoxLayout>
#include <QLabel>
#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/resolve_surface.h"
#include "ui/kit/form_widgets.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

void Inspector::salonSection(const model::Room& room, const std::string& key, const model::SurfaceFinish* finish,
                             const model::ResolvedSurface* resolved)
{
    // Every group works on this face, never on whatever the workspace has selected when it fires.
    const desktop::Selection face = makeSurfaceSelection(room.id, key);
    const bool wall = key.size() >= 5 && key.starts_with("wall:");
    int wallIndex = -1;
    if (wall) std::from_chars(key.data() + 5, key.data() + key.size(), wallIndex);
    if (finish) salonBaseSection(face, *finish, resolved);
    salonDecorButtons(room, face, wall, wallIndex);
    salonPanelsAndDecors(room, face, finish, wall, wallIndex);
    if (wall) salonWallItems(room, wallIndex);
    if (finish && !finish->skuSlots.empty()) salonEverywhere(room, finish, wall, wallIndex);
}

void Inspector::salonBaseSection(const desktop::Selection& face, const model::SurfaceFinish& finish,
                                 const model::ResolvedSurface* resolved)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* caption = new QLabel(trq("Остальная грань"));
    caption->setProperty("role", "muted");
    layout->addWidget(caption, 0);
    auto* choice = new Segmented;
    choice->addSegment(QStringLiteral("tile"), trq("Плитка"), trq("Основная раскладка по всей грани"));
    choice->addSegment(QStringLiteral("paint"), trq("Покраска"),
                       trq("Плитка только в областях (фартук, пояс), остальное — покраска"));
    choice->addSegment(QStringLiteral("none"), trq("Без отделки"), trq("Плитка только в областях, остальное не отделывается"));
    choice->setCurrent(QString::fromLatin1(model::finishBaseName(finish.base)));
    layout->addWidget(choice, 1);
    connect(choice, &Segmented::changed, this, [this, face](const QString& id) {
        run(desktop::surfaceCall(face, "surface.setBase", {{"base", id.toStdString()}}), nullptr, QString());
    });
    beginSection(trq("Основа"));
    addRow(row);
    if (finish.base == model::FinishBase::Tile || !resolved) return;
    hintLine(detail::baseAreaHint(finish.base, geom::area(resolved->layout.mainArea)), "hint");
}

}  // namespace qor::ui
