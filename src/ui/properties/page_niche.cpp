// The page of one niche: its place and size, name, LED strip, shelves and fitting, its faces with
// the wall elevation, and its removal; and the face rows it shares with the block page.
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "surface/bath_screen.h"
#include "surface/face_list.h"
#include "surface/niche_faces.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Gives null both for a niche that names no block and for one whose block is not in the room. The
// pointer leads into room.solids, so use it while building the page and do not keep it in a
// handler.
const model::Solid* hostBlock(const model::Room& room, const model::Niche& niche)
{
    if (niche.solid.empty()) return nullptr;
    for (const model::Solid& solid : room.solids)
        if (solid.id == niche.solid) return &solid;
    return nullptr;
}

/// The wall whose elevation shows the niche: its own, or for a niche in a block the highest wall
/// the carrying side faces along; -1 when none.
int elevationWall(const model::Room& room, const model::Niche& niche, bool inBlock)
{
    if (!inBlock) return niche.wall;
    // Counts down so that the highest index wins: if walls 0 and 2 both match, the result is 2.
    // With no match the niche's own wall value is returned.
    for (int i = int(room.contour.size()) - 1; i >= 0; --i)
        if (model::nicheOffsetOnWall(room, niche, i)) return i;
    return niche.wall;
}

}  // namespace

// Adds one clickable row per face whose key starts with the prefix, showing the face's name and
// its tile. A prefix that matches nothing adds no rows.
void Inspector::faceRows(const model::Room& room, const std::string& prefix)
{
    const model::Catalog& catalog = workspace->session.catalog;
    for (const model::Surface& face : model::surfacesOf(room)) {
        if (!face.key.starts_with(prefix)) continue;
        // The selection is made now and copied into the handler, because face belongs to a list
        // that lasts no longer than this loop.
        addRow(clickRow(QStringLiteral("square"), QString::fromStdString(face.name),
                        QString::fromStdString(desktop::faceTileName(room, face.key, catalog)),
                        [this, pick = makeSurfaceSelection(room.id, face.key)] { workspace->select(pick); }));
    }
}

void Inspector::pageNiche(const model::Room& room, const model::Niche& niche)
{
    const model::Solid* host = hostBlock(room, niche);
    // The heading names the block, or its kind if it has no name; without a block it gives the
    // wall number.
    const QString where = host ? trq1(" · в коробе «%1»", QString::fromStdString(host->name.empty()
                                                                                  ? model::solidKindTitle(host->kind)
                                                                                  : host->name))
                               : trq1(" · стена %1", QString::fromStdString(integerText(room.wallNumber(niche.wall))));
    header(QString::fromStdString(room.name) + where,
           QString::fromStdString(model::nicheTitle(niche)),
           trq3("%1 × %2 × %3 мм", groupedNumberText(niche.w), groupedNumberText(niche.h), groupedNumberText(niche.depth)));
    // Sends one property per call, as the text that was typed. The field goes along with it, and
    // the ids are copied because the handlers outlive this function.
    auto edit = [this, room = room.id, id = niche.id](const char* key, const QString& text, ValueField* field) {
        run({"niche.edit", {{"room", room}, {"niche", id}, {key, text.toStdString()}}}, field, QString());
    };
    auto* name = new ValueField(QString(), ValueField::Text, QString());
    name->setValue(QString::fromStdString(niche.name));
    name->editor()->setPlaceholderText(trq("Имя для чертежей: «Шампунь», «Над ванной»"));
    // Spaces around a name are cut before it is sent; the lengths below go out exactly as typed.
    connect(name, &ValueField::committed, this, [edit, name](const QString& text) { edit("name", text.trimmed(), name); });
    addRow(name);
    // Captures by reference and so may be called during the building only; the commit handler
    // inside it copies edit, field and key for later.
    auto length = [&](const QString& label, double value, const char* key) {
        ValueField* field = valueField(label, ValueField::Length, trq("мм"), mmValue(value), QString::fromLatin1(key), {});
        connect(field, &ValueField::committed, this, [edit, field, key](const QString& text) { edit(key, text, field); });
        return field;
    };
    beginSection(trq("Положение"));
    // The same x is measured from the block's edge or from the wall's left corner, so the label
    // has to follow the host.
    addRow(pairRow(length(host ? trq("От края короба") : trq("От левого угла"), niche.x, "x"),
                   length(trq("Низ от пола"), niche.y, "y")));
    beginSection(trq("Размер"));
    addRow(pairRow(length(trq("Ширина"), niche.w, "w"), length(trq("Высота"), niche.h, "h")));
    addRow(length(trq("Глубина"), niche.depth, "depth"));
    beginSection(trq("Подсветка"));
    nicheLedControls(room, niche);
    // The shelves section is left out for a niche in a block.
    if (!model::nicheOnSolid(room, niche)) nicheShelvesSection(room, niche);
    beginSection(trq("Грани"));
    // The closing colon matters: "niche:n1:" does not match the faces of a niche with the id n10,
    // as a bare "niche:n1" would.
    faceRows(room, "niche:" + niche.id + ":");
    // Wall 0 is a valid index, hence the test against zero; a negative result means there is no
    // elevation to open, and the button is left out.
    if (const int wall = elevationWall(room, niche, host != nullptr); wall >= 0) {
        rowLayout->addSpacing(8);
        auto* elevation = new QPushButton(trq("Развёртка"));
        elevation->setProperty("variant", "ghost");
        setIcon(elevation, QStringLiteral("wall"));
        connect(elevation, &QPushButton::clicked, this, [this, wall] { Q_EMIT openWall(wall); });
        addRow(elevation);
    }
    // The ids are copied so that the handler does not depend on the niche reference after the page
    // is built.
    deleteButton(trq("Удалить нишу"), [this, room = room.id, id = niche.id] {
        run({"niche.remove", {{"room", room}, {"niche", id}}}, nullptr, QString());
    });
}

}  // namespace qor::ui
