// The material rows of a face and of a block: a block face or niche shelf picks its own material or
// a tile instead, any other face gets the material section of paints and plasters; and the block's
// quarter turns and the copy placed beside it.
#include <algorithm>
#include <charconv>

#include <QHBoxLayout>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "cmd/api/script.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/face_materials.h"
#include "surface/surface.h"
#include "ui/catalog/material_picker.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The material of the face with the key, resolved with the catalogue's material library.
std::optional<model::FaceMaterial> materialOf(const model::Room& room, const std::string& key,
                                              const model::Catalog& catalog)
{
    model::Surface face;  // the lookup reads the key alone
    face.key = key;
    // The faceless lookup works because the key is already set; passing the catalogue lets its
    // materials take part.
    return model::faceMaterial(room, face, &catalog);
}

// A niche qualifies by its shelves alone: a key like "niche:1:shelf:0" passes, while another face
// of the same niche goes to the general material rows. Every key that starts with "solid:" passes.
bool ownMaterialFace(const std::string& key)
{
    return key.starts_with("solid:") || (key.starts_with("niche:") && key.find(":shelf:") != std::string::npos);
}

/// A solid's material id as the section shows it: "none" is the tiled block.
std::string namedMaterial(const std::string& id) { return id == "none" ? std::string() : id; }

}  // namespace

// Returns whether the face has a material, whichever of the two branches builds the rows, so the
// caller can tell such a face from one without.
bool Inspector::faceMaterialSection(const model::Room& room, const std::string& key, bool standalone)
{
    if (!ownMaterialFace(key)) return surfaceMaterialRows(room, key, standalone);
    const std::optional<model::FaceMaterial> found = materialOf(room, key, workspace->session.catalog);
    beginSection(trq("Материал грани"));
    auto* picker = new MaterialPicker(workspace, found ? QString::fromStdString(found->material) : QString(),
                                      trq("Плитка"), {}, nullptr);
    const desktop::Selection face = makeSurfaceSelection(room.id, key);
    // An empty id is the picker's tile entry and leads to the tile picker; another id is applied
    // at once. The room id and key are copied, as the handler outlives the references.
    connect(picker, &MaterialPicker::picked, this, [this, picker, face, room = room.id, key](const QString& id) {
        if (!id.isEmpty()) {
            run({"surface.setMaterial", {{"room", room}, {"surface", key}, {"material", id.toStdString()}}}, nullptr,
                trq("Материал грани"));
            return;
        }
        openTilePicker(picker, [this, face, room, key](const std::string& sku) {
            // The material is first set to "none" and then the tile is set. Both calls share one
            // script and title, so the swap is submitted as a single action, and nothing is sent
            // until a tile is chosen.
            cmd::api::Script script;
            script.title = trq("Плитка вместо материала").toStdString();
            script.calls.push_back({"surface.setMaterial", {{"room", room}, {"surface", key}, {"material", "none"}}});
            script.calls.push_back(desktop::surfaceCall(face, "surface.setTile", {{"sku", sku}}));
            runCalls(script, nullptr);
        });
    });
    addRow(picker);
    // The material may be inherited from the whole block. The hint tells the user that a pick here
    // affects this face alone.
    if (found && found->fromSolid)
        hintLine(trq("Материал блока целиком. Выберите другой — он будет только у этой грани."), "hint");
    return found.has_value();
}

