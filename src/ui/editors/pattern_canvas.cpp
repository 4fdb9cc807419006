// The pattern canvas's pieces and operations: adding, duplicating, deleting and turning tiles,
// the joint with its re-spacing, the undo snapshots, snapping and the view fit.

#include "ui/editors/pattern_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "model/catalog.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

// Edits one flat vector of pieces in pattern millimetres, y upwards, and keeps the scale and
// offset that map them to widget pixels. The selection holds indices into that vector, so
// replacing or removing pieces also clears it. Operations such as adding or turning call pushUndo
// before they touch the pieces, then emit signals and ask for a repaint. moveSelection and
// snapSelection do none of this, which lets a drag, a nudge or a drop use them under a single
// snapshot.
constexpr std::size_t kUndoLimit = 200;

geom::Box boundsOf(const std::vector<EditPiece>& pieces, const std::vector<int>& which)
{
    geom::Box box;
    for (int i : which)
        for (geom::Vec2 p : pieces[std::size_t(i)].outline()) box.expand(p);
    return box;
}

geom::Vec2 turned(geom::Vec2 p, geom::Vec2 about, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const geom::Vec2 d = p - about;
    return {about.x + d.x * std::cos(r) - d.y * std::sin(r), about.y + d.x * std::sin(r) + d.y * std::cos(r)};
}

}  // namespace

geom::Polygon EditPiece::outline() const
{
    return geom::rotated(geom::rect(-length / 2, -width / 2, length, width), angle, {x, y});
}

geom::Box piecesBounds(const std::vector<EditPiece>& pieces)
{
    geom::Box box;
    for (const EditPiece& piece : pieces)
        for (geom::Vec2 p : piece.outline()) box.expand(p);
    return box;
}

PatternCanvas::PatternCanvas(desktop::Session& s, QWidget* parent)
    : QWidget(parent), session(s), check(std::make_unique<layout::CustomCheck>())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setMinimumSize(360, 300);
}

// Defined here because the header only forward-declares CustomCheck, and unique_ptr needs the
// complete type to delete it.
PatternCanvas::~PatternCanvas() = default;

// Must run before the change, since it copies the pieces as they stand; the selection is not part
// of the snapshot. Beyond the limit the oldest snapshot goes first.
void PatternCanvas::pushUndo()
{
    undoStack.push_back(pieces);
    if (undoStack.size() > kUndoLimit) undoStack.erase(undoStack.begin());
}

void PatternCanvas::addTile(const model::Sku& sku)
{
    pushUndo();
    EditPiece piece{sku.id, sku.size[0], sku.size[1], 0, 0, 0};
    if (!pieces.empty()) {
        const geom::Box box = piecesBounds(pieces);
        // One joint to the right of everything, level with the lowest edge: after a 600 × 300 tile
        // at the origin with a 2 mm joint, x is 300 + 2 + 300 = 602 and y is -150 + 150 = 0.
        piece.x = box.maxX + joint + piece.length / 2;
        piece.y = box.minY + piece.width / 2;
    }
    pieces.push_back(piece);
    selection = {int(pieces.size()) - 1};
    if (pieces.size() == 1) fitView();
    Q_EMIT piecesChanged();
    update();
    Q_EMIT selectionChanged();
}

void PatternCanvas::duplicateSelection()
{
    if (selection.empty()) return;
    pushUndo();
    // Measured once, so each copy moves by the same width plus joint and the group keeps its
    // arrangement.
    const geom::Box box = boundsOf(pieces, selection);
    std::vector<int> copies;
    for (int i : selection) {
        // Taken by value because the push_back below may reallocate the vector.
        EditPiece copy = pieces[std::size_t(i)];
        copy.x += box.maxX - box.minX + joint;
        pieces.push_back(copy);
        copies.push_back(int(pieces.size()) - 1);
    }
    selection = copies;
    Q_EMIT piecesChanged();
    update();
    Q_EMIT selectionChanged();
}

void PatternCanvas::deleteSelection()
{
    if (selection.empty()) return;
    pushUndo();
    std::vector<int> doomed = selection;
    // Highest index first, as erasing shifts everything behind it: with 1 and 3 selected, removing
    // 1 first would turn the old 3 into 2.
    std::sort(doomed.rbegin(), doomed.rend());
    for (int i : doomed) pieces.erase(pieces.begin() + i);
    selection.clear();
    Q_EMIT piecesChanged();
    update();
    Q_EMIT selectionChanged();
}

void PatternCanvas::rotateSelection(double degrees)
{
    if (selection.empty()) return;
    pushUndo();
    // The mean of the centres: a lone piece turns in place, while the members of a group also
    // travel around this point.
    geom::Vec2 centre;
    for (int i : selection) centre = centre + geom::Vec2{pieces[std::size_t(i)].x, pieces[std::size_t(i)].y};
    centre = centre * (1.0 / double(selection.size()));
    for (int i : selection) {
        EditPiece& piece = pieces[std::size_t(i)];
        const geom::Vec2 c = turned({piece.x, piece.y}, centre, degrees);
        piece.x = c.x;
        piece.y = c.y;
        // Adding 720 keeps the fmod argument positive for negative turns: 30 - 90 + 720 = 660
        // gives 300, not -60.
        piece.angle = std::fmod(piece.angle + degrees + 720, 360);
    }
    Q_EMIT piecesChanged();
    update();
}

void PatternCanvas::setSelectionAngle(double degrees)
{
    if (selection.empty()) return;
    // Only the primary piece ends at the given angle; the rest turn along. With the primary at 30
    // and another at 0, asking for 90 turns both by 60, leaving the other at 60.
    rotateSelection(degrees - selectionAngle());
}

