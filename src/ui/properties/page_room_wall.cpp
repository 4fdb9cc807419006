// The page of one wall of a room: its number and length, thickness, material and length in the
// clear, the way to its elevation, and then the sections of the wall's face.
#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/interact/plan_drawing.h"
#include "desktop/present/grouped_number.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

// Returns a captioned combo that pageRoomWall puts beside the thickness. The handler holds the
// wall index and a copy of the room id, so it does not depend on the room reference after this
// call.
QWidget* Inspector::wallMaterialRow(const model::Room& room, int wall)
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(trq("Материал стены"));
    label->setProperty("role", "muted");
    auto* combo = new QComboBox;
    for (const auto& [value, text] : substrateOptions()) combo->addItem(text, value);
    // The material list may be shorter than the number of walls. An index outside it, or a
    // negative one, reads as concrete instead of running past the end.
    const model::BaseMaterial current =
        wall >= 0 && wall < int(room.wallMaterial.size()) ? room.wallMaterial[wall] : model::BaseMaterial::Concrete;
    combo->setCurrentIndex(std::max(0, combo->findData(QString::fromLatin1(model::substrateName(current)))));
    connect(combo, &QComboBox::activated, this, [this, combo, wall, id = room.id](int i) {
        run(cmd::api::Call{"room.setWall",
                           {{"room", id}, {"wall", wall}, {"material", combo->itemData(i).toString().toStdString()}}},
            nullptr, QString());
    });
    layout->addWidget(label);
    layout->addWidget(combo);
    return block;
}

// The button only emits openWall with the contour index it was built for. Showing the elevation is
// up to whoever listens to the signal.
QPushButton* Inspector::elevationButton(int wall)
{
    auto* elevation = new QPushButton(trq("Развёртка"));
    elevation->setProperty("variant", "ghost");
    setIcon(elevation, QStringLiteral("wall"));
    connect(elevation, &QPushButton::clicked, this, [this, wall] { Q_EMIT openWall(wall); });
    return elevation;
}

void Inspector::pageRoomWall(const model::Room& room, int wall)
{
    const std::string id = room.id;
    // The header gives the length of the whole run, looked up from its first edge. The length
    // field further down measures just the one contour edge, so the two numbers can differ when a
    // wall is made of several edges.
    header(QString::fromStdString(room.name),
           trq2("Стена %1 · %2 мм", QString::fromStdString(integerText(room.wallNumber(wall))),
                QString::fromStdString(desktop::groupedNumber(room.runLength(room.wallRunStart(wall))))),
           QString());
    beginSection(trq("Стена"), elevationButton(wall));
    ValueField* thickness = valueField(trq("Толщина"), ValueField::Length, trq("мм"), mmValue(room.wallThicknessAt(wall)),
                                       QStringLiteral("thickness"), {});
    connect(thickness, &ValueField::committed, this, [this, id, wall, thickness](const QString& text) {
        run(cmd::api::Call{"room.setWall", {{"room", id}, {"wall", wall}, {"thickness", text.toStdString()}}}, thickness,
            QString());
    });
    addRow(pairRow(thickness, wallMaterialRow(room, wall)));
    // The source list can be shorter than the contour, so the index is tested before the arc is
    // read. A curved wall gets no length field, because the straight distance between its two
    // points is not its length.
    const bool arc = wall < int(room.wallSources.size()) && !room.wallSources[wall].arc.empty();
    if (!arc && !room.contour.empty()) {
        // The remainder closes the outline: with four points, wall 3 runs from point 3 back to
        // point 0. For points (0, 0) and (2400, 0) the field shows 2400.
        const geom::Vec2 a = room.contour[wall], b = room.contour[(wall + 1) % room.contour.size()];
        ValueField* length = valueField(trq("Длина в свету"), ValueField::Length, trq("мм"),
                                        mmValue(std::hypot(b.x - a.x, b.y - a.y)), QStringLiteral("length"), {});
        length->setHint(trq("Следующая стена отъедет целиком; можно выражение: 2400+60"));
        // The text is passed on unevaluated, which lets an expression such as 2400+60 reach the
        // command as typed.
        connect(length, &ValueField::committed, this, [this, id, wall, length](const QString& text) {
            run(cmd::api::Call{"room.setWallLength", {{"room", id}, {"wall", wall}, {"length", text.toStdString()}}},
                length, QString());
        });
        addRow(length);
    }
    hintLine(trq("Материал стены: штриховка на плане и листах, клей и грунтовка в смете."), "hint");
    // The last argument is false because this page has already written its header. With true,
    // pageSurface would add a second header and the section for solids.
    pageSurface(room, model::wallKey(wall), false);
}

}  // namespace qor::ui
