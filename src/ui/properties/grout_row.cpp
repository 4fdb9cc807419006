// The grout row of a tiled face: the automatic choice and the catalogue grouts nearest in colour to
// the tile, cement first, then epoxy.
#include "ui/properties/grout_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "estimate/grout_choice.h"
#include "model/catalog.h"
#include "ui/kit/theme.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// The fixed square side makes the ellipses painted inside it circles. Being checkable, the button
// keeps the selected state itself, and paintEvent reads it from there.
GroutSwatch::GroutSwatch(const QColor& c, bool isEpoxy, bool isAutomatic, QWidget* parent)
    : QAbstractButton(parent), color(c), epoxy(isEpoxy), automatic(isAutomatic)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    const int side = Theme::instance().metrics().rowHeight;
    setFixedSize(side, side);
}

GroutSwatch::~GroutSwatch() = default;

// The ring depends on underMouse, so entering and leaving must each ask for a repaint; otherwise
// the hover ring would appear or vanish only at some later one.
void GroutSwatch::enterEvent(QEnterEvent*) { update(); }

void GroutSwatch::leaveEvent(QEvent*) { update(); }

// Painted from the bottom up: ring, colour disc, gloss, letter. Each step sets its own pen and
// brush because the painter keeps those of the step before.
void GroutSwatch::paintEvent(QPaintEvent*)
{
    const Theme::Palette& pal = Theme::instance().palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring's 2 px pen is centred on this outline, so 1 px of inset keeps its outer half inside
    // the widget.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isChecked() || underMouse()) {
        p.setBrush(Qt::NoBrush);
        // The checked ring takes the warm accent of the brand (#B5532F light, #E08A68 dark).
        p.setPen(QPen(isChecked() ? pal.brand : pal.borderStrong, 2));
        p.drawEllipse(outer);
    }
    // Of these 4 px the ring takes 1 and the disc's border 0.5, which leaves a 2.5 px gap between
    // them.
    const QRectF inner = outer.adjusted(4, 4, -4, -4);
    p.setBrush(color);
    p.setPen(QPen(pal.border, 1));
    p.drawEllipse(inner);
    if (epoxy) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawEllipse(QRectF(inner.left() + 0.22 * inner.width(), inner.top() + 0.18 * inner.height(),
                             0.28 * inner.width(), 0.2 * inner.height()));
    }
    if (automatic) {
        p.setFont(Theme::instance().font(12, 500));
        // Dark letter on light grout, light letter on dark: #808080 has a lightness of about 0.5
        // and so gets the white one.
        p.setPen(color.lightnessF() > 0.55 ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 220));
        p.drawText(inner, Qt::AlignCenter, trq("А"));
    }
}

// Accepts only the seven-character form, although QColor would also read names and shorter forms.
// The length is tested before the first character is read, and the validity check catches text
// such as "#12GG00". A null grout gets the neutral colour too.
QColor groutColor(const model::Sku* grout)
{
    if (grout && grout->color.size() == 7 && grout->color[0] == '#') {
        const QColor c(QString::fromStdString(grout->color));
        if (c.isValid()) return c;
    }
    return Theme::instance().palette().previewBg;
}

// Works out the automatic grout and the one in force, then builds the caption and the swatches. A
// click only runs a command on the picked face.
QWidget* Inspector::groutRow(const model::SurfaceFinish& finish, const desktop::Selection& pick)
{
    desktop::Session& session = workspace->session;
    // The first tile of the finish stands for the whole face when colours are matched.
    const model::Sku* tile = finish.skuSlots.empty() ? nullptr : model::findSku(session.catalog, finish.skuSlots.front());
    // The automatic choice is asked for on a copy with the face's own grout removed, so that it
    // can be shown even while another grout is chosen.
    model::SurfaceFinish automaticFinish = finish;
    automaticFinish.groutSku.clear();
    const model::Sku* automatic = model::findSku(session.catalog, session.groutLabel(automaticFinish));
    // May be null when the catalogue lacks the grout; the caption then carries no name.
    const model::Sku* current = finish.groutSku.empty() ? automatic : model::findSku(session.catalog, finish.groutSku);

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::instance().metrics().spaceXs);
    auto* caption = new QLabel(trq1("Затирка%1", current ? QStringLiteral(" · ") + QString::fromStdString(current->name)
                                                         : QString()));
    caption->setProperty("role", "muted");
    caption->setWordWrap(true);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // Keeps its own copy of the pick, as the clicks come after this call has returned.
    auto setFaceGrout = [this, pick](const std::string& id) {
        run(desktop::surfaceCall(pick, "surface.setGrout", {{"sku", id}}), nullptr, QString());
    };
    // The null test has to precede isEpoxyGrout, which needs a grout to refer to.
    auto* autoSwatch = new GroutSwatch(groutColor(automatic), automatic && model::isEpoxyGrout(*automatic), true, box);
    autoSwatch->setChecked(finish.groutSku.empty());
    autoSwatch->setToolTip(trq1("Авто: затирка из карточки плитки, иначе цементная в тон плитки%1",
                                automatic ? QStringLiteral("\n") + trq1("Сейчас: %1", QString::fromStdString(automatic->name))
                                          : QString()));
    connect(autoSwatch, &QAbstractButton::clicked, this, [setFaceGrout] { setFaceGrout(std::string()); });
    row->addWidget(autoSwatch);
    // A face without a known tile has nothing to match against and shows the automatic swatch
    // alone.
    if (tile) {
        // Asks for four grouts of kind 0, then two of kind 1, which is the epoxy kind.
        for (const auto& [kind, count] : {std::pair{0, 4}, std::pair{1, 2}}) {
            // A copy: the session's candidate cache may be refilled by the next lookup.
            const std::vector<model::Sku> grouts = session.groutCandidates(tile->id, kind, std::uint64_t(count));
            for (const model::Sku& grout : grouts) {
                auto* swatch = new GroutSwatch(groutColor(&grout), kind == 1, false, box);
                // While the choice is automatic this marks none of them, even if one is the very
                // grout chosen automatically.
                swatch->setChecked(grout.id == finish.groutSku);
                QString tip = QString::fromStdString(grout.name);
                if (kind == 1) tip += QStringLiteral("\n") + trq("Эпоксидная: свой расход, запас и очиститель в смете");
                swatch->setToolTip(tip);
                // The id is copied because the list of grouts ends with this pass of the loop.
                connect(swatch, &QAbstractButton::clicked, this, [setFaceGrout, id = grout.id] { setFaceGrout(id); });
                row->addWidget(swatch);
            }
        }
    }
    row->addStretch(1);
    column->addLayout(row);
    return box;
}

}  // namespace qor::ui
