// The row under the header of a door's or window's page: a small front view of it at the left, and
// the button and slider that open and close it; and the entry that places its style sections.
#include <algorithm>
#include <initializer_list>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <nlohmann/json.hpp>

#include "model/room.h"
#include "room/opening_options.h"
#include "room/opening_outline.h"
#include "ui/kit/colour_contrast.h"
#include "ui/kit/theme.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

QColor finishColor(const model::Finish& finish) { return QColor::fromRgb(finish.color & 0xFFFFFF); }

/// Of the theme's ink and its opposite, the one that stands out more from every fill given: the
/// finishes are the user's colours, so a light ink on the dark theme would vanish on a white door.
QColor inkOver(std::initializer_list<QColor> fills, const QColor& ink, const QColor& opposite)
{
    double inkWorst = 21, oppositeWorst = 21;
    for (const QColor& fill : fills) {
        inkWorst = std::min(inkWorst, contrastRatio(ink, fill));
        oppositeWorst = std::min(oppositeWorst, contrastRatio(opposite, fill));
    }
    return oppositeWorst > inkWorst ? opposite : ink;
}

/// The front view of a door or window in its finishes, with the marks of how it opens.
class PreviewDiagram : public QWidget {
public:
    PreviewDiagram(const model::Room& room, const model::Opening& opening)
        : kind(int(opening.kind)), doorType(int(opening.doorType)), style(opening.style), w(opening.w), h(opening.h)
    {
        parts = model::openingElevation(room, opening);
        for (model::ElevationRect& r : parts) r = {r.kind, r.x0 - opening.x, r.z0 - opening.y, r.x1 - opening.x, r.z1 - opening.y};
        setFixedSize(64, 64);
    }
    ~PreviewDiagram() override = default;

    std::vector<detail::OpeningMark> openingMarks() const
    {
        return detail::openingMarks(model::OpeningKind(kind), model::DoorType(doorType), style, w, parts, mapping());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme::Palette& palette = Theme::instance().palette();
        const detail::PreviewMapping m = mapping();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPen line(palette.ink, 1, Qt::SolidLine);
        if (m.scale > 0) {
            const QRectF box = m.map(model::ElevationRect{model::OpeningPartKind::Frame, 0, 0, w, h});
            p.fillRect(box, palette.canvas);
            paintParts(p, m, line, palette);
            // The outlines stand out from the finishes; where the outer one does not from the panel
            // (a white door's dark outline in the dark theme), a line of the theme's ink rims it.
            const QColor frame = finishColor(style.frame);
            if (contrastRatio(inkOver({frame}, palette.ink, palette.onPrimary), palette.panel) < 3.0) {
                // Two pixels wide just outside the outline, so that one whole pixel shows at any offset.
                p.setPen(QPen(inkOver({palette.panel}, palette.ink, palette.onPrimary), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box.adjusted(-1.5, -1.5, 1.5, 1.5));
            }
            // The marks lie on the leaf (the sash of a window) and on its glass.
            const QColor under = kind == 0 ? finishColor(style.leafFinish) : finishColor(style.frame);
            const QColor markInk = inkOver({under, palette.glass}, palette.accent, palette.onPrimary);
            for (const detail::OpeningMark& mark : openingMarks()) {
                p.setPen(QPen(markInk, 1.1, mark.dashed ? Qt::DashLine : Qt::SolidLine));
                p.drawPolyline(mark.points.data(), 3);
            }
        }
        if (m.band > 0) {
            p.setPen(QPen(inkOver({finishColor(style.sillFinish)}, palette.ink, palette.onPrimary), 1));
            p.setBrush(finishColor(style.sillFinish));
            p.drawRect(QRectF(m.left - 40 * m.scale, m.base, (w + 80) * m.scale, 5));
        }
    }

private:
    detail::PreviewMapping mapping() const
    {
        return detail::previewMapping(w, h, kind == 1 && style.sill, width(), height());
    }
    void paintParts(QPainter& p, const detail::PreviewMapping& m, const QPen& line, const Theme::Palette& palette) const
    {
        using K = model::OpeningPartKind;
        // Each part's outline in the ink that stands out from its own fill and the fill around it.
        const auto outlined = [&](const QColor& fill, const QColor& around) {
            QPen pen = line;
            pen.setColor(inkOver({fill, around}, line.color(), palette.onPrimary));
            p.setPen(pen);
            p.setBrush(fill);
        };
        bool first = true;
        for (const model::ElevationRect& r : parts) {
            if (r.kind != K::Frame) continue;
            outlined(first ? finishColor(style.frame) : palette.canvas, finishColor(style.frame));
            p.drawRect(m.map(r));
            first = false;
        }
        const QColor leaf = finishColor(style.leafFinish);
        const QColor leafFill = kind == 0 ? leaf : finishColor(style.frame);
        for (const model::ElevationRect& r : parts) {
            if (r.kind == K::Leaf) outlined(leafFill, finishColor(style.frame));
            else if (r.kind == K::Panel) outlined(leaf.darker(112), leafFill);
            else if (r.kind == K::Glass) outlined(palette.glass, leafFill);
            else continue;
            p.drawRect(m.map(r));
        }
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
        for (const model::ElevationRect& r : parts) {
            if (r.kind != K::Glass) continue;
            const QRectF g = m.map(r);
            p.drawLine(QPointF(g.left() + 0.2 * g.width(), g.top() + 0.5 * g.height()),
                       QPointF(g.left() + 0.55 * g.width(), g.top() + 0.1 * g.height()));
        }
        p.setBrush(Qt::NoBrush);
    }

    int kind;
    int doorType;
    model::OpeningOptions style;
    double w;
    double h;
    std::vector<model::ElevationRect> parts;
};

}  // namespace

