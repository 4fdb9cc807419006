// The page of a room as a whole: name, kind, height, walls and floor, its walls, openings, objects
// and shower zones as rows that select them, its checks, the door and shower zone added with worked
// out defaults, and the removal of the room.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "cmd/api/runner.h"
#include "desktop/interact/plan_drawing.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "room/clearance.h"
#include "room/object_kinds.h"
#include "surface/room_validation.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// A caption above a combo of (value, text) choices set to the current value.
QWidget* captionedCombo(const QString& caption, const char* role, const std::vector<Inspector::Choice>& choices,
                        const QString& current, QComboBox*& combo)
{
    // The new combo goes back to the caller through the reference parameter, so the caller can
    // connect its signal, while the returned block is what gets placed in a row. Adding the label
    // and the combo to the layout makes the block their parent, so they are destroyed together
    // with it.
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption);
    label->setProperty("role", role);
    combo = new QComboBox;
    // The text is only for display. The value travels as item data, and the handlers read it back
    // with itemData, so a caption can be reworded without touching the commands.
    for (const auto& [value, text] : choices) combo->addItem(text, value);
    // findData gives -1 for a value that is not among the choices, and the clamp turns that into
    // 0. An unknown current value therefore shows the first choice instead of a blank combo.
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    layout->addWidget(label);
    layout->addWidget(combo);
    return block;
}

// Builds the selection that a row passes to workspace->select. In this panel kind 3 goes with
// walls, 4 with openings, 5 with objects and 6 with shower zones. A wall is picked by its contour
// index with an empty id, the others by id with the index left at -1.
desktop::Selection itemPick(const std::string& roomId, std::uint32_t kind, const std::string& id, int index = -1)
{
    desktop::Selection pick;
    pick.kind = kind;
    pick.roomId = roomId;
    pick.itemId = id;
    pick.index = index;
    return pick;
}

}  // namespace

// Stacks the sections from top to bottom in the order of the calls, since each one appends its
// rows to the panel. Nothing here changes the room: edits happen later, in the handlers, as
// commands built from the room id.
void Inspector::pageRoom(const model::Room& room)
{
    // The contour is in millimetres, so dividing by 1e6 turns its area into square metres: 2000 by
    // 3000 mm is 6,000,000 mm², or 6 m². The absolute area makes the direction in which the
    // outline is drawn irrelevant.
    header(trq("Помещение"), QString::fromStdString(room.name),
           trq2("%1 · высота %2 мм", QString::fromStdString(desktop::areaLabel(geom::absArea(room.contour) / 1e6)),
                groupedNumberText(room.height)));
    roomPropertiesSection(room);
    roomWallsSection(room);
    roomOpeningsSection(room);
    roomObjectsSection(room);
    // Three sources feed one list, in the order they are shown: the room checks, then the
    // warnings, then the clearances, which also need the catalog.
    std::vector<std::string> checks = model::checkRoom(room);
    for (std::string& message : model::checkRoomWarnings(room)) checks.push_back(std::move(message));
    for (const model::ObjectIssue& issue : model::checkClearances(room, workspace->session.catalog))
        checks.push_back(issue.text);
    // A room with no messages gets no checks section at all, rather than an empty heading.
    if (!checks.empty()) {
        beginSection(trq("Проверки"));
        warningBanners(checks);
    }
    // The handler keeps its own copy of the id because it runs long after this call has returned,
    // when the room reference may no longer be usable.
    deleteButton(trq("Удалить помещение"), [this, id = room.id] {
        run(cmd::api::Call{"room.remove", {{"room", id}}}, nullptr, QString());
    });
}

