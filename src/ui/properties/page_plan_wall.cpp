// The page of a floor-plan wall: its axis lengths per straight segment, thickness, height, base,
// justification and name, the facing of the side the user picked, and its doors and windows with
// buttons that add one in the middle of the first segment.
#include <utility>

#include <QPushButton>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/interact/opening_placement.h"
#include "desktop/session/session.h"
#include "model/enums.h"
#include "model/floor_plan.h"
#include "room/plan_walls.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Lays out the form for a plan wall and sends its changes as commands: wall.edit for single
// properties, wall.setLength for a segment, and an add call for a new door or window. The facing
// part follows the workspace's current selection and not the wall passed in, so it appears only
// when a room side is picked. Handlers keep the wall's id and not the reference, and adding an
// opening looks the wall up again at the click. Clicking a listed opening moves the selection to
// its counterpart in a room.
void Inspector::pagePlanWall(const model::Wall& wall)
{
    const model::FloorPlan& plan = workspace->session.project.floorPlan;
    double total = 0;
    // The title gives the whole wall, summed over its segments: 3000 and 2000 read as 5000.
    for (int i = 0; i < model::segmentCount(wall); ++i) total += model::wallSegment(wall, i).length();
    header(trq("Стена плана"), trq1("Стена · %1 мм", groupedNumberText(total)), QString::fromStdString(wall.name));
    beginSection(trq("Размеры"));
    planWallLengths(wall);
    // One property per call, always as a string. The field is null for the combo boxes, which have
    // no input field to pass.
    const auto edit = [this, id = wall.id](const char* key, const QString& value, ValueField* field) {
        run(cmd::api::Call{"wall.edit", {{"wall", id}, {key, value.toStdString()}}}, field, QString());
    };
    ValueField* thickness = valueField(trq("Толщина"), ValueField::Length, trq("мм"), mmValue(wall.thickness),
                                       QStringLiteral("thickness"), {});
    connect(thickness, &ValueField::committed, this, [edit, thickness](const QString& t) { edit("thickness", t, thickness); });
    // A height of 0 means the wall has none of its own, so the field is left empty instead of
    // showing 0, and the placeholder gives the floor height in its place.
    ValueField* height = valueField(trq("Высота"), ValueField::Length, trq("мм"),
                                    wall.height > 0 ? mmValue(wall.height) : QString(), QStringLiteral("height"), {});
    height->editor()->setPlaceholderText(trq1("этаж %1", groupedNumberText(plan.height)));
    // With a floor of 2700, a wall of 2100 gets the first hint; an unset height, 2700 and 3000 all
    // get the second, since the comparison is strict.
    height->setHint(wall.height > 0 && wall.height < plan.height ? trq("ниже этажа — экран, помещения не делит")
                                                                  : trq("пусто — на всю высоту этажа, выше — поднимет этаж"));
    // Clearing the field commits an empty string, and that is sent on as it is: by the hint above,
    // empty stands for the full floor height.
    connect(height, &ValueField::committed, this, [edit, height](const QString& t) { edit("height", t, height); });
    addRow(pairRow(thickness, height));
    QWidget* justify = comboRow(trq("Привязка оси"),
                                {{QStringLiteral("center"), trq("По оси")},
                                 {QStringLiteral("left"), trq("По левой")},
                                 {QStringLiteral("right"), trq("По правой")}},
                                QString::fromLatin1(model::justifyName(wall.justify)),
                                [edit](const QString& v) { edit("justify", v, nullptr); });
    QWidget* material = comboRow(trq("Материал стены"), substrateOptions(),
                                 QString::fromLatin1(model::substrateName(wall.material)),
                                 [edit](const QString& v) { edit("material", v, nullptr); });
    addRow(pairRow(material, justify));
    ValueField* name = valueField(trq("Название"), ValueField::Text, QString(), QString::fromStdString(wall.name),
                                  QStringLiteral("name"), {});
    name->editor()->setPlaceholderText(trq("без названия"));
    // Trimmed before sending, so a name made only of spaces is sent as an empty one.
    connect(name, &ValueField::committed, this, [edit, name](const QString& t) { edit("name", t.trimmed(), name); });
    addRow(name);
    hintLine(trq("Точки стены тянутся мышью на плане (квадраты на концах), круглая ручка на середине выгибает стену "
                 "дугой; помещения пересобираются сами."),
             "hint");
    planWallFacing();
    planWallOpenings(wall.id);
}

