#pragma once
// The drawing area of the own-pattern editor: the tiles of one repeat laid out in millimetres,
// moved, turned, duplicated and deleted with snapping at the joint and an undo of its own, with
// the repeats, joints, gaps and overlaps painted around them.

#include <memory>
#include <string>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "geom/geometry.h"

class QPainter;
class QPainterPath;

namespace qor::desktop {
class Session;
}

namespace qor::layout {
struct CustomCheck;
}

namespace qor::model {
struct Sku;
}

namespace qor::ui {

/// One tile of the pattern being drawn: its article, sides, centre and turn.
struct EditPiece {
    std::string sku;
    double length = 0;  ///< mm along the piece's own x axis
    double width = 0;   ///< mm along its own y axis
    double x = 0;       ///< centre, mm
    double y = 0;
    double angle = 0;  ///< degrees counter-clockwise, in [0, 360)

    /// The rectangle turned by the angle about the centre.
    geom::Polygon outline() const;
};

/// The bounding box of every piece's outline (empty without pieces).
geom::Box piecesBounds(const std::vector<EditPiece>& pieces);

/// The canvas of the pattern editor.
class PatternCanvas : public QWidget {
    Q_OBJECT
public:
    enum class DragMode { None, Move, Rotate, Pan };

    PatternCanvas(desktop::Session& session, QWidget* parent);
    ~PatternCanvas() override;

    // Operations (pattern_canvas.cpp).
    void addTile(const model::Sku& sku);
    void duplicateSelection();
    void deleteSelection();
    /// Turns the selection about its mean centre, counter-clockwise for positive degrees.
    void rotateSelection(double degrees);
    void setSelectionAngle(double degrees);
    double selectionAngle() const;
    /// Stores the joint and re-spaces the pieces so that facing edges keep it.
    void setJoint(double mm);
    void setPieces(std::vector<EditPiece> next);
    /// The repeat vectors and the check the editor computed, for painting.
    void showCheck(geom::Vec2 a, geom::Vec2 b, const layout::CustomCheck& result);
    void undo();
    void fitView();
    /// Moves the selection so that the primary piece snaps to the others.
    void snapSelection();

    QPointF toWidget(geom::Vec2 p) const;
    geom::Vec2 toPattern(QPointF p) const;
    /// The topmost piece under the widget point, −1 when none.
    int hitTest(QPointF p) const;
    /// The rotation handle of a single selected piece, far outside the widget otherwise.
    QPointF handlePos() const;
    bool degenerate() const;

    desktop::Session& session;
    std::vector<EditPiece> pieces;
    std::vector<std::vector<EditPiece>> undoStack;  ///< at most 200 snapshots
    std::vector<int> selection;                     ///< the first entry is the primary piece
    double joint = 2.0;
    geom::Vec2 repeatA;
    geom::Vec2 repeatB;
    std::unique_ptr<layout::CustomCheck> check;  ///< never null
    double scale = 0.5;  ///< pixels per mm
    QPointF offset;      ///< widget position of the pattern origin
    DragMode drag = DragMode::None;

Q_SIGNALS:
    /// The pieces changed, or a mouse button was released.
    void piecesChanged();
    void selectionChanged();

protected:
    // Input (pattern_canvas_input.cpp).
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Painting (pattern_canvas_paint.cpp).
    void paintEvent(QPaintEvent* event) override;

private:
    void pushUndo();
    void moveSelection(double dx, double dy);
    void pressPiece(int index, bool shift);
    void dragMove(QMouseEvent* event);
    void dragRotate(QMouseEvent* event);
    QPainterPath mappedPath(const geom::Polygon& polygon) const;
    void paintPiece(QPainter& p, const EditPiece& piece, geom::Vec2 shift, bool ghosted);
    void paintMarks(QPainter& p) const;
    void paintSelection(QPainter& p) const;

    QPointF pressPoint_;
    QPointF lastPoint_;
    std::vector<geom::Vec2> dragOrigins_;
};

}  // namespace qor::ui
