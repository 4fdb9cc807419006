// The start block of a tiled face: its state, the 3 × 3 grid of ready start points with the quick
// start buttons, the cut and seam options, the shift pad and, folded away, the exact marker.
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/ids.h"
#include "cmd/api/runner.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/interact/start_targets.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using layout::AnchorMode;

// The nine ready start points of a face, bottom row first.
class AnchorGrid : public QWidget {
public:
    // A column or row outside 0 to 2 leaves the grid with no chosen dot. The grid is disabled when
    // there is no resolved face, so onPick then gets no clicks.
    AnchorGrid(std::function<void(int, int)> pick, int column, int row, bool enabled)
        : onPick(std::move(pick)), chosenColumn(column), chosenRow(row)
    {
        // Without tracking Qt sends move events just while a button is held, and the hover dot
        // would not follow the pointer.
        setMouseTracking(true);
        setEnabled(enabled);
        setFixedSize(78, 78);
        setCursor(Qt::PointingHandCursor);
    }

    std::function<void(int, int)> onPick;
    int chosenColumn;
    int chosenRow;
    // The cell under the pointer as column and row; (-1, -1) matches no cell and so means no
    // hover.
    QPoint hover{-1, -1};

protected:
    // Handles tooltips by hand because the text depends on the cell under the pointer, and a
    // widget has a single tooltip of its own. Other events go on to QWidget, which dispatches them
    // to the mouse and paint handlers below.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip) return QWidget::event(e);
        auto* help = static_cast<QHelpEvent*>(e);
        // The hit test needs widget coordinates, the tooltip placement below needs global ones. A
        // negative column means the point is on no cell.
        const auto [c, r] = detail::anchorCellAt(help->pos().x(), help->pos().y());
        if (c >= 0) QToolTip::showText(help->globalPos(), detail::anchorCellTip(c, r), this);
        else QToolTip::hideText();
        return true;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const auto [c, r] = detail::anchorCellAt(e->position().x(), e->position().y());
        if (c >= 0 && onPick) onPick(c, r);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const auto [c, r] = detail::anchorCellAt(e->position().x(), e->position().y());
        hover = QPoint(c, r);
        update();
    }
    // Move events stop once the pointer is outside, so the last hovered dot has to be cleared
    // here.
    void leaveEvent(QEvent*) override
    {
        hover = QPoint(-1, -1);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::instance();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double radius = theme.metrics().radiusS;
        p.setPen(pixelPen(p, theme.palette().border, 1));
        p.setBrush(theme.palette().raised);
        p.drawRoundedRect(pixelRect(p, QRectF(rect()), 1), radius, radius);
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The widget is 78 pixels wide, three cells of 26 with centres at 13, 39 and 65.
                // Rows count from the bottom while Qt's y grows downwards, hence 2 - r: row 0 is
                // drawn at y = 65 and row 2 at y = 13.
                const QPointF centre(13 + 26 * c, 13 + 26 * (2 - r));
                const bool chosen = c == chosenColumn && r == chosenRow;
                // A chosen dot keeps its own size under the pointer, so hovering over it does not
                // shrink it from 6 to 5.
                const bool hovered = !chosen && hover == QPoint(c, r);
                p.setBrush(chosen || hovered ? theme.palette().text : theme.palette().outline);
                const double dot = chosen ? 6 : hovered ? 5 : 3;
                p.drawEllipse(centre, dot, dot);
            }
    }
};

// Turns a grid index into the alignment word for layout.setStartPoint: 0 is min, 1 is center, and
// anything else is max.
const char* anchorName(int index) { return index == 0 ? "min" : index == 1 ? "center" : "max"; }

// Finds a face by its key, or returns null if the room has no such resolved face; callers must
// allow for that. The pointer leads into the collection that session.surfaces gives, so use it
// while building rows and copy out whatever a click handler needs later.
const model::ResolvedSurface* resolvedFace(desktop::Session& session, const model::Room& room, const std::string& key)
{
    const model::ResolvedSurface* found = nullptr;
    for (const model::ResolvedSurface& face : session.surfaces(room))
        if (face.surface.key == key) found = &face;
    return found;
}

}  // namespace