void Inspector::planWallLengths(const model::Wall& wall)
{
    // Collects fields until there are two for a row. Three segments give one full row and then a
    // row with an empty second half.
    std::vector<QWidget*> row;
    for (const detail::SegmentField& s : detail::planWallSegmentFields(wall)) {
        ValueField* field = valueField(s.caption, ValueField::Length, trq("мм"), s.text, QStringLiteral("length"), {});
        // The handler sends the segment number carried by the field's record and not its place in
        // this loop, so the right segment is changed even if the list leaves some out.
        connect(field, &ValueField::committed, this, [this, field, id = wall.id, i = s.segment](const QString& text) {
            run(cmd::api::Call{"wall.setLength", {{"wall", id}, {"segment", i}, {"length", text.toStdString()}}}, field,
                QString());
        });
        row.push_back(field);
        if (row.size() < 2) continue;
        addRow(pairRow(row[0], row[1]));
        // Without this the third field would be added to a row already placed, and the first two
        // widgets would be laid out again.
        row.clear();
    }
    // An odd count leaves one field over; the null partner keeps it in the same paired layout as
    // the rows above.
    if (!row.empty()) addRow(pairRow(row[0], nullptr));
}

void Inspector::planWallFacing()
{
    const desktop::Selection& pick = workspace->selection;
    // A side counts as picked only with selection kind 8 and an index that is not negative. The
    // room may still be gone, in which case the lookup gives null and the whole section is left
    // out.
    const model::Room* room = pick.kind == 8 && pick.index >= 0 ? std::as_const(workspace->session.project).findRoom(pick.roomId) : nullptr;
    if (!room) return;
    beginSection(trq1("Облицовка · стена %1", QString::fromStdString(integerText(room->wallNumber(pick.index)))),
                 elevationButton(pick.index));
    hintLine(trq1("%1: плитка из каталога ляжет на эту сторону стены", QString::fromStdString(room->name)), "hint");
    // The index that numbers the wall in the title also forms the surface key, so the heading and
    // the facing controls refer to the same side.
    pageSurface(*room, model::wallKey(pick.index), false);
}

void Inspector::planWallOpenings(const std::string& wallId)
{
    const auto add = [this, wallId](bool window) {
        // Looked up at the click, since the wall may have been changed or removed after the page
        // was built; a wall that is gone adds nothing.
        const model::Wall* wall = workspace->session.project.floorPlan.findWall(wallId);
        if (!wall) return;
        const ToolSettings& s = workspace->toolSettings;
        desktop::PlanWallPick at;
        at.wallId = wallId;
        // Half of the first segment's length: a segment of 4000 puts the opening at 2000. Later
        // segments of a bent wall play no part.
        at.along = model::wallSegment(*wall, 0).length() / 2;
        // The sizes are read from the tool settings at the click too, so a change made there is
        // picked up without rebuilding the page. A door stands on the floor, hence its sill of 0.
        run(window ? desktop::wallAddOpeningCall(at, "window", s.windowWidth, s.windowHeight, s.windowSill)
                   : desktop::wallAddOpeningCall(at, "door", s.doorWidth, s.doorHeight, 0),
            nullptr, QString());
    };
    auto* door = new QPushButton(trq("Дверь"));
    door->setProperty("variant", "ghost");
    connect(door, &QPushButton::clicked, this, [add] { add(false); });
    beginSection(trq("Проёмы"), door);
    bool any = false;
    // The plan keeps the openings of all walls in one list, so those of other walls are skipped
    // here.
    for (const model::PlanOpening& o : workspace->session.project.floorPlan.openings) {
        if (o.wall != wallId) continue;
        any = true;
        const bool isDoor = o.kind == model::OpeningKind::Door;
        addRow(clickRow(isDoor ? QStringLiteral("door") : QStringLiteral("window"), isDoor ? trq("Дверь") : trq("Окно"),
                        groupedNumberText(o.w) + QStringLiteral("×") + groupedNumberText(o.h), [this, id = o.id] { selectPlanOpening(id); }));
    }
    if (!any) hintLine(trq("Нет проёмов. Инструменты «Дверь» (D) и «Окно» (O) ставят их мышью."), "hint");
    auto* window = new QPushButton(trq("Добавить окно по центру"));
    connect(window, &QPushButton::clicked, this, [add] { add(true); });
    addRow(window);
}

// A selection names a room and an opening inside it, so the plan's id is first traced to a room
// opening that refers to it. When the rooms on both sides have one, the first in project order
// wins. When no room does, the selection stays as it was.
void Inspector::selectPlanOpening(const std::string& planOpeningId)
{
    for (const model::Room& room : std::as_const(workspace->session.project.rooms))
        for (const model::Opening& o : room.openings)
            if (o.planOpening == planOpeningId) return workspace->select(desktop::Selection{4, room.id, {}, o.id, -1});
}

}  // namespace qor::ui