// Each control sends one "room.edit" call holding the room id and just the property it changes, so
// editing the name cannot overwrite the height or the type.
void Inspector::roomPropertiesSection(const model::Room& room)
{
    beginSection(trq("Свойства"));
    const std::string id = room.id;
    ValueField* name = valueField(trq("Название"), ValueField::Text, QString(), QString::fromStdString(room.name),
                                  QStringLiteral("name"), {});
    // The field is passed to run along with the call, which ties the outcome to the place where
    // the text was typed. The combo handlers have no such field and pass nullptr.
    connect(name, &ValueField::committed, this, [this, id, name](const QString& text) {
        run(cmd::api::Call{"room.edit", {{"room", id}, {"name", text.toStdString()}}}, name, QString());
    });
    addRow(name);
    QComboBox* kind = nullptr;
    QWidget* kindBlock = captionedCombo(trq("Тип"), "hint",
                                        {{"wc", trq("Санузел")}, {"bath", trq("Ванная")}, {"kitchen", trq("Кухня")},
                                         {"hall", trq("Коридор")}, {"room", trq("Комната")}},
                                        QString::fromLatin1(model::roomKindName(room.type)), kind);
    // QComboBox emits activated only when the user picks an entry, not when setCurrentIndex is
    // called. Filling the combo while the page is built therefore sends no command.
    connect(kind, &QComboBox::activated, this, [this, id, kind](int i) {
        run(cmd::api::Call{"room.edit", {{"room", id}, {"type", kind->itemData(i).toString().toStdString()}}}, nullptr,
            QString());
    });
    ValueField* height = valueField(trq("Высота"), ValueField::Length, trq("мм"), mmValue(room.height),
                                    QStringLiteral("height"), {});
    // The height goes out as the typed text, not as a parsed number, so its interpretation is left
    // to the command.
    connect(height, &ValueField::committed, this, [this, id, height](const QString& text) {
        run(cmd::api::Call{"room.edit", {{"room", id}, {"height", text.toStdString()}}}, height, QString());
    });
    addRow(pairRow(kindBlock, height));
}

void Inspector::roomWallsSection(const model::Room& room)
{
    beginSection(trq("Стены и пол"));
    const std::string id = room.id;
    const int sides = int(room.contour.size());
    // One field stands for all walls, so it can show a number only if they agree to within 0.01
    // mm. Walls of 100, 100 and 100 show 100, while 100, 100 and 150 leave the field empty with a
    // placeholder saying that they differ. With no walls the loop does not run and the value
    // counts as shared.
    const double first = room.wallThicknessAt(0);
    bool shared = true;
    for (int i = 0; i < sides; ++i) shared = shared && std::abs(room.wallThicknessAt(i) - first) < 0.01;
    ValueField* thickness = valueField(trq("Толщина всех стен"), ValueField::Length, trq("мм"),
                                       shared ? mmValue(first) : QString(), QStringLiteral("thickness"), {});
    if (!shared) thickness->editor()->setPlaceholderText(trq("разная"));
    // No "wall" argument is sent here. That is what separates this call from the one on the page
    // of a single wall, which names the wall it changes.
    connect(thickness, &ValueField::committed, this, [this, id, thickness](const QString& text) {
        run(cmd::api::Call{"room.setWall", {{"room", id}, {"thickness", text.toStdString()}}}, thickness, QString());
    });
    QComboBox* base = nullptr;
    QWidget* baseBlock = captionedCombo(trq("Основание пола"), "muted", substrateOptions(),
                                        QString::fromLatin1(model::substrateName(room.floorMaterial)), base);
    connect(base, &QComboBox::activated, this, [this, id, base](int i) {
        run(cmd::api::Call{"room.setWall", {{"room", id}, {"floorMaterial", base->itemData(i).toString().toStdString()}}},
            nullptr, QString());
    });
    addRow(pairRow(thickness, baseBlock));
    // The joint of outer corners is offered only for an outline that is not convex, such as an L
    // shape. A plain rectangle gets no such row.
    if (!geom::isConvex(room.contour))
        addRow(edgeJointRow(int(room.wallCorners), [this, id](const QString& joint) {
            run(cmd::api::Call{"room.setCorners", {{"room", id}, {"edgeJoint", joint.toStdString()}}}, nullptr,
                trq("Внешние углы"));
        }));
    for (int i = 0; i < sides; ++i) {
        // Several contour edges can form one wall, and only the edge that starts the run gets a
        // row. If edges 2 and 3 form a run that starts at 2, index 3 is skipped and the row of
        // index 2 shows the length of the whole run.
        if (room.wallRunStart(i) != i) continue;
        // Two numberings meet in this row: the caption shows wallNumber(i), but the selection
        // carries the contour index i. They must not be swapped, since the wall page uses the
        // index to reach into the contour.
        addRow(clickRow(QStringLiteral("wall"), trq1("Стена %1", QString::fromStdString(integerText(room.wallNumber(i)))),
                        trq1("%1 мм", groupedNumberText(room.runLength(i))),
                        [this, pick = itemPick(id, 3, std::string(), i)] { workspace->select(pick); }));
    }
}

