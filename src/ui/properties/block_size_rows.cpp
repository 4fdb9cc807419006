// The size rows of a block: the width and depth of a rectangular footprint (or its size for any
// other shape), height and elevation, the "Размеры блока" section of a block's face, and the list of
// base materials that blocks and plan walls offer.
#include <utility>

#include <QPushButton>

#include "cmd/api/size_limits.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/session/session.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/enums.h"
#include "model/project.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Fills the size rows of a block and turns each committed field into a "solid.edit" call.
// solidSection resolves the page key to a block, then adds the footprint rows, the level rows and
// a button selecting the whole block. Footprint sides are converted into a new polygon before
// sending, while height and elevation go out as typed text. lastSolid returns the last block with
// the id, or null, as a pointer into the room's own list, so it must not be kept past a change to
// that list.
const model::Solid* lastSolid(const model::Room& room, const std::string& id)
{
    const model::Solid* found = nullptr;
    for (const model::Solid& solid : room.solids)
        if (solid.id == id) found = &solid;
    return found;
}

}  // namespace

// Pairs each material's name, the value of the choice, with its label. Materials are walked by
// number from 0 to 7, so one added beyond 7 is offered only after the bound is raised.
std::vector<Inspector::Choice> substrateOptions()
{
    std::vector<Inspector::Choice> options;
    for (int m = 0; m <= 7; ++m) {
        const auto material = static_cast<model::BaseMaterial>(m);
        options.emplace_back(QString::fromLatin1(model::substrateName(material)),
                             QString::fromStdString(model::substrateLabel(material)));
    }
    return options;
}

// Shows two editable sides when the footprint has them. For other shapes it shows only the extents
// of the bounding box, as text: an outline spanning x from 100 to 700 and y from 0 to 400 reads
// 600 × 400.
void Inspector::solidFootprintRows(const model::Room& room, const model::Solid& solid)
{
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    const desktop::FootprintSides sides = desktop::solidFootprintSides(room, footprint);
    if (!sides.valid) {
        const geom::Box box = geom::bounds(footprint);
        hintLine(trq2("След %1 × %2 мм", QString::fromStdString(desktop::groupedNumber(box.maxX - box.minX)),
                      QString::fromStdString(desktop::groupedNumber(box.maxY - box.minY))),
                 "hint");
        return;
    }
    const auto side = [&](const QString& label, double length, const char* name, bool depth) {
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), mmValue(length), QString::fromLatin1(name), {});
        // The handler runs after this method has returned, so it copies the ids and the footprint
        // instead of referring to `room` or `solid`. The footprint is the one these rows were
        // built from.
        connect(field, &ValueField::committed, this,
                [this, field, roomId = room.id, id = solid.id, footprint, depth](const QString& text) {
                    const std::optional<double> v = parseLength(text);
                    // The room is looked up again at commit time, as it may have changed or gone
                    // since the rows were built. Text that does not parse, or a missing room, ends
                    // the edit without a call.
                    const model::Room* now = std::as_const(workspace->session.project).findRoom(roomId);
                    if (!v || !now) return;
                    const std::optional<geom::Polygon> resized = desktop::resizeSolidFootprint(*now, footprint, depth, *v);
                    // A side that cannot be applied is answered with a message, and the block
                    // stays as it was because no command is sent.
                    if (!resized) {
                        Q_EMIT workspace->message(QString::fromStdString(cmd::api::blockSideRefusal()), 1);
                        return;
                    }
                    // The edit carries the whole resized outline rather than a width or depth, so
                    // both fields share this one call and differ only in the `depth` flag.
                    run(cmd::api::Call{"solid.edit", {{"room", roomId}, {"solid", id}, {"polygon", detail::tenthPoints(*resized)}}},
                        field, QString());
                });
        return field;
    };
    addRow(pairRow(side(trq("Ширина"), sides.width, "width", false), side(trq("Глубина"), sides.depth, "depth", true)));
}

// Both fields send their text unparsed under their own key, so committing the height leaves the
// elevation out of the call, and the other way round.
void Inspector::solidLevelRows(const model::Room& room, const model::Solid& solid)
{
    const auto level = [&](const QString& label, double value, const char* key) {
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
        connect(field, &ValueField::committed, this, [this, field, key, roomId = room.id, id = solid.id](const QString& text) {
            run(cmd::api::Call{"solid.edit", {{"room", roomId}, {"solid", id}, {key, text.toStdString()}}}, field, QString());
        });
        return field;
    };
    addRow(pairRow(level(trq("Высота"), solid.height, "height"), level(trq("Низ от пола"), solid.elevation, "elevation")));
}

void Inspector::solidSection(const model::Room& room, const std::string& key)
{
    const std::optional<std::string> id = detail::solidKeyId(key);
    // A key that names no block, or a block no longer in the room, adds no section at all.
    const model::Solid* solid = id ? lastSolid(room, *id) : nullptr;
    if (!solid) return;
    beginSection(trq("Размеры блока"));
    solidFootprintRows(room, *solid);
    solidLevelRows(room, *solid);
    auto* whole = new QPushButton(trq("Весь блок"));
    whole->setToolTip(trq("Вид, обшивка, поворот и копия блока"));
    // The ids are copied because `solid` points into the room's list and may not outlive an edit
    // made before the click.
    connect(whole, &QPushButton::clicked, this, [this, roomId = room.id, id = solid->id] {
        workspace->select(desktop::Selection{7, roomId, std::string(), id, -1});
    });
    addRow(whole);
}

}  // namespace qor::ui