double PatternCanvas::selectionAngle() const
{
    return selection.empty() ? 0 : pieces[std::size_t(selection.front())].angle;
}

void PatternCanvas::setJoint(double mm)
{
    if (std::abs(mm - joint) < 1e-9) return;
    pushUndo();
    // Needs the old joint, so it precedes the assignment. The reach grows with the piece count
    // because shifts add up along a row: from 2 to 5 mm with four pieces it is 3 * 5 + 0.5 = 15.5
    // mm.
    const double tolerance = std::abs(mm - joint) * double(pieces.size() + 1) + 0.5;
    joint = mm;
    // From the bottom row upwards, left to right: each piece keeps the new joint to those before it.
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const geom::Box box = geom::bounds(pieces[i].outline());
        // The bottom edge decides and the left edge breaks ties: 1000 mm across weighs as much as
        // 1 mm up.
        order.emplace_back(box.minY + 0.001 * box.minX, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<geom::Polygon> placed;
    for (const auto& [key, i] : order) {
        EditPiece& piece = pieces[i];
        const geom::Vec2 shift = layout::snapEditorPiece(piece.outline(), placed, joint, tolerance);
        piece.x += shift.x;
        piece.y += shift.y;
        // The outline is taken again after the shift, so later pieces are spaced from the new
        // position.
        placed.push_back(piece.outline());
    }
    Q_EMIT piecesChanged();
    update();
}

void PatternCanvas::setPieces(std::vector<EditPiece> next)
{
    pieces = std::move(next);
    undoStack.clear();
    selection.clear();
    fitView();
    Q_EMIT piecesChanged();
    update();
}

void PatternCanvas::showCheck(geom::Vec2 a, geom::Vec2 b, const layout::CustomCheck& result)
{
    repeatA = a;
    repeatB = b;
    *check = result;
    update();
}

void PatternCanvas::undo()
{
    if (undoStack.empty()) return;
    pieces = std::move(undoStack.back());
    undoStack.pop_back();
    // The indices belong to the replaced vector and could lie past the end of the restored one.
    selection.clear();
    Q_EMIT piecesChanged();
    update();
    Q_EMIT selectionChanged();
}

void PatternCanvas::fitView()
{
    geom::Box box = piecesBounds(pieces);
    if (pieces.empty()) box = {-300, -300, 300, 300};
    // Leaves room around the pieces for the neighbouring repeats: the 600 mm box of an empty
    // canvas gives 600 * 2.2 + 200 = 1520 mm, so a 760 pixel side yields a scale of 0.5.
    const double extent = std::max(box.maxX - box.minX, box.maxY - box.minY) * 2.2 + 200;
    scale = std::clamp(double(std::min(width(), height())) / extent, 0.02, 4.0);
    const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    offset = QPointF(width() / 2.0 - cx * scale, height() / 2.0 + cy * scale);
    update();
}

void PatternCanvas::snapSelection()
{
    if (selection.empty()) return;
    std::vector<geom::Polygon> others;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (std::find(selection.begin(), selection.end(), int(i)) == selection.end()) others.push_back(pieces[i].outline());
    // The theme gives the reach in pixels; dividing by the scale keeps it constant on screen at
    // any zoom.
    const double tolerance = Theme::instance().metrics().patternSnap / scale;
    const geom::Vec2 shift =
        layout::snapEditorPiece(pieces[std::size_t(selection.front())].outline(), others, joint, tolerance);
    // The shift is found for the primary piece alone but applied to the whole selection, so the
    // group stays rigid.
    moveSelection(shift.x, shift.y);
}

void PatternCanvas::moveSelection(double dx, double dy)
{
    for (int i : selection) {
        pieces[std::size_t(i)].x += dx;
        pieces[std::size_t(i)].y += dy;
    }
}

// Flips y, as widget y grows downwards: with scale 0.5 and offset (100, 200), the point (40, 60)
// lands at (120, 170). toPattern is the exact inverse, and the two must change together.
QPointF PatternCanvas::toWidget(geom::Vec2 p) const { return {offset.x() + scale * p.x, offset.y() - scale * p.y}; }

geom::Vec2 PatternCanvas::toPattern(QPointF p) const
{
    return {(p.x() - offset.x()) / scale, -(p.y() - offset.y()) / scale};
}

int PatternCanvas::hitTest(QPointF p) const
{
    const geom::Vec2 at = toPattern(p);
    // Backwards, because later pieces are painted over earlier ones.
    for (int i = int(pieces.size()) - 1; i >= 0; --i)
        if (geom::contains(pieces[std::size_t(i)].outline(), at)) return i;
    return -1;
}

QPointF PatternCanvas::handlePos() const
{
    // Far enough away that the distance test against the pointer fails, so callers need no
    // separate check.
    if (selection.size() != 1) return {-1e9, -1e9};
    const EditPiece& piece = pieces[std::size_t(selection.front())];
    // The smallest widget y is the highest corner on screen, whatever the piece's angle.
    double top = 1e300;
    for (geom::Vec2 corner : piece.outline()) top = std::min(top, toWidget(corner).y());
    return {toWidget({piece.x, piece.y}).x(), top - Theme::instance().metrics().patternHandle};
}

// The cross product is the area of the repeat cell, near zero when the vectors are parallel or
// either is zero.
bool PatternCanvas::degenerate() const { return std::abs(repeatA.x * repeatB.y - repeatA.y * repeatB.x) < 1e-6; }

}  // namespace qor::ui
