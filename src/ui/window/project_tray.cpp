/*
 * Floats a row of tile swatches over the canvas, where a click puts a tile on the brush. Workspace
 * signals, theme changes and setAllowed() all lead to refresh(), which gathers the tile ids,
 * rebuilds the buttons if needed, then shows, sizes, places and raises the strip. shownIds_ and
 * shownBrush_ record what the present buttons were built from. A click writes to the workspace
 * alone, and the tray follows through the signals.
 */
#include "ui/window/project_tray.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "desktop/interact/brush_payloads.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

constexpr std::size_t kTrayTiles = 6;

// One used tile: its swatch, covered while the pointer rests on it, outlined when on the brush.
class TileButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QPixmap pixmap;
    bool current = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::instance();
        const Theme::Palette& c = theme.palette();
        const double r = theme.metrics().radiusS;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The swatch starts 2.5 px in. The 2 px ring of the current tile is centred 1 px in and
        // covers 0 to 2 px, so half a pixel stays free between them.
        const QRectF inner = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        QPainterPath clip;
        clip.addRoundedRect(inner, r, r);
        // The clip must end before the outline is drawn, because the ring of the current tile lies
        // outside it and would be cut away.
        p.save();
        p.setClipPath(clip);
        p.fillRect(inner, c.container);
        if (!pixmap.isNull()) p.drawPixmap(inner.toRect(), pixmap);
        if (underMouse()) p.fillRect(inner, c.hover);
        p.restore();
        p.setBrush(Qt::NoBrush);
        if (current) {
            p.setPen(QPen(c.brand, 2));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
        } else {
            p.setPen(QPen(c.border, 1));
            p.drawRoundedRect(inner, r, r);
        }
    }
};

}  // namespace

ProjectTray::ProjectTray(Workspace* workspace, QWidget* parent) : QWidget(parent), workspace_(workspace)
{
    setObjectName(QStringLiteral("projectTray"));
    const Theme::Metrics& m = Theme::instance().metrics();
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(m.spaceS, m.spaceXs, m.spaceXs, m.spaceXs);
    layout_->setSpacing(m.spaceXs);
    // The braced list compiles only while these signals share one signature; a signal with other
    // parameters needs its own connect.
    for (auto signal : {&Workspace::documentChanged, &Workspace::projectChanged, &Workspace::roomChanged,
                        &Workspace::catalogChanged, &Workspace::brushChanged})
        connect(workspace_, signal, this, &ProjectTray::refresh);
    // A new theme changes neither ids nor brush, so the record is cleared to make refresh() see a
    // difference and build the buttons with the new metrics.
    connect(&Theme::instance(), &Theme::changed, this, [this] {
        shownIds_.clear();
        refresh();
    });
    if (parent) parent->installEventFilter(this);
    // An explicit hide keeps Qt from showing the empty tray along with its canvas.
    hide();
}

void ProjectTray::refresh()
{
    const desktop::Session& session = workspace_->session;
    // Stays empty when the tray is not allowed or no project is open, which then hides the tray
    // just as a project without tiles does.
    std::vector<std::string> ids;
    if (allowed_ && session.projectOpen)
        ids = desktop::projectTiles(session.project, session.catalog, workspace_->roomId, kTrayTiles);
    // isHidden() gives the tray's own state; isVisible() would also be false while the canvas is
    // off screen and would miss a change.
    const bool wasHidden = isHidden();
    const QRect before = geometry();
    if (ids != shownIds_ || workspace_->brush != shownBrush_) {
        // Set before rebuild(), which compares each id with it to outline the current tile.
        shownBrush_ = workspace_->brush;
        rebuild(ids);
    }
    setVisible(!ids.empty());
    if (!ids.empty()) {
        // The size comes first, as place() works out the top edge from height().
        adjustSize();
        place();
        raise();
    }
    // place() reports moves only. Comparing the whole geometry also catches a tray that grew wider
    // at the same corner, for example by one more tile.
    if (isHidden() != wasHidden) Q_EMIT changed();
    else if (!isHidden() && geometry() != before) Q_EMIT placed();
}

void ProjectTray::rebuild(const std::vector<std::string>& ids)
{
    shownIds_ = ids;
    // A rebuild also runs inside the click of one of these buttons, so they go later.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater() waits for the event loop, so the old widgets are hidden now to keep
            // them from showing among the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller; deleting it leaves its widget alone.
        delete item;
    }
    if (ids.empty()) return;
    const Theme::Metrics& m = Theme::instance().metrics();
    const int side = m.rowHeight + 2;
    auto* caption = new QLabel(trq("В проекте"), this);
    caption->setProperty("role", QStringLiteral("hint"));
    layout_->addWidget(caption);
    for (const std::string& id : ids) {
        const model::Sku* sku = model::findSku(workspace_->session.catalog, id);
        if (!sku) continue;
        auto* button = new TileButton(this);
        button->setFixedSize(side, side);
        button->setCursor(Qt::PointingHandCursor);
        button->pixmap = tileSwatch(&workspace_->session, *sku, side, devicePixelRatioF(), false);
        button->current = id == shownBrush_;
        button->setToolTip(trq2("%1 · %2 — взять кистью", QString::fromStdString(sku->name),
                                QString::fromStdString(desktop::tileSizeText(*sku))));
        // The id is captured by value, since the list it comes from ends with refresh().
        connect(button, &QToolButton::clicked, this, [this, id] {
            workspace_->setBrush(id);
            workspace_->setBrushKeep(true);
        });
        layout_->addWidget(button);
    }
    auto* plus = new QToolButton(this);
    plus->setAutoRaise(true);
    plus->setFixedSize(side, side);
    plus->setToolTip(trq("Выбрать в каталоге (Ctrl+Shift+C)"));
    setIcon(plus, QStringLiteral("plus"));
    connect(plus, &QToolButton::clicked, this, &ProjectTray::openCatalog);
    layout_->addWidget(plus);
    // Widgets added to a visible parent stay hidden until shown, and a layout gives hidden ones no
    // room. The layout holds widgets only, so widget() is not null here.
    for (int i = 0; i < layout_->count(); ++i) layout_->itemAt(i)->widget()->show();
}

void ProjectTray::setAllowed(bool on)
{
    if (on == allowed_) return;
    allowed_ = on;
    refresh();
}

void ProjectTray::place()
{
    QWidget* canvas = parentWidget();
    if (!canvas) return;
    const int f = Theme::instance().metrics().floatInset;
    const QRect area = canvas->rect();
    const QPoint before = pos();
    // With a 600 px high canvas, a 12 px inset and a 40 px tray, the top is 599 - 12 - 40 = 547.
    move(area.left() + f, area.bottom() - f - height());
    if (pos() != before && !isHidden()) Q_EMIT placed();
}

int ProjectTray::occupiedHeight() const { return isHidden() ? 0 : height() + Theme::instance().metrics().spaceS; }

bool ProjectTray::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden tray can skip this, because refresh() places it again when it shows. The event is
    // passed on, so the canvas still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QWidget::eventFilter(watched, event);
}

void ProjectTray::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.palette().border, 1));
    p.setBrush(theme.palette().raised);
    const double r = theme.metrics().radiusM;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

}  // namespace qor::ui