void Inspector::roomOpeningsSection(const model::Room& room)
{
    const std::string id = room.id;
    auto* add = new QPushButton(trq("Добавить"));
    add->setProperty("variant", "ghost");
    // The whole room is copied into the handler because newDoorPlace works out the wall, the
    // offset and the width from it at the moment of the click. Only the height of 2100 mm is fixed
    // here.
    connect(add, &QPushButton::clicked, this, [this, room] {
        const detail::DoorPlace door = detail::newDoorPlace(room);
        const cmd::api::ScriptResult result = workspace->run(
            cmd::api::Call{"opening.add", {{"room", room.id}, {"wall", door.wall}, {"kind", "door"}, {"x", door.x},
                                           {"w", door.w}, {"h", 2100}}},
            QString(), true);
        // A failed run or one without results leaves the selection as it was.
        if (!result.ok || result.calls.empty()) return;
        const nlohmann::json& out = result.calls.front().result;
        // The type is checked before reading, because get<std::string> throws on a JSON value that
        // is not a string. When the id is there, the new door is selected at once, so its own page
        // can open for adjustment.
        if (out.is_object() && out.contains("openingId") && out["openingId"].is_string())
            workspace->select(itemPick(room.id, 4, out["openingId"].get<std::string>()));
    });
    beginSection(trq("Проёмы"), add);
    if (room.openings.empty()) hintLine(trq("Нет проёмов"), "hint");
    for (const model::Opening& o : room.openings) {
        const bool isDoor = o.kind == model::OpeningKind::Door;
        // An opening without a name is called by its kind, and whatever is not a door is shown as
        // a window.
        const QString name = !o.name.empty() ? QString::fromStdString(o.name) : isDoor ? trq("Дверь") : trq("Окно");
        addRow(clickRow(isDoor ? QStringLiteral("door") : QStringLiteral("window"),
                        name + trq1(" · стена %1", QString::fromStdString(integerText(room.wallNumber(o.wall)))),
                        groupedNumberText(o.w) + QStringLiteral("×") + groupedNumberText(o.h),
                        [this, pick = itemPick(id, 4, o.id)] { workspace->select(pick); }));
    }
}

void Inspector::roomObjectsSection(const model::Room& room)
{
    const std::string id = room.id;
    auto* catalogue = new QPushButton(trq("Каталог"));
    catalogue->setProperty("variant", "ghost");
    connect(catalogue, &QPushButton::clicked, this, [this] { Q_EMIT showCatalog(); });
    beginSection(trq("Изделия"), catalogue);
    if (room.objects.empty())
        hintLine(trq("Перетащите изделие из каталога на план — оно встанет к ближайшей стене."), "hint");
    for (const model::Object& object : room.objects) {
        // The catalog may not hold the asset an object refers to. The row then shows the raw asset
        // reference with no kind, so the object can still be seen and selected.
        const model::Asset* asset = workspace->session.catalog.findAsset(object.asset);
        addRow(clickRow(QStringLiteral("bath"), QString::fromStdString(asset ? asset->name : object.asset),
                        asset ? QString::fromStdString(model::objectDisplayName(asset->kind)) : QString(),
                        [this, pick = itemPick(id, 5, object.id)] { workspace->select(pick); }));
    }
    auto* add = new QPushButton(trq("Добавить"));
    add->setProperty("variant", "ghost");
    // Works like the door button: the name and outline are derived from the copied room on the
    // click, and the returned "zoneId" selects the new zone. The call carries no "zone" argument,
    // unlike the edits on the page of an existing zone.
    connect(add, &QPushButton::clicked, this, [this, room] {
        const cmd::api::ScriptResult result = workspace->run(
            cmd::api::Call{"shower.setZone", {{"room", room.id}, {"name", detail::newShowerName(room).toStdString()},
                                              {"polygon", detail::newShowerPolygon(room.contour)}}},
            QString(), true);
        if (!result.ok || result.calls.empty()) return;
        const nlohmann::json& out = result.calls.front().result;
        if (out.is_object() && out.contains("zoneId") && out["zoneId"].is_string())
            workspace->select(itemPick(room.id, 6, out["zoneId"].get<std::string>()));
    });
    beginSection(trq("Душевые зоны"), add);
    if (room.showerZones.empty()) hintLine(trq("Трап, уклоны и гидроизоляция считаются в смете и на листах."), "hint");
    // Rows select a zone by id, so zones that share a name, or that all show the fallback caption,
    // still lead to the right page.
    for (const model::ShowerZone& zone : room.showerZones)
        addRow(clickRow(QStringLiteral("droplet"),
                        zone.name.empty() ? trq("Душевая зона") : QString::fromStdString(zone.name),
                        numberText(zone.slopePct, 1) + QStringLiteral(" %"),
                        [this, pick = itemPick(id, 6, zone.id)] { workspace->select(pick); }));
}

}  // namespace qor::ui
