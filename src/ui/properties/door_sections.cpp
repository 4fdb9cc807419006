// The sections of a door: its leaf and finishes, its frame and fittings, and how it opens — kind,
// side and hand with their icons, mirror and flip, the threshold and the floor in the doorway.
#include <array>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "model/opening.h"
#include "model/room.h"
#include "room/opening_options.h"
#include "surface/doorway_floor.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/opening_style.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

using Segments = std::vector<std::pair<QString, QString>>;

// Plain digits without grouping, so the result can also be matched against combo values such as
// "2".
QString count(int n) { return QString::fromStdString(std::to_string(n)); }

// Works in the icon's 84 by 64 coordinates, where the wall stubs leave the opening between x = 22
// and x = 62. The sign of the direction decides on which side of the hinge line the leaf is drawn;
// y grows downwards.
void paintDoorLeaf(QPainter& p, const detail::DoorIconGeometry& g, int doorKind, const Theme::Palette& palette)
{
    const double o = g.direction;
    if (doorKind == 1) {  // the leaf slid along the wall on the opening side
        // The 40 wide leaf is shifted 18 from the opening: with the hinge at 22 it spans 4 to 44,
        // otherwise 40 to 80.
        const double x = 22 + (g.hingeX == 22 ? -18 : 18);
        // The extra 3 for a negative direction is the leaf's thickness. It keeps the gap to the
        // hinge line at 2 on both sides: the leaf covers +2 to +5 or -5 to -2.
        p.fillRect(QRectF(x, g.hingeY + 2 * o - (o < 0 ? 3 : 0), 40, 3), palette.accent);
        return;
    }
    // The swing arc starts at the free jamb and takes 20 steps of 4.5 degrees. At i = 20 the
    // cosine is 0 and the sine 1, so it ends 40 from the hinge, exactly at the tip of the leaf
    // line drawn below. The signed difference freeX - hingeX mirrors the arc for the other hand.
    QPolygonF arc{QPointF(g.freeX, g.hingeY)};
    for (int i = 1; i <= 20; ++i) {
        const double a = i * M_PI / 40;
        arc << QPointF(g.hingeX + std::cos(a) * (g.freeX - g.hingeX), g.hingeY + std::sin(a) * o * 40);
    }
    p.setPen(QPen(palette.muted, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawPolyline(arc);
    p.setPen(QPen(palette.accent, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    p.drawLine(QPointF(g.hingeX, g.hingeY), QPointF(g.hingeX, g.hingeY + 40 * o));
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accent);
    p.drawEllipse(QPointF(g.hingeX, g.hingeY), 2.6, 2.6);
}

}  // namespace

// Paints from back to front: the floor, the wall stubs, then the leaf, so that the leaf lies over
// both. For kind 2 the leaf is left out and the opening stays empty.
QPixmap doorPositionIcon(bool opensOutward, bool leftHanded, int doorKind, const Theme::Palette& palette, double ratio)
{
    constexpr double kW = 84, kH = 64;
    // The pixmap is sized in device pixels, 168 by 128 at a ratio of 2. Setting the ratio before
    // the painter is created lets the drawing below stay in 84 by 64 units.
    QPixmap pixmap(int(std::lround(kW * ratio)), int(std::lround(kH * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRectF(0, 0, kW, kH));
    const detail::DoorIconGeometry g = detail::doorIconGeometry(opensOutward, leftHanded);
    QColor floor = palette.secondary;
    floor.setAlphaF(0.55f);
    p.fillRect(QRectF(0, g.bandTop + 8, kW, kH - g.bandTop - 8), floor);
    // The wall stubs in the plan's colours of cut walls: their fill, outlined in their hatch colour.
    p.fillRect(QRectF(0, g.bandTop, 22, 8), palette.wallLine);
    p.fillRect(QRectF(62, g.bandTop, kW - 62, 8), palette.wallLine);
    p.setPen(QPen(palette.wallFill, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The outer edges sit half a unit inside the icon, at 0.5 and 83.5, so the one unit wide pen
    // is not cut by the clip.
    p.drawRect(QRectF(0.5, g.bandTop, 21.5, 8));
    p.drawRect(QRectF(62, g.bandTop, kW - 62 - 0.5, 8));
    if (doorKind != 2) paintDoorLeaf(p, g, doorKind, palette);
    return pixmap;
}

// The controls show the opening as it is now and send each change as a door.set command; nothing
// here writes to the opening itself.
void Inspector::doorSection(const model::Room& room, const model::Opening& opening)
{
    // The ids are captured by value because the handlers run long after this call, when the room
    // and opening references may no longer hold. Each caller passes just the changed keys, and the
    // two ids are added here.
    const auto send = [this, roomId = room.id, id = opening.id](nlohmann::json change, const QString& label) {
        change["room"] = roomId;
        change["opening"] = id;
        run(cmd::api::Call{"door.set", change}, nullptr, label);
    };
    beginSection(trq("Открывание"));
    auto* kinds = new Segmented;
    kinds->setWrapping(true);
    for (const auto& [id, text, tip] : std::array<std::array<QString, 3>, 4>{{{"swing", trq("Распашная"), {}},
                                                                            {"sliding", trq("Раздвижная"), {}},
                                                                            {"folding", trq("Складная"), {}},
                                                                            {"arch", trq("Арка"), trq("Проём без полотна")}}})
        kinds->addSegment(id, text, tip);
    // The current kind is set before the signal is connected, so building the section cannot send
    // a command.
    kinds->setCurrent(QString::fromLatin1(model::doorKindName(opening.doorType)));
    connect(kinds, &Segmented::changed, this,
            [send](const QString& id) { send({{"type", id.toStdString()}}, trq("Вид двери")); });
    addRow(kinds);
    const int kind = int(opening.doorType);
    // An arch has no leaf, so the positions and the mirror and flip buttons are skipped, while the
    // threshold and the floor hint below remain.
    if (opening.doorType != model::DoorType::Arch) {
        auto* grid = new QWidget;
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        int i = 0;
        // The loops fill a two by two grid through i / 2 and i % 2: inward in the top row, outward
        // in the bottom one, left hand in the first column. For example, outward and right is i =
        // 3, row 1, column 1.
        for (const bool out : {false, true})
            for (const bool left : {true, false}) {
                const QString text = (out ? trq("Наружу") : trq("Внутрь")) + (left ? trq(", левая") : trq(", правая"));
                auto* b = new QToolButton;
                b->setCheckable(true);
                // The four buttons cover each pairing of side and hand, so exactly one of them
                // starts checked.
                b->setChecked(out == opening.swingOut && left == opening.isLeftHand());
                b->setIcon(doorPositionIcon(out, left, kind, Theme::instance().palette(), devicePixelRatioF()));
                b->setIconSize(QSize(68, 40));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setText(text);
                b->setToolTip(kind == 0 ? text + trq("\nЛевая — петли слева, если смотреть с той стороны, куда дверь открывается")
                                        : text);
                // With the width hint ignored, long captions do not widen the panel; the minimum
                // of 60 keeps the buttons usable.
                b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                b->setMinimumWidth(60);
                b->setProperty("outlined", true);
                // Side and hand travel in one command, so the door never passes through a
                // half-changed position.
                connect(b, &QToolButton::clicked, this, [send, out, left, text] {
                    send({{"opens", out ? "out" : "in"}, {"hand", left ? "left" : "right"}}, trq1("Дверь: %1", text));
                });
                layout->addWidget(b, i / 2, i % 2);
                ++i;
            }
        addRow(grid);
        auto* mirror = new QPushButton(trq("Отразить"));
        mirror->setToolTip(trq("Петли к другому косяку, сторона открывания та же — клавиша M на плане"));
        // Mirror and flip are sent as requests without a target value; the new hand or side is not
        // worked out here.
        connect(mirror, &QPushButton::clicked, this, [send] { send({{"mirror", true}}, trq("Отразить дверь")); });
        auto* flip = new QPushButton(trq("Развернуть"));
        flip->setToolTip(trq("Открывание в другую сторону, петли на месте — клавиша X на плане"));
        connect(flip, &QPushButton::clicked, this, [send] { send({{"flip", true}}, trq("Развернуть дверь")); });
        addNavAction(mirror, QStringLiteral("flip-horizontal"));
        addRow(pairRow(mirror, flip));
    }
    addRow(comboRow(trq("Порог"),
                    {{QStringLiteral("leaf"), trq("До полотна")},
                     {QStringLiteral("wall"), trq("На всю толщину стены")},
                     {QStringLiteral("none"), trq("Нет")}},
                    QString::fromLatin1(model::thresholdName(opening.threshold)),
                    [send](const QString& id) { send({{"threshold", id.toStdString()}}, trq("Порог двери")); }));
    // A depth up to 0.5 counts as no tiling. Since anything above it rounds to at least 1, the
    // hint cannot announce 0 mm: 0.4 gives the second text, 0.6 gives "1".
    const double depth = model::doorwayDepth(room, opening);
    hintLine(depth > 0.5 ? trq1("Плитка пола заходит в проём на %1 мм тем же рисунком.", count(int(std::lround(depth))))
                         : trq("Пол в проёме не облицовывается."),
             "hint");
}

void Inspector::doorLeafSection(const model::Room& room, const model::Opening& opening)
{
    const model::OpeningOptions& style = opening.style;
    // The label is translated here, so callers pass the untranslated text. The key and label are
    // kept as bare pointers by the handlers, so they must be string literals or otherwise outlive
    // the panel.
    const auto send = [this, roomId = room.id, id = opening.id](const char* key, nlohmann::json value, const char* label) {
        sendOpeningStyle(roomId, id, {{key, std::move(value)}}, trq(label));
    };
    // Adapts send to the callback shape of the text choices: it fixes the key and label and leaves
    // the chosen value open.
    const auto text = [send](const char* key, const char* label) {
        return [send, key, label](const QString& v) { send(key, v.toStdString(), label); };
    };
    beginSection(trq("Полотно"));
    addRow(segmentRow({{"flat", trq("Гладкое")}, {"paneled", trq("Филёнки")}, {"glassInsert", trq("Вставка")}, {"glass", trq("Стекло")}},
                      QString::fromLatin1(model::leafStyleName(style.leaf)), this, text("leaf", "Полотно двери")));
    // At most two rows can gather, since a door is not swing and sliding at once. A paneled swing
    // door gets panels and leaves side by side, a flat sliding one gets a single row, and a flat
    // folding one none.
    std::vector<QWidget*> rows;
    if (style.leaf == model::LeafStyle::Paneled)
        rows.push_back(comboRow(trq("Филёнок"), {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}, count(style.panels),
                                [send](const QString& v) { send("panels", v.toInt(), "Филёнки"); }));
    if (opening.doorType == model::DoorType::Swing)
        rows.push_back(comboRow(trq("Створки"), {{"single", trq("Одна")}, {"double", trq("Две равные")}, {"uneven", trq("Полторы")}},
                                QString::fromLatin1(model::leafCountName(style.leaves)), text("leaves", "Створки двери")));
    if (opening.doorType == model::DoorType::Sliding)
        rows.push_back(comboRow(trq("Ход"), {{"wall", trq("По стене")}, {"pocket", trq("В пенал")}},
                                QString::fromLatin1(model::slidingTypeName(style.slide)), text("slide", "Раздвижная дверь")));
    if (rows.size() == 2) addRow(pairRow(rows[0], rows[1]));
    else if (rows.size() == 1) addRow(rows[0]);
    beginSection(trq("Отделка"));
    const Theme::Palette& palette = Theme::instance().palette();
    hintLine(trq("Полотно"), "hint");
    // The leaf and the frame offer the same set of swatches and differ in the style key that is
    // written.
    addRow(swatchRow(doorFinishSwatches(), style.leafFinish, palette,
                     [send](const model::Finish& f) { send("leafFinish", model::finishJson(f), "Отделка полотна"); }));
    hintLine(trq("Коробка и наличники"), "hint");
    addRow(swatchRow(doorFinishSwatches(), style.frame, palette,
                     [send](const model::Finish& f) { send("frame", model::finishJson(f), "Отделка коробки"); }));
}

void Inspector::doorFrameSection(const model::Room& room, const model::Opening& opening)
{
    const model::OpeningOptions& style = opening.style;
    const auto send = [this, roomId = room.id, id = opening.id](const char* key, nlohmann::json value, const char* label) {
        sendOpeningStyle(roomId, id, {{key, std::move(value)}}, trq(label));
    };
    beginSection(trq("Коробка и фурнитура"));
    // The frame field shows the width computed from the opening's kind, style and width, not the
    // raw style value, while an edit is stored under "frameW".
    ValueField* frame = styleNumberField(room, opening, trq("Брус коробки"),
                                         model::frameWidth(opening.kind, style, opening.w), "frameW", trq("Коробка двери"));
    ValueField* casingW = styleNumberField(room, opening, trq("Наличник"), style.casingW, "casingW", trq("Наличник"));
    // Without casings their width stays visible but cannot be edited.
    casingW->setEnabled(style.casing);
    addRow(pairRow(frame, casingW));
    auto* casing = new QCheckBox(trq("Наличники с двух сторон"));
    casing->setChecked(style.casing);
    // toggled also fires when the code changes the box, so the connection has to follow
    // setChecked; the other way round, opening the panel could send a command.
    connect(casing, &QCheckBox::toggled, this, [send](bool on) { send("casing", on, "Наличники"); });
    addRow(casing);
    // An arch has no leaf to carry a handle or hinges, so its section ends with the casings.
    if (opening.doorType == model::DoorType::Arch) return;
    auto* handle = new QCheckBox(trq("Ручка"));
    handle->setChecked(style.handle);
    connect(handle, &QCheckBox::toggled, this, [send](bool on) { send("handle", on, "Ручка"); });
    // A hinge count other than 2 or 3 is displayed as the first choice, because comboRow falls
    // back to it.
    addRow(pairRow(handle, comboRow(trq("Петли"), {{"2", "2"}, {"3", "3"}}, count(style.hinges),
                                    [send](const QString& v) { send("hinges", v.toInt(), "Петли"); })));
}

}  // namespace qor::ui