void Inspector::openingPreview(const model::Room& room, const model::Opening& opening)
{
    if (opening.kind != model::OpeningKind::Door && opening.kind != model::OpeningKind::Window) return;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::instance().metrics().spaceM);
    layout->addWidget(new PreviewDiagram(room, opening), 0, Qt::AlignTop);
    if (QWidget* panel = openingAnglePanel(room, opening)) layout->addWidget(panel, 1, Qt::AlignVCenter);
    else layout->addStretch(1);
    addRow(row);
}

QWidget* Inspector::openingAnglePanel(const model::Room& room, const model::Opening& opening)
{
    const double largest = model::maxOpenAngle(opening.kind, opening.doorType, opening.style);
    if (!(largest > 0)) return nullptr;
    const bool percent = largest <= 1.0001;
    const double angle = opening.style.openAngle;
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* toggle = new QPushButton(angle > 1e-6 ? trq("Закрыть") : trq("Открыть"));
    toggle->setProperty("variant", "ghost");
    toggle->setToolTip(trq("То же — щелчок по двери или окну в 3D"));
    connect(toggle, &QPushButton::clicked, this, [this, roomId = room.id, id = opening.id] { toggleOpening(roomId, id); });
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(detail::sliderPosition(angle, largest));
    auto* value = new QLabel(detail::openingValueText(percent ? slider->value() : angle, percent));
    value->setProperty("role", "value");
    value->setMinimumWidth(36);
    connect(slider, &QSlider::valueChanged, value, [value, largest, percent](int v) {
        value->setText(detail::openingValueText(percent ? v : detail::sliderValue(v, largest), percent));
    });
    connect(slider, &QSlider::sliderReleased, this, [this, slider, largest, roomId = room.id, id = opening.id] {
        sendOpeningStyle(roomId, id, {{"openAngle", detail::sliderValue(slider->value(), largest)}}, trq("Открывание"));
    });
    layout->addWidget(toggle, 0);
    layout->addWidget(slider, 1);
    layout->addWidget(value, 0);
    return panel;
}

void Inspector::openingStyleSections(const model::Room& room, const model::Opening& opening)
{
    if (opening.kind == model::OpeningKind::Door) {
        doorLeafSection(room, opening);
        doorFrameSection(room, opening);
    } else if (opening.kind == model::OpeningKind::Window) {
        windowSashSection(room, opening);
        windowFrameSection(room, opening);
    }
}

}  // namespace qor::ui