// Puts the block together in display order and resolves the face once for all its rows. Every row
// builder receives the same pick, so their commands address the same face.
void Inspector::startSection(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish)
{
    const desktop::Selection pick = makeSurfaceSelection(room.id, key);
    const bool wall = desktop::wallIndexOfKey(key) >= 0;
    const model::ResolvedSurface* resolved = resolvedFace(workspace->session, room, key);
    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, Theme::instance().metrics().spaceM, 0, 0);
    auto* title = new QLabel(trq("Точка начала"));
    title->setProperty("role", "strong");
    auto* state = new QLabel(finish.autoStart ? trq("авто") : trq("задана вручную"));
    state->setProperty("role", "hint");
    headRow->addWidget(title);
    headRow->addStretch(1);
    headRow->addWidget(state);
    addRow(head);
    startAnchorRow(room, key, finish, pick, resolved);
    startOptionsRow(room, key, pick, resolved);
    startShiftPad(pick, resolved, finish);
    // Rows go to whatever rowLayout points at. It is switched to the fold for the marker rows and
    // the hint, then restored; without the restore, later rows of the panel would end up inside
    // the fold.
    QVBoxLayout* section = rowLayout;
    rowLayout = advancedFold(QStringLiteral("start"));
    startMarkerRows(pick, resolved, wall);
    hintLine(trq("Маркер ✛ на виде тянется мышью и прилипает к углам, осям проёмов и изделий, краям коробов; числа у "
                 "маркера — расстояния до краёв, двойной щелчок — ввести. Саму раскладку тоже можно тянуть."),
             "hint");
    rowLayout = section;
}

// Places the 3 × 3 grid beside a column of quick start buttons. The grid shows the current start
// as a cell found by startAnchorCell from the start point, its alignment modes and the face's
// bounds.
void Inspector::startAnchorRow(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                               const desktop::Selection& pick, const model::ResolvedSurface* resolved)
{
    // An unresolved face gives a default start and an empty box. Both are harmless here, because
    // the grid is then disabled and onPick cannot send coordinates taken from that box.
    const desktop::LayoutStart start = resolved ? desktop::layoutStartOf(*resolved) : desktop::LayoutStart{};
    const geom::Box box = resolved ? geom::bounds(resolved->surface.outline) : geom::Box{};
    const auto [column, row] = detail::startAnchorCell(start.valid, finish.autoStart, start.point.x, start.point.y,
                                                       start.start.x, start.start.y, box);
    auto onPick = [this, pick, box](int c, int r) {
        // Cells listed here have a named start that the layout.startFrom command understands:
        // bottom left, bottom right and the middle. The null cells go on to explicit coordinates;
        // the third row is left out of the list and is filled with nulls.
        static const char* const corners[3][3] = {{"leftCorner", nullptr, "rightCorner"}, {nullptr, "center", nullptr}};
        if (r < 2 && corners[r][c]) {
            run(desktop::surfaceCall(pick, "layout.startFrom", {{"from", corners[r][c]}}), nullptr, QString());
            return;
        }
        // Spreads the three columns and rows over the bounding box of the outline. For a box from
        // 0 to 3000 wide and 0 to 2700 high, the top middle cell (c = 1, r = 2) gives x = 1500, y
        // = 2700, with alignX center and alignY max.
        const double x = detail::tenth(box.minX + (box.maxX - box.minX) * c / 2);
        const double y = detail::tenth(box.minY + (box.maxY - box.minY) * r / 2);
        run(desktop::surfaceCall(pick, "layout.setStartPoint",
                                 {{"x", x}, {"y", y}, {"alignX", anchorName(c)}, {"alignY", anchorName(r)}}),
            nullptr, trq("Точка начала раскладки"));
    };
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::instance().metrics().spaceM);
    // The lambda is copied into the grid together with pick and box, so it does not depend on
    // resolved after this method returns.
    layout->addWidget(new AnchorGrid(onPick, column, row, resolved != nullptr), 0, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    QToolButton* automatic = outlinedToolButton(
        QStringLiteral("bulb"), trq("Автостарт: программа сама выбирает старт — меньше узких подрезок, симметрия"),
        trq("Авто"));
    automatic->setCheckable(true);
    automatic->setChecked(finish.autoStart);
    connect(automatic, &QToolButton::clicked, this, [this, pick] {
        run(desktop::surfaceCall(pick, "layout.setStart", {{"mode", "auto"}}), nullptr, QString());
    });
    QToolButton* symmetric = outlinedToolButton(
        QStringLiteral("flip-horizontal"),
        trq("Симметрично по ширине: одинаковые подрезки слева и справа, ряды по высоте не меняются"), trq("Симметрично"));
    connect(symmetric, &QToolButton::clicked, this, [this, pick] {
        run(desktop::surfaceCall(pick, "layout.startFrom", {{"from", "symmetric"}}), nullptr, QString());
    });
    buttons->addWidget(automatic);
    buttons->addWidget(symmetric);
    // The index is negative for the floor, which both button builders rely on to tell wall items
    // from floor items.
    const int wall = desktop::wallIndexOfKey(key);
    const bool floor = key == model::floorKey();
    buttons->addWidget(openingStartButton(room, wall, floor, pick));
    buttons->addWidget(startFromItemButton(room, wall, floor, pick));
    buttons->addStretch(1);
    layout->addLayout(buttons, 1);
    addRow(line);
}