bool Inspector::surfaceMaterialRows(const model::Room& room, const std::string& key, bool standalone)
{
    const std::optional<model::FaceMaterial> found = materialOf(room, key, workspace->session.catalog);
    // The target names the command and the key of its object, so the shared material section can
    // serve faces here and blocks below. A face without a material passes empty strings for
    // material and colour.
    MaterialTarget target{"surface.setMaterial", "surface", room.id, key,
                          found ? found->material : std::string(), found ? found->color : std::string(),
                          trq("Материал грани"), trq("Плитка вместо материала"), trq("Цвет краски"), trq("Материал"),
                          trq("Плитка"), {"paint", "concrete", "stone", "wood"}, {}};
    materialSection(target);
    if (found) hintLine(trq("Площадь материала — в смете отдельной строкой (краска — по цвету)"), "hint");
    if (standalone && key.starts_with("wall:")) {
        // A key whose index does not read names no wall: the row is left out.
        int wall = -1;
        // Skips the five characters of "wall:". from_chars reads the digits that follow and stops
        // at the first other character.
        const char* first = key.data() + 5;
        const auto [end, error] = std::from_chars(first, key.data() + key.size(), wall);
        // The index must also exist in the contour: with four walls "wall:3" gets its row, while
        // "wall:4", a negative index and a number too large for int do not.
        if (error == std::errc() && end != first && wall >= 0 && wall < int(room.contour.size()))
            addRow(wallMaterialRow(room, wall));
    }
    return found.has_value();
}

void Inspector::blockMaterialRows(const model::Room& room, const model::Solid& solid)
{
    const std::string material = namedMaterial(solid.finishMaterial);
    // A tiled block passes an empty material, and its stored colour is withheld too, so a colour
    // left in the solid does not show up beside a tile.
    materialSection({"solid.setMaterial", "solid", room.id, solid.id, material, material.empty() ? std::string() : solid.finishColor,
                     trq("Материал блока"), trq("Плитка вместо материала"), trq("Цвет блока"), trq("Материал"),
                     trq("Плитка"), {}, {}});
}

void Inspector::blockTransformSection(const model::Room& room, const model::Solid& solid)
{
    beginSection(trq("Повернуть и копировать"));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Captures by reference, which holds because the helper is used just while this function runs;
    // the click handlers below copy what they need.
    auto button = [&](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text);
        b->setToolTip(tip);
        layout->addWidget(b);
        return b;
    };
    QPushButton* left = button(QStringLiteral("↺ 90°"), trq("Повернуть против часовой стрелки"));
    QPushButton* right = button(QStringLiteral("↻ 90°"), trq("Повернуть по часовой стрелке"));
    QPushButton* copy = button(trq("Копия"), trq("Копия рядом: отделка и материал те же"));
    // Positive angles turn counter-clockwise, so the left button sends 90 and the right one -90.
    for (const auto& turn : {std::pair{left, 90.0}, std::pair{right, -90.0}})
        connect(turn.first, &QPushButton::clicked, this, [this, room = room.id, id = solid.id, angle = turn.second] {
            run({"solid.transform", {{"room", room}, {"solid", id}, {"rotate", angle}}}, nullptr, trq("Повернуть блок"));
        });
    connect(copy, &QPushButton::clicked, this,
            [this, room = room.id, id = solid.id, step = detail::copyStep(solid.footprint)] {
                // Tries the offsets in order and stops at the first place the command accepts. A
                // refused attempt just moves on to the next offset, so at most one copy is made
                // per click.
                for (const auto& [dx, dy] : detail::copyOffsets(step)) {
                    cmd::api::Script script;
                    script.title = trq("Копия блока").toStdString();
                    script.calls.push_back(
                        {"solid.transform", {{"room", room}, {"solid", id}, {"dx", dx}, {"dy", dy}, {"copy", true}}});
                    const cmd::api::ScriptResult result = workspace->execute(script, false);
                    if (!result.ok) continue;
                    // A result without calls becomes a null value, which fails the is_object test
                    // below. The copy then still counts as made, but the selection stays where it
                    // was.
                    const nlohmann::json& made = result.calls.empty() ? nlohmann::json() : result.calls.front().result;
                    if (made.is_object() && made.contains("copyId") && made["copyId"].is_string())
                        workspace->select({7, room, {}, made["copyId"].get<std::string>(), -1});
                    return;
                }
                // Reached when no offset was accepted, since a successful copy returns from inside
                // the loop.
                Q_EMIT workspace->message(trq("Рядом нет места для копии — сначала освободите место"), 1);
            });
    addRow(row);
    hintLine(trq("Двигайте блок мышью на плане; края тянутся за квадратики."), "hint");
}

}  // namespace qor::ui
