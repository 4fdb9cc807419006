// The materials of a placed product: its body and, for products with metal, the metal's coating and
// surface look; and the colours of its model's visible details, each with a popover of preset
// colours, an own colour and a library material, and all of them back to the factory in one step.
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The id is both the "surface" value sent by object.setSurface and the word metalFinishIcon tests,
// so the two have to change together.
struct MetalFinish {
    QString id;
    QString text;
    QString tooltip;
};

/// The metal surface looks, translated once at the first use.
const std::vector<MetalFinish>& metalFinishes()
{
    static const std::vector<MetalFinish> looks{
        {QStringLiteral("factory"), trq("Фабрика"), trq("Как задал производитель")},
        {QStringLiteral("polished"), trq("Глянец"), trq("Полированный металл: чёткое отражение, как хром")},
        {QStringLiteral("satin"), trq("Сатин"), trq("Мелкий мат: мягкий блик без отражений")},
        {QStringLiteral("brushed"), trq("Браш"), trq("Браширование: тонкие штрихи, блик тянется поперёк штриха")}};
    return looks;
}

/// A small painted metal plate of the look: a highlight band for polished, strokes for brushed.
QIcon metalFinishIcon(const QString& look)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    // Painted at twice the theme's icon size without a device pixel ratio; QIcon scales the plate
    // down to the smaller size set on the segment.
    const int s = 2 * theme.metrics().iconSize;
    QPixmap pixmap(s, s);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 4.0, s / 4.0);
    // Fills and strokes below run to the square's edges, and this clip gives them the plate's
    // round corners.
    painter.setClipPath(plate);
    QLinearGradient fill(0, 0, s, s);
    if (look == u"polished") {
        // The stops at 0.46 and 0.5 lie close together, which makes a hard edge like a reflection;
        // the other looks get a smooth run of shades.
        fill.setStops({{0, p.raised}, {0.46, p.raised}, {0.5, p.faint.darker(140)}, {0.75, p.muted}, {1, p.raised}});
    } else {
        fill.setStops({{0, p.raised}, {0.5, p.muted}, {1, p.faint}});
    }
    painter.fillRect(QRectF(0, 0, s, s), fill);
    if (look == u"brushed") {
        QColor stroke = p.text;
        stroke.setAlpha(40);
        painter.setPen(QPen(stroke, 1));
        // One stroke every 3 pixels, its left end lowered by up to 0.9 so that the lines are not
        // quite parallel: y = 3 starts at 3.45, y = 6 at 6.9 and y = 21 at 21.
        for (int y = 3; y < s; y += 3) painter.drawLine(QPointF(0, y + (y % 7) * 0.15), QPointF(s, y));
    } else if (look == u"factory") {
        // The factory plate is split along its diagonal: the upper left keeps the smooth fill and
        // the lower right gets a hard edged one. The triangle covers the gradient from 0.5 to 1,
        // so the edge at 0.6 falls inside it.
        QLinearGradient corner(0, 0, s, s);
        corner.setStops({{0, p.raised}, {0.55, p.raised}, {0.6, p.faint.darker(140)}, {1, p.muted}});
        QPainterPath triangle;
        triangle.moveTo(s, 0);
        triangle.lineTo(s, s);
        triangle.lineTo(0, s);
        triangle.closeSubpath();
        painter.fillPath(triangle, corner);
    }
    // The outline is centred on the clip path, so with the clip still on its outer half would be
    // cut away.
    painter.setClipping(false);
    painter.setPen(QPen(p.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(plate);
    return QIcon(pixmap);
}

}  // namespace

// The body section is added for each product, the coating and surface sections just for one that
// hasMetalFinish accepts. Choosing a metallic body material is enough to bring them in on the next
// build of the page.
void Inspector::objectDetailMaterials(const model::Room& room, const model::Object& object)
{
    // The values are matched by position, so their order matters. Body and metal send the same
    // tool for the same object, and the closing "body" or "metal" tells the two apart.
    materialSection({"object.setMaterial", "object", room.id, object.id, object.finishMaterial, object.finishColor,
                     trq("Материал корпуса"), trq("Корпус как у фабрики"), trq("Цвет корпуса"), trq("Корпус"),
                     trq("Как у фабрики"), {"ceramic", "acrylic", "coating", "stone", "wood", "concrete"}, "body"});
    const model::Catalog& catalog = workspace->session.catalog;
    // The asset found may be null, which hasMetalFinish allows; the return skips both metal
    // sections at once.
    if (!detail::hasMetalFinish(object, catalog.findAsset(object.asset), catalog)) return;
    materialSection({"object.setMaterial", "object", room.id, object.id, object.metalMaterial, object.metalColor,
                     trq("Покрытие металла"), trq("Металл как у фабрики"), trq("Цвет покрытия"), trq("Металл"),
                     trq("Как у фабрики"), {"metal", "coating"}, "metal"});
    beginSection(trq("Поверхность металла"));
    auto* looks = new Segmented;
    const int icon = Theme::instance().metrics().iconSmall;
    for (const MetalFinish& look : metalFinishes()) {
        QToolButton* segment = looks->addSegment(look.id, look.text, look.tooltip);
        segment->setIcon(metalFinishIcon(look.id));
        segment->setIconSize(QSize(icon, icon));
        segment->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // An object without a surface shows "factory". The choice is set before the handler is
    // connected, so building the page cannot send a call.
    looks->setCurrent(object.surface.empty() ? QStringLiteral("factory") : QString::fromStdString(object.surface));
    // Captures the ids and not the references, which need not live until the click. Choosing the
    // factory look sends the word "factory", not an empty text.
    connect(looks, &Segmented::changed, this, [this, room = room.id, id = object.id](const QString& look) {
        run(detail::objectCall(room, id, "object.setSurface", {{"surface", look.toStdString()}}), nullptr,
            trq("Поверхность изделия"));
    });
    addRow(looks);
}

}  // namespace qor::ui