// Builds the exact controls: two fields for the marker's position and a switch for what part of
// the tile sits in it. All three send layout.setStartPoint with a full set of x, y and both
// alignments, so a change to one value has to carry the others along unchanged.
void Inspector::startMarkerRows(const desktop::Selection& pick, const model::ResolvedSurface* resolved, bool wall)
{
    desktop::LayoutStart start = resolved ? desktop::layoutStartOf(*resolved) : desktop::LayoutStart{};
    // An invalid start may still hold leftover values, so the fields fall back to the defaults.
    if (!start.valid) start = desktop::LayoutStart{};
    const geom::Vec2 at = start.point;
    const QString mx = QString::fromLatin1(layout::anchorModeName(start.start.x));
    const QString my = QString::fromLatin1(layout::anchorModeName(start.start.y));
    // Keeps the alignment modes that were in force when the rows were built, so that typing a
    // coordinate moves the marker and does not change what it holds. The field is passed on to run
    // along with the command.
    auto send = [this, pick, mx, my](double x, double y, ValueField* field, const QString& label) {
        run(desktop::surfaceCall(pick, "layout.setStartPoint",
                                 {{"x", detail::tenth(x)}, {"y", detail::tenth(y)}, {"alignX", mx.toStdString()},
                                  {"alignY", my.toStdString()}}),
            field, label);
    };
    ValueField* fx = valueField(wall ? trq("Маркер от левого угла") : trq("Маркер X"), ValueField::Length, trq("мм"),
                                mmValue(at.x), QStringLiteral("x"), {});
    ValueField* fy = valueField(wall ? trq("Маркер от пола") : trq("Маркер Y"), ValueField::Length, trq("мм"),
                                mmValue(at.y), QStringLiteral("y"), {});
    // Text that does not parse as a length sends nothing. Otherwise the typed x goes out with the
    // y captured at build time; the field for y below mirrors this.
    connect(fx, &ValueField::committed, this, [send, fx, at](const QString& text) {
        if (const auto v = parseLength(text)) send(*v, at.y, fx, trq("Маркер старта по X"));
    });
    connect(fy, &ValueField::committed, this, [send, fy, at](const QString& text) {
        if (const auto v = parseLength(text)) send(at.x, *v, fy, trq("Маркер старта по Y"));
    });
    addRow(pairRow(fx, fy));
    auto* caption = new QLabel(trq("В маркере"));
    caption->setProperty("role", "muted");
    addRow(caption);
    auto* holds = new Segmented;
    holds->addSegment(QStringLiteral("joint"), trq("Шов"), trq("В маркере — перекрестие швов"));
    holds->addSegment(QStringLiteral("min"), trq("Угол"), trq("В маркере — угол плитки: плитка идёт вправо и вверх"));
    holds->addSegment(QStringLiteral("center"), trq("Центр"), trq("В маркере — центр плитки"));
    // The switch has one value for two axes, so center and joint are shown if both axes agree.
    // Everything else falls to min: x centred with y at a joint, for example, shows the corner
    // segment.
    const bool centre = start.start.x == AnchorMode::Center && start.start.y == AnchorMode::Center;
    const bool joint = start.start.x == AnchorMode::Joint && start.start.y == AnchorMode::Joint;
    holds->setCurrent(centre ? QStringLiteral("center") : joint ? QStringLiteral("joint") : QStringLiteral("min"));
    // Applies the chosen mode to both axes and leaves the point where it is, so a start with mixed
    // modes becomes uniform after a switch.
    connect(holds, &Segmented::changed, this, [this, pick, at](const QString& id) {
        const std::string mode = id == u"center" ? "center" : id == u"min" ? "min" : "joint";
        run(desktop::surfaceCall(pick, "layout.setStartPoint",
                                 {{"x", detail::tenth(at.x)}, {"y", detail::tenth(at.y)}, {"alignX", mode}, {"alignY", mode}}),
            nullptr, trq1("Что в маркере: %1", id));
    });
    addRow(holds);
}

}  // namespace qor::ui
