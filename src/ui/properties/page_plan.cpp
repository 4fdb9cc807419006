// The empty page, the floor plan page (floor height, rooms, the invitation to draw walls) and the
// page of a plan column.
#include <QPushButton>

#include "base/number_format.h"
#include "cmd/api/tool.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Square metres with exactly two decimals and the language's separator: 12,50 м².
QString areaText(const geom::Polygon& contour)
{
    // The contour is in millimetres, so dividing by 10000 gives hundredths of a square metre: 12
    // 500 000 mm² becomes 1250. Rounding once to a whole number here keeps the two decimals exact.
    // The padding below guarantees at least three digits, so 50 000 mm² goes from "5" to "005" and
    // reads 0,05.
    std::string text = std::to_string(std::llround(geom::absArea(contour) / 10000.0));
    while (text.size() < 3) text.insert(text.begin(), '0');
    // Stepping back two characters is valid only because of that padding. The absolute area also
    // means there is no minus sign to be padded around.
    text.insert(text.end() - 2, decimalSeparator());
    return trq1("%1 м²", QString::fromStdString(text));
}

}  // namespace

// Besides standing for an empty selection, this is where pageColumn lands when its column can no
// longer be found.
void Inspector::pageEmpty()
{
    header(trq("Свойства"), trq("Ничего не выбрано"), QString());
    hintLine(trq("Щёлкните по полу, стене, проёму или изделию на плане. Двойной щелчок по стене открывает её "
                 "развёртку."),
             "muted");
}

void Inspector::pagePlan()
{
    const model::Project& project = workspace->session.project;
    const model::FloorPlan& plan = project.floorPlan;
    header(trq("Проект"), trq("План этажа"),
           trq2("Стен: %1 · помещений: %2", QString::fromStdString(integerText(std::int64_t(plan.walls.size()))),
                QString::fromStdString(integerText(std::int64_t(project.rooms.size())))));
    beginSection(trq("Этаж"));
    ValueField* height = valueField(trq("Высота этажа"), ValueField::Length, trq("мм"), mmValue(plan.height),
                                    QStringLiteral("height"), {});
    // The typed text is sent as it stands, and the field goes along with the call so that run()
    // knows which input the command came from.
    connect(height, &ValueField::committed, this, [this, height](const QString& text) {
        run(cmd::api::Call{"plan.setHeight", {{"height", text.toStdString()}}}, height, QString());
    });
    addRow(height);
    // The invitation does not end the page: the room list below depends on the rooms alone.
    if (plan.walls.empty()) {
        hintLine(trq("Начертите стены: инструмент «Стена» (W), щелчки по углам, длины можно вводить с клавиатуры. "
                     "Замкнутый контур сразу становится помещением."),
                 "muted");
        auto* draw = new QPushButton(trq("Начертить стены"));
        draw->setProperty("variant", "primary");
        connect(draw, &QPushButton::clicked, this, [this] { Q_EMIT startTool(1); });
        addRow(draw);
    }
    if (project.rooms.empty()) return;
    beginSection(trq("Помещения"));
    for (const model::Room& room : project.rooms) {
        // The id is copied into the handler because room refers to an element of the project's
        // vector, which may have changed by the time of the click.
        addRow(clickRow(QStringLiteral("home"), QString::fromStdString(room.name), areaText(room.contour),
                        [this, id = room.id] {
                            desktop::Selection pick;
                            pick.kind = 1;
                            pick.roomId = id;
                            workspace->select(pick);
                        }));
    }
}

void Inspector::pageColumn(const std::string& columnId)
{
    const auto& columns = workspace->session.project.floorPlan.columns;
    // The page is given an id and not a column, so it looks the column up on each build and copes
    // with one that has been removed since.
    const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.id == columnId; });
    if (column == columns.end()) return pageEmpty();
    // The size shown is that of the bounding box, not of the sides: a square column of 400 mm
    // turned by 45° spans about 566 mm both ways.
    const geom::Box box = geom::bounds(column->polygon);
    const QString name = column->name.empty() ? trq("Колонна") : QString::fromStdString(column->name);
    header(trq("План этажа"), name,
           trq2("%1 × %2 мм, на всю высоту этажа", groupedNumberText(box.maxX - box.minX),
                groupedNumberText(box.maxY - box.minY)));
    hintLine(trq("Грани колонны в помещении облицовываются как грани конструктива."), "hint");
    // The id is captured by value, as the column iterator must not outlive this build.
    deleteButton(trq("Удалить колонну"), [this, columnId] {
        run(cmd::api::Call{"column.remove", {{"column", columnId}}}, nullptr, QString());
    });
}

}  // namespace qor::ui
