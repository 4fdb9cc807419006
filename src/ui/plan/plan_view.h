#pragma once
// The two-dimensional canvas: the floor plan of the project, the plan of one room, one wall of the
// current room as an elevation or the floor of that room. It paints rooms, tiles, walls, openings,
// objects, labels and dimensions from a geometry cache that only document, drawing, room and project
// changes rebuild, and it never changes the project itself: every edit is a tool call handed to the
// workspace. Its members are defined over the files of this folder, one per concern.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QTransform>
#include <QWidget>

#include "cmd/api/script.h"
#include "desktop/interact/block_draft.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/elevation_geometry.h"
#include "desktop/interact/hit_shape.h"
#include "desktop/interact/object_placement.h"
#include "desktop/interact/opening_placement.h"
#include "desktop/interact/placement_snap.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/snap_tracking.h"
#include "desktop/interact/start_targets.h"
#include "model/project.h"
#include "room/plan_rooms.h"
#include "ui/plan/label_placement.h"
#include "ui/plan/wall_raster.h"
#include "ui/plan/wall_strip.h"
#include "ui/workspace/light_tool.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QCursor;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QWheelEvent;

namespace qor::cmd::api {
struct ScriptResult;
}

namespace qor::desktop {
struct SnapScene;
}

namespace qor::model {
struct ResolvedSurface;
struct SeamMark;
struct Catalog;
struct SolidSideHit;
}  // namespace qor::model

namespace qor::ui {

class PlanView;
class Theme;
class Workspace;
struct ToolSettings;



/// The key of a face's reveal state: room id, surface key and the rounded first outline point.
std::string faceRevealKey(const std::string& roomId, const model::ResolvedSurface& face);
/// A hash of what fixes the start of the face's layout.
std::uint64_t layoutSignature(const model::ResolvedSurface& face);
/// The stored start point of the face's finish, else its layout origin (face millimetres).
geom::Vec2 revealCentre(const model::ResolvedSurface& face);
/// The "#RRGGBB" colour of the face's first article; `fallback` for anything else.
QColor skuColor(const model::ResolvedSurface& face, const model::Catalog& catalog, const QColor& fallback);


/// Solids of the outline list filled in their finish material colour (painter in millimetres).
void paintSolidFinishes(QPainter& painter, const model::Room& room, const model::Catalog& library,
                        const std::vector<desktop::HitShape>& outlines);
/// The shelves of the room's niches on one wall (painter in elevation millimetres).
void paintNicheShelves(QPainter& painter, const model::Room& room, int wall, const model::Catalog& library);

/// The angle at the vertex between the rays to a and b, 0 … 180 degrees; 0 when a ray is shorter
/// than 1e-6 mm.
double vertexAngle(geom::Vec2 a, geom::Vec2 vertex, geom::Vec2 b);
/// The turning-arrow cursor, made once.
QCursor rotateCursor();
/// The resize cursor nearest to a direction in screen pixels.
QCursor directionCursor(QPointF direction);
/// The glyph of a snap kind at a widget point.
void paintSnapMarker(QPainter& painter, const desktop::SnapResult& snap, QPointF point);
/// Signed distance of the point from the line through the first two of `polyPoints`, positive on
/// its left; 0 with fewer points or coinciding ones.
double dimensionOffset(const PlanView& view, geom::Vec2 point);
/// The second end of a dimension's line from p: q itself for an aligned dimension, q taken across
/// onto the horizontal or vertical through p for one that measures along that axis only.
geom::Vec2 dimensionLineEnd(model::DimOrient orient, geom::Vec2 p, geom::Vec2 q);
/// How far a stored dimension's line is drawn from its points, in pixels at the scale: its model
/// offset, and, for one set off on paper, the clearance the plan's own sizes keep on that side.
double dimensionOffsetPx(double offsetModel, double offsetPaper, double scale);

/// The start marker of a selected region with a layout of its own: its selection, origin and angle.
struct RegionStartMarker {
    desktop::Selection sel;
    geom::Vec2 origin;
    double angle = 0.0;
    layout::LayoutParams params;
};

/// A rectangular region of the selected face in the shown face's millimetres.
struct RegionRect {
    std::string regionId;
    geom::Box rect;
};
/// The polygon as an axis-aligned rectangle: four vertices whose area is its box's within 1 mm².
std::optional<geom::Box> axisRectOf(const geom::Polygon& polygon);
/// The four corners of the rectangle, counter-clockwise from its lower left.
geom::Polygon rectPolygon(const geom::Box& rect);

/// "object.resize" of an object resized to the rectangle on the wall's elevation, and "object.transform"
/// when its place along the wall or its height above the floor follows.
std::vector<cmd::api::Call> objectResizeCalls(const model::Room& room, int wall, const model::Object& object,
                                              const model::Asset& asset, const geom::Box& rect);
/// "opening.edit" of the resized opening, or "planOpening.edit" for an opening of a plan wall.
cmd::api::Call openingResizeCall(const model::Project& project, const model::Room& room, const model::Opening& opening,
                                 const geom::Box& rect);
/// The distance along the linked plan opening's segment of a point `along` the room wall (clamped to
/// it); none without the plan wall or the room wall.
std::optional<double> planOpeningAlong(const model::Project& project, const model::Room& room,
                                       const model::Opening& opening, double along);

/// The fill of a laid face by its finish base: tiles on the joint colour, paint, or bare.
QColor finishBaseColour(model::FinishBase base);
/// The door or window target on a wall of the room: the nearest wall closer than the tolerance and
/// longer than the width, the middle on the 10 mm step and half the width from either end.
desktop::PlanWallPick roomWallOpeningTarget(const model::Room& room, geom::Vec2 point, double width, double tolerance);
/// The door or window the tool places with the settings, `width` wide, as its ghost names it
/// ("Окно 1 200×1 400, подоконник 0,5"): each size as the tool's field shows it, to the tenth.
QString openingGhostLabel(bool window, double width, const ToolSettings& settings);
/// The target on the shown wall of the bounds, the middle under `x`; found when the wall is longer
/// than the width.
desktop::PlanWallPick elevationOpeningTarget(const geom::Box& bounds, int wall, double x, double width);
/// The text under `key` of the first call's result; empty when the run failed or it is not a text.
std::string firstResultId(const cmd::api::ScriptResult& result, const char* key);
/// Adds the pattern of a known id to "region.add" parameters, with its first slot tile as "sku".
void patternRegionArgs(nlohmann::json& params, const std::string& patternId);
/// "tiledReveals", and the shelves with their thickness and material when the settings ask for any.
nlohmann::json nicheShelfArgs(const ToolSettings& settings);
/// "niche.add" parameters of the rectangle on the box face, its depth limited by the box.
nlohmann::json boxNicheArgs(const model::Room& room, const model::SolidSideHit& hit, const ToolSettings& settings,
                            double x, double y, double w, double h);
/// "niche.add" parameters of a niche of the set size on the box face at the hit, kept inside the face.
nlohmann::json fitBoxNiche(const model::Room& room, const model::SolidSideHit& hit, const ToolSettings& settings);

/// Whether the room has a finish under the face's surface key; false for a null room or a non-face.
bool hasFinish(const model::Room* room, const desktop::Selection& face);

/// The free distance from the point along the unit direction to the room contour, its blocks, its
/// shower zones and the other objects (not those of the object's group); infinity when none is hit.
double resizeClearance(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                       geom::Vec2 point, geom::Vec2 direction);

/// Which sides a shower zone handle moves: x (the max-x side when `maxX`) and y (the max-y side when `maxY`).
struct ZoneHandleAxes {
    bool x = false;
    bool maxX = false;
    bool y = false;
    bool maxY = false;
};
ZoneHandleAxes zoneHandleAxes(int handle);
/// The handles a zone offers: its free sides 0 … 3 (left, right, bottom, top) and the corners 4 … 7
/// between two free sides when it is box-like, then the drain 8 and a linear drain's ends 9 and 10.
std::vector<int> zoneHandles(const model::Room& room, const model::ShowerZone& zone);
/// Where the handle lies for the zone's box and drain.
geom::Vec2 zoneHandlePoint(int handle, const geom::Box& box, const model::ShowerDrain& drain);
/// The resize cursor of a zone handle: sideways, up and down, diagonal or size-all for the drain.
Qt::CursorShape zoneHandleCursor(int handle);
/// The point mapped proportionally from one box to another (to the new minimum across a flat box).
geom::Vec2 mapToBox(geom::Vec2 point, const geom::Box& from, const geom::Box& to);
/// The direction snapped within 4° to a zone side or a multiple of 45°; (1, 0) for a zero vector.
geom::Vec2 snapDrainDirection(geom::Vec2 v, const geom::Polygon& polygon);
/// A linear drain's centre with its long side put on a parallel zone side and centred on the zone's
/// axis, each within the tolerance.
geom::Vec2 snapLineDrain(geom::Vec2 centre, geom::Vec2 direction, double width, const geom::Polygon& polygon,
                         const geom::Box& box, double tolerance);

/// The tool hint's box, 60 px above the bottom and centred between `left` and `right` (the span no
/// floating panel covers): the text advance and 24 px, at most the span less 16 px on either side.
QRectF toolHintBox(double textAdvance, double left, double right, double height);
/// Where the scale bar at the bottom left of a plan view of this size draws: a bar of at most 120 px
/// with its length in millimetres after it.
QRect scaleBarRect(QSize viewSize);
/// The box of the caption beside the cursor: below right of it, on its other side where it would
/// come within 8 px of the span's right end (`left` … `right`, which no floating panel covers) or of
/// the bottom, and kept 8 px inside the span and the height.
QRectF bubbleRect(QPointF cursor, QSizeF size, double left, double right, double height);

/// The room's first wall item with the id; null without a room or a match.
const model::WallItem* findWallItem(const model::Room* room, const std::string& id);
/// The colour of a water outlet's line: cold, hot, sewer or none.
QColor outletColor(const Theme& theme, model::OutletLine line);

/// The plan canvas over one workspace.
class PlanView : public QWidget {
    Q_OBJECT
public:
    /// A clickable label of the last paint: a number with `onEdit` or a text with `onText`.
    struct LabelArea {
        QRectF rect;
        double value = 0.0;
        std::function<void(double)> onEdit;
        QString text;
        std::function<void(const QString&)> onText;
        bool singleClick = false;
        QString name;  ///< what the number measures, for its refusals («Длина стены 2»); empty: «Размер»
        bool takesZero = true;  ///< 0 is kept: a length rounding to it is advised 0 or a tenth, else sent as 0
    };
    /// A clickable chip of the last paint (the room-type chip: key = room id).
    struct ChipArea {
        QRectF rect;
        std::string key;
    };
    /// A clickable label of the last paint with its tooltip and what a press on it does.
    struct ActionLabel {
        QRectF rect;
        QString tooltip;
        std::function<void()> action;
    };
    /// The seam marks of a room, kept while its surface list stays the same.
    struct SeamCache {
        std::uint64_t stamp = 0;
        std::vector<model::SeamMark> marks;
    };
    /// A tooltip area of the last paint.
    struct TipArea {
        QRectF rect;
        QString text;
    };
    /// A label waiting for the placer, with the callback that paints it at its chosen rectangle.
    struct PendingLabel {
        LabelRequest request;
        std::function<void(QPainter&, const QRectF&, int)> paint;
    };
    /// The part of a floor-plan wall or column footprint inside the wall bodies, and its substrate.
    struct WallShape {
        int material = 0;
        QPainterPath path;
    };
    /// The plan's lower layers (grid, underlay, floors, walls, openings, objects) as one picture, and
    /// what painting them left for the rest of the frame.
    struct PlanLayer {
        QImage image;                    ///< device pixels, opaque
        QTransform transform;            ///< the view transform of the last paint
        std::vector<std::uint64_t> key;  ///< what else the last paint depended on (`planLayerKey`)
        bool reusable = false;           ///< the picture shows the last paint; never while a reveal runs
        std::vector<TipArea> tips;       ///< the narrow-cut tips
        std::vector<QRectF> obstacles;   ///< the label obstacles
        std::vector<const model::ResolvedSurface*> faces;  ///< the faces whose pictures it used
        QImage ground;                   ///< device pixels, opaque: the canvas, grid, underlay and floors
        QTransform groundTransform;      ///< the view transform `ground` shows the floors under
        std::vector<std::uint64_t> groundKey;  ///< what else `ground` depends on, empty while not kept
        std::vector<QRectF> groundPinned;  ///< where `ground` holds what is laid from the widget's corner
        std::vector<TipArea> groundTips;   ///< the narrow-cut tips its painting left
        std::vector<const model::ResolvedSurface*> groundFaces;  ///< the faces whose pictures it used
    };
    /// What the scheme mode paints a face's picture from, in plan mm: the face's outline and, in
    /// the order they are painted, the paths of its pieces of each colour (odd-even).
    struct SchemePaths {
        QPainterPath outline;
        std::vector<std::pair<QRgb, QPainterPath>> colours;
    };
    /// The cached picture of one face's tiles in device pixels.
    struct FaceCacheEntry {
        QImage image;
        QRect rect;
        QTransform transform;
        std::array<std::uint64_t, 4> key{};
        std::int64_t lastUsed = 0;
        QRgb backdrop = 0;  ///< the colour laid under the tiles, 0 for none
        /// The scheme's paths of the face, which every scale renders from, and what they were built for.
        std::shared_ptr<const SchemePaths> scheme;
        std::array<std::uint64_t, 6> schemeKey{};
    };
    /// What a press of the canvas is dragging; the value 8 is not used.
    enum DragKind : std::uint32_t {
        None = 0,
        Pan = 1,
        ObjectMove = 2,
        StartPoint = 3,
        OpeningMove = 4,
        PlanOpeningMove = 5,
        WallVertex = 6,
        LayoutMove = 7,
        ObjectRotate = 9,
        ElevationObjectMove = 10,
        Block = 11,
        Light = 12,
        RegionEdit = 13,
        LayoutRotate = 14,
        ObjectResize = 15,
        DrainHandle = 16,
        WallSegment = 17,
        WallItemMove = 18,
        WallArc = 19,
    };
    /// The items under one point, in order, without repeats or empty picks.
    struct PickList {
        struct Entry {
            desktop::Selection selection;
            std::string name;
        };
        std::vector<Entry> entries;
        /// Appends the item unless it is empty or listed.
        void add(const desktop::Selection& selection, const std::string& name);
        /// The position of the selection; -1 when it is not listed.
        int find(const desktop::Selection& selection) const;
    };
    /// The handle kinds of an edited block, niche, opening or object.
    enum class BlockHandle : int { None = 0, Corner = 1, Edge = 2, Body = 3, Rotate = 4 };
    /// A handle under a point: its kind and index (corners 0 … 3 from (minX, minY) counter-clockwise,
    /// edges 0 bottom, 1 right, 2 top, 3 left; footprint vertices and sides in counter-clockwise order).
    struct BlockHit {
        BlockHandle kind = BlockHandle::None;
        int index = -1;
    };
    /// A handle the target offers and where it lies, mm.
    struct PlacedHandle {
        BlockHit hit;
        geom::Vec2 point;
    };
    /// The selected object with its room and catalogue asset; all null without a selected object,
    /// the asset null when the catalogue does not know it.
    struct ObjectAsset {
        const model::Room* room = nullptr;
        const model::Object* object = nullptr;
        const model::Asset* asset = nullptr;
    };
    /// What the edit handles work on: a block's footprint on the plan, or a rectangle on the shown wall.
    struct BlockTarget {
        bool valid = false;
        bool onElevation = false;
        bool isNiche = false;
        bool isOpening = false;
        bool isObject = false;
        bool bottomFixed = false;  ///< no handles on the bottom corners and bottom edge
        bool sidesFree = true;     ///< false: no corner handles and no left or right edge handles
        std::string roomId;
        std::string itemId;
        geom::Polygon footprint;  ///< counter-clockwise, plan mm
        geom::Box rect;           ///< on the elevation, mm
        double wallLength = 0.0;
        double wallHeight = 0.0;
    };
    /// A catalogue product as it would be placed under the pointer: the placement, the room it was
    /// computed for, the wall of the elevation (−1 the plan) and what is drawn there.
    struct PlaceGhost : desktop::Placement {
        std::string room;
        int wall = -1;
        std::vector<model::SymbolStroke> outline;  ///< plan mm, or the wall's elevation mm
    };
    /// The arrow handles and turn ring around a layout's anchor.
    struct LayoutHandles {
        bool shown = false;
        desktop::Selection target;  ///< the face or region whose layout they move
        QPointF centre;             ///< widget pixels
        double angle = 0.0;
        layout::LayoutParams params;
    };
    /// A snapped layout start and its caption.
    struct AnchorSnap {
        geom::Vec2 point;
        QString caption;
    };
    /// The reveal animation state of one face.
    struct RevealState {
        std::uint64_t signature = 0;
        std::uint64_t documentVersion = 0;
        std::int64_t startMs = -1;
    };

    PlanView(Workspace* workspace, QWidget* parent);
    ~PlanView() override;

    void setShowCutNumbers(bool on);
    void setShowDimensions(bool on);
    /// 0 texture, 1 colour, 2 scheme.
    void setTileView(int mode);

    // View transform, fit and zoom.
    void setWall(int n);
    void fitView();
    /// The box of what a fit shows: the plan's rooms and walls, the strip or the elevation.
    geom::Box drawingBox() const;
    /// Stores the margins of the view that floating panels cover and repaints; fitting then centres
    /// the drawing in the uncovered part.
    void setOcclusion(const QMargins& covered);
    /// Keeps the scale bar clear of the overlays stacked over the bottom left of the view (the tile
    /// tray and the brush chip above it), in view coordinates; empty for none. Repaints when it moves.
    void setScaleBarClearance(const QRect& overlays);
    /// Where the scale bar draws now: in its corner when nothing lies over it there, else right of the
    /// overlays where the uncovered width has room, else above them.
    QRect scaleBarBox() const;
    /// How much room the scale bar takes above the overlays it keeps clear of: its height and gap
    /// when it stands above them, else 0.
    int scaleBarRise() const;
    void zoomBy(double factor);
    QTransform viewTransform() const;
    QPointF toScreen(geom::Vec2 p) const;
    geom::Vec2 toWorld(QPointF p) const;
    bool isFloorView() const;
    bool isFloorPlan() const;
    std::vector<const model::Room*> visibleRooms() const;

    // Geometry cache.
    void rebuildGeometry();
    const desktop::PlanGeometry* geometryFor(const std::string& roomId) const;
    const std::vector<model::ResolvedSurface>& surfacesFor(const model::Room& room);
    const model::Room* roomFor(const std::string& roomId) const;
    /// A length as whole millimetres with thin-space thousands.
    static QString mmText(double mm);

    // Label layer.
    void beginLabels();
    void addLabel(QPainter& painter, int priority, std::vector<QRectF> candidates,
                  std::function<void(QPainter&, const QRectF&, int)> paint, bool force, bool avoidObstacles);
    void addLabelObstacle(const QRectF& rect);
    void flushLabels(QPainter& painter);

    // Paint helpers.
    /// `name` says what the dimension measures when it is typed in and refused; `takesZero` whether
    /// what it measures may be 0 (a block's side may not).
    void paintDimension(QPainter& painter, geom::Vec2 a, geom::Vec2 b, double offsetPx, const QString& text,
                        bool editable, std::function<void(double)> onEdit, double value, const QString& name = {},
                        bool takesZero = true);
    /// The line, ticks and extension lines of a dimension between two widget points at least 4 px apart.
    void paintDimensionLines(QPainter& painter, QPointF A, QPointF B, double offsetPx, const QColor& colour);
    /// A dimension's label of width w offered to the label layer at its candidate boxes, in order.
    void offerDimensionLabel(QPainter& painter, std::vector<QRectF> candidates, const QString& text, double w,
                             bool editable, double angle, std::function<void(double)> onEdit, double value,
                             const QString& name = {}, bool takesZero = true);
    void paintTip(QPainter& painter, QPointF point, const QString& text, bool strong);

    // Hit test and hover text.
    /// The item under a widget point, with the region of a face filled in.
    desktop::Selection pickAt(QPointF point) const;
    /// The raw hit test under a widget point.
    desktop::Selection hitTest(QPointF point) const;
    /// The caption of `hoverSelection` at a plan point; empty when there is nothing to say.
    QString hoverText(geom::Vec2 world) const;
    /// The face whose layout start the view shows and that start in face millimetres; its key and
    /// room go to the outputs once the face is found, even when it has no start.
    std::optional<geom::Vec2> startPointTarget(std::string* surfaceKey, std::string* roomId);
    /// The first vertex of the selected plan wall within 8 px of the point; -1 otherwise.
    int planVertexAt(QPointF point) const;
    /// Whether the point lies within 11 px of the shown start marker of the start-point target.
    bool overStartMarker(QPointF point);
    /// The widget position of the start-point target's start; none without a target.
    std::optional<QPointF> startMarkerPos();
    /// Whether the workspace selection shows the face's start marker: the face itself or its wall;
    /// never the floor in line mode.
    bool isStartFaceSelected(const std::string& roomId, const std::string& surfaceKey) const;

    // Input.
    /// A left press of the select tool, offered to the owners in their fixed order.
    void pressSelectTool(QMouseEvent* event);
    /// The plain click at `pressPos`: selects what is under it and starts the drag of that item.
    void pressSelect();
    /// Selects the hit (else the room or nothing) and arms the drag that belongs to it.
    void pressDragFor(const desktop::Selection& hit);
    /// One step of the drag in progress at the plan point; `alt` turns snapping off.
    void dragStep(QMouseEvent* event, geom::Vec2 point, bool alt);
    /// The drag step of a layout: its offset snapped through the face's anchors (Alt: to 0.1 mm).
    void layoutMoveStep(geom::Vec2 offset, bool alt);
    /// The drag step of a plan-wall vertex: snapped with its neighbours as references.
    void wallVertexStep(QMouseEvent* event, geom::Vec2 point);
    /// The drag step of an opening of a plan wall: its distance along the wall's segment.
    void planOpeningStep(geom::Vec2 point, bool alt);
    /// The first clickable room label holding the point; its room id into `key` when given.
    bool labelAt(QPointF pos, std::string* key) const;
    bool isObjectDrag() const;
    /// Resolves the dragged room of an object drag in the preview again.
    void refreshDragPreview();
    /// Whether the view keeps the key from the window's shortcuts.
    bool claimsShortcut(const QKeyEvent& key) const;
    /// Forgets the hovered item and its caption.
    void clearHover();
    /// Ends any drag without committing it and drops the preview.
    void cancelToolMode();
    /// Ends the drag of a press that a second button interrupted: nothing committed, nothing left drawn.
    void cancelDrag();

    // Drag commit and preview.
    /// Builds the calls of the drag in progress and previews them.
    void commitDrag();
    /// Appends the "object.transform" call of a rotation or elevation move; false when nothing changed.
    bool objectTransformCall(const std::string& roomId, cmd::api::Script& script);
    /// Runs the drag's script on a copy of the project and lays out what it changed.
    void previewDrag(const cmd::api::Script& script, const std::string& roomId);
    /// The cut statistics caption and estimate total of a layout drag's face.
    void previewCutStats(const std::string& roomId);
    /// Drops the preview copy, its surfaces and texts.
    void dropPreview();

    // Tool snap and dimensions.
    /// The snapped tool point: object snaps, tracking and the grid under the snap switches and the
    /// modifiers (Shift: no object snaps or tracking; Alt: no grid either); the grid's lines pass
    /// through `gridOrigin` when it is given.
    desktop::SnapResult snapToolPoint(geom::Vec2 point, Qt::KeyboardModifiers modifiers, std::optional<geom::Vec2> from,
                                      const std::vector<geom::Vec2>& references, std::optional<geom::Vec2> close,
                                      const std::string& skipWallId, const model::Room* room,
                                      const std::string& skipLightId, std::optional<geom::Vec2> gridOrigin = {});
    /// Draws `toolSnap` while it is shown; the caption measures from `from`.
    void paintToolSnap(QPainter& painter, std::optional<geom::Vec2> from);
    /// The dimension tool's third click: the annotation through the two points held.
    void addDimension(geom::Vec2 press);
    /// The project's linear dimensions of the rooms or the wall shown.
    void paintAnnotationDims(QPainter& painter);

    // Wall drawing and regions.
    /// Ends the wall polyline as plan walls; reports a room their contour closed.
    void finishWall();
    /// Runs a "region.add" call, defining its custom pattern in the same step first.
    void runRegionAdd(cmd::api::Call call);

    // Doors and windows.
    /// Whether a wall of the current room is shown as an elevation (not the plan, not the floor view).
    bool wallShown() const;
    /// The width setting of the active door or window tool.
    double openingWidth() const;
    /// The wall under the pointer that would take the door or window, into `openingTarget`; where the
    /// wall under it is too short for the opening, why into `toolMisfit`.
    void updateOpeningTarget(geom::Vec2 point);
    /// A click of the door (`window` false) or window tool: the opening into the wall under the point.
    void placeOpening(bool window, geom::Vec2 point);
    /// The call that puts the opening into `openingTarget`; none, with a message, when it cannot.
    std::optional<cmd::api::Call> openingCall(bool window, double width, double height, double sill);
    /// The ghost of the opening on the hovered plan wall, its distances to the wall's ends and its size.
    void paintOpeningGhost(QPainter& painter);

    // Rectangles: columns, boxes, shower zones, carpets, regions and niches.
    /// Turns the rectangle of two corners into what the active tool makes.
    void finishRectangle(geom::Vec2 a, geom::Vec2 b);
    /// The rectangle on the shown wall: a region or belt, a niche or a block.
    void finishElevationRect(int tool, geom::Vec2 a, geom::Vec2 b, const geom::Polygon& polygon, const geom::Box& box);
    /// Completes "region.add" with the tile or scheme of the settings or the brush and runs it.
    void submitRegion(nlohmann::json params);
    /// The rectangle being drawn with its width and height, and the snap.
    void paintRectanglePreview(QPainter& painter);
    /// An outline in plan millimetres in the brand colour, filled when closed.
    void paintToolOutline(QPainter& painter, const std::vector<geom::Vec2>& outline, bool closed,
                          Qt::PenStyle style = Qt::SolidLine);
    /// The width along the top and the height along the left of the outline's bounds.
    void paintRectSizes(QPainter& painter, const std::vector<geom::Vec2>& outline);
    /// A niche tool click on the plan: a niche into the nearest room wall or box face.
    void nicheClick(geom::Vec2 point);
    /// What the niche tool says at the point where its settings do not fit the wall or box face it
    /// would cut into there (a wall narrower than the niche, a host too thin for its depth); empty
    /// where they fit or nothing takes a niche.
    QString nicheMisfitAt(geom::Vec2 point) const;
    /// The niche of the rectangle drawn on the shown wall, into a box face standing there or the wall.
    void elevationNiche(const model::Room& room, const geom::Box& box);
    /// The tool settings as a niche is made of them now, its shelf material one the catalogue has.
    ToolSettings nicheSettingsInForce() const;
    /// Fits the new niche to the seams and repeats it in a row as the settings ask, then selects it.
    void afterNicheAdded(const std::string& roomId, const std::string& nicheId);

    // Block drawing.
    /// 1 polygon, 2 along a wall, 0 rectangle, by the tool settings.
    int blockToolMode() const;
    desktop::BlockTemplate blockToolSpec() const;
    /// Whether a block is being drawn: draft points or a stage on the plan, the first corner on a wall.
    bool blockDrafting() const;
    /// How far a drawn block is pulled onto a wall: 60 mm or 12 px.
    double blockPullTolerance() const;
    /// The snapped tool point of the block being drawn; false on a wall elevation.
    bool blockToolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers);
    /// A click at the tool point: the next step of the draft.
    void blockToolClick();
    /// Ends a rectangle dragged more than 6 px from its first corner.
    void blockToolRelease(geom::Vec2 point);
    /// Return or Enter: the typed size; false when there is nothing to apply it to.
    bool blockToolEnter();
    /// The block tool's keys; true when it used the key.
    bool blockToolKey(QKeyEvent* event);
    /// Shows the step's error, or runs its call and selects the new block.
    void runBlockStep(const desktop::DraftStep& step, const std::string& roomId);
    QString blockHint() const;
    void paintBlockTool(QPainter& painter);
    /// The draft's outline with its sizes; the last placed point of a polygon.
    std::optional<geom::Vec2> paintBlockDims(QPainter& painter, const std::vector<geom::Vec2>& outline,
                                             const std::vector<geom::Vec2>& points, geom::Vec2 pointer);

    // Picking lists and click cycling.
    /// Everything under the widget point: the current room's items first, plan walls and columns last.
    PickList itemsAt(QPointF point);
    /// Adds a face's region under the point before the entry itself.
    void addFaceItem(PickList& list, const model::Room& room, const desktop::PickEntry& entry, geom::Vec2 point);
    /// After a plain click: arms the next item when the click repeats the last one's spot.
    void cycleAfterClick(const desktop::Selection& previous, const desktop::Selection& hit);
    /// On a left release: selects the armed item; true when it did.
    bool cycleOnRelease();
    /// The pick under the point, keeping the items under it for the context menu.
    desktop::Selection contextPick(QPointF point);

    // Arc walls.
    /// The handle side in pixels.
    double handleSize() const;
    /// The segment of the selected plan wall whose arc handle lies under the point; -1 when none.
    int arcHandleAt(QPointF point) const;
    bool startArcDrag();
    /// Bends the dragged segment by the pointer's offset from its chord.
    void arcDragStep(geom::Vec2 point, bool alt);
    /// The arc handles of the selected plan wall, or the bend caption while one is dragged.
    void paintArcHud(QPainter& painter);
    // Brush, tile drags and face picks.
    /// The room's geometry for the brush, built once per document and catalogue version; null
    /// without a project or for an unknown room.
    const desktop::PlanGeometry* brushGeometry(const std::string& roomId);
    /// The face under a widget point: the current room first, then the plan wall's face.
    desktop::BrushTarget brushTargetAt(QPointF point);
    /// The pointer moved with a brush on: the face under it becomes the workspace's brush hover.
    void brushHoverMove(QPointF point);
    /// A left click with a brush on: applies it (Shift: every wall) or takes the face's finish (Alt).
    bool brushPress(QMouseEvent* event);
    /// A tile dragged over the canvas: accepted over a face only.
    void skuDragMove(QDragMoveEvent* event);
    /// A tile dropped on the canvas: laid on the face under it; false where there is none.
    bool skuDrop(QDropEvent* event);
    /// The brush cursor for the screen's pixel ratio, shared with the 3D view.
    static QCursor brushCursor();
    /// The status line's text while a brush is on.
    static QString brushHint();
    /// The outline and caption of the face under the brush.
    void paintBrushHover(QPainter& painter);
    /// A click while the inspector waits for a face: hands it the room, face and point; true when used.
    bool viewPickClick(geom::Vec2 point);
    /// Switches the wall tool between straight walls and arcs.
    void toggleWallArc();
    /// The wall tool's click in arc mode; true when it used it.
    bool wallArcClick(geom::Vec2 point);
    /// The bulge of the pending arc: through the tool point, or of the typed radius.
    double pendingBulge() const;
    void appendPolyPoint(geom::Vec2 point, double bulge);
    /// Takes back the pending arc, else the last point.
    void stepBack();
    /// The wall being drawn up to the pointer, for the tool preview.
    model::Wall polyWall(geom::Vec2 pointer) const;

    // Placing catalogue products.
    /// The ghost of the asset at the widget point (`free`: no snapping); false, no ghost, when it has
    /// no placement there. Does not repaint.
    bool updatePlaceGhost(const std::string& assetId, QPointF pos, bool free);
    /// The ghost of the asset being placed again at the pointer, after a change under it.
    void refreshPlaceGhost();
    void paintPlaceGhost(QPainter& painter);
    /// A left press while placing: places the asset (Shift: keeps placing); always used then.
    bool placeClick(QMouseEvent* event);
    /// Esc and R (Shift+R) while placing.
    bool placeKey(QKeyEvent* event);
    /// A catalogue product dragged over the canvas: accepted where it has a placement.
    void dragMoveAsset(QDragMoveEvent* event);
    /// A catalogue product dropped: placed there, whatever is being placed meanwhile.
    void dropAsset(QDropEvent* event);
    /// The status line's text while placing.
    static QString placeHint();

    // Profiles and wall items.
    /// The sections of the room's trim profiles in their article's colour.
    void paintProfiles(QPainter& painter, const model::Room& room);
    /// Base cabinets filled and wall cabinets dashed, their depth into the room.
    void paintPlanWallItems(QPainter& painter, const model::Room& room);
    /// The items of the shown wall with their captions and height marks.
    void paintElevationWallItems(QPainter& painter, const model::Room& room);
    /// The smallest wall item of the shown wall within 3 px of the point (kind 12); else empty.
    desktop::Selection wallItemAt(geom::Vec2 point) const;
    /// The faces standing on the shown wall besides the wall's own, filled and laid.
    void paintElevationFaces(QPainter& painter, const std::string& roomId);

    // Underlay picture and its calibration.
    bool hasUnderlay() const;
    /// Reads the picture upright on a worker; once read it lies 10 mm per pixel, its corner under
    /// widget pixel (40, 40) on the 100 mm step, and `done` gets an empty text. Unreadable: `done`
    /// gets "Картинка не открылась: …" and the underlay stays as it was. A later load, a cleared
    /// picture or another project drops what the read brings, and `done` is not called.
    void loadUnderlay(const QString& path, std::function<void(const QString& error)> done);
    /// No picture, and the project's settings group removed.
    void clearUnderlay();
    /// The opacity within 0.05 … 1, remembered.
    void setUnderlayOpacity(double value);
    /// After a project change: none at once, then the project's remembered picture once a worker
    /// has read it; a picture that no longer reads is told in the status line.
    void restoreUnderlay();
    /// Writes the underlay under the project's id while the plan is shown; no picture removes it.
    void saveUnderlay();
    /// The faded picture under the plan.
    void paintUnderlay(QPainter& painter);
    /// The calibration tool's click: the first or second point; a third starts a new pair.
    void calibrationClick(geom::Vec2 point);
    /// The calibration tool's keys once both points are placed.
    bool calibrationKey(QKeyEvent* event);
    /// Rescales the picture about the first point so the two points lie `length` apart, then
    /// leaves the tool and fits the view.
    void calibrateUnderlay(double length);

    // Light tool and light drags.
    /// The last strip point, else the last lamp of the row; what typed distances and the step snap
    /// measure from.
    std::optional<geom::Vec2> lightReference() const;
    /// The point the typed distance reaches from the reference; none without either or when the
    /// text does not parse (its message into `error` when given).
    std::optional<geom::Vec2> typedLightTarget(std::string* error) const;
    bool lightToolKey(QKeyEvent* event);
    /// A click of the light tool: placed in the room under the point.
    void lightPress(geom::Vec2 point);
    /// The tool point snapped with the room's lamps and middle, then to the row's spacing.
    void lightToolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers);
    /// The distances to the walls, the tool snap and the typed distance of the light tool.
    void paintLightSpacing(QPainter& painter);
    const model::Light* lightOf(const model::Room& room, const std::string& lightId) const;
    /// Starts dragging the light, or the strip point within 8 px of the press.
    bool pressLight(const desktop::Selection& hit, const model::Room& room);
    /// The drag step of a light: snapped like a tool point (Alt: to whole millimetres).
    void dragLight(QMouseEvent* event, geom::Vec2 point, bool alt);
    /// "light.set" of the dragged light: its new "at", or its strip's "path".
    cmd::api::Call lightSetCall() const;

    // Tool dispatch.
    /// A key of the active drawing tool; true when the tool used it.
    bool toolKey(QKeyEvent* event);
    /// A pointer move of the active drawing tool: its snapped point.
    void toolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers);
    /// A left press of the active drawing tool.
    void toolPress(QMouseEvent* event, geom::Vec2 point);
    /// A left release of the active drawing tool.
    void toolRelease(geom::Vec2 point);
    /// Return or Enter of the wall tool: the typed length, else the finish.
    void toolEnter(int tool);
    /// Drops all pending tool input.
    void resetToolState();

    // Selection and hover highlight.
    /// Outlines the item of the selection in the brand colour; fainter and thinner on hover.
    void paintHighlight(QPainter& painter, const desktop::Selection& selection, bool hover);
    void paintElevationHighlight(QPainter& painter, const desktop::Selection& selection, bool hover,
                                 const QColor& colour, double width,
                                 const std::function<void(const geom::Polygon&, bool)>& outline);
    void paintPlanWallHighlight(QPainter& painter, const desktop::Selection& selection, bool hover,
                                const QColor& colour, double width);

    // Drawing tool previews.
    /// What the next click or the typed value of the active drawing tool would make.
    void paintToolPreview(QPainter& painter);
    /// The wall being drawn or the calibration line, with its length, typed entry and snap.
    void paintPolylinePreview(QPainter& painter, int tool, double wallThickness);

    // Drag handles and hints.
    /// One drag handle centred on a widget point: a square on a halo, filled when active.
    void paintHandle(QPainter& painter, QPointF centre, bool active);
    /// The vertex handles of the selected plan wall, with the length and angle of a vertex drag.
    void paintPlanWallHandles(QPainter& painter);
    /// The cursor and drag hint of what a press at the point would drag.
    void dragHint(QPointF pos, const desktop::Selection& hovered);
    /// Whether the point lies on the rotation grip of the selected object on the plan.
    bool rotationGripAt(QPointF pos) const;
    /// Rotation for the knob, a resize cursor from the target's centre to a corner or edge handle,
    /// else size-all.
    QCursor handleCursor(const BlockTarget& target, BlockHit hit) const;
    /// The non-blocking menu of room kinds over the room, with the entry for a name of one's own.
    void showRoomKindMenu(const std::string& roomId);
    /// One "room.edit" of the kind; a room with its automatic name takes the kind's title as its name.
    void setRoomKind(const std::string& roomId, const std::string& kindName, int kind);
    /// The name editor over the room's name label.
    void editRoomName(const std::string& roomId);
    /// M (mirror) or X on the selected door: one "door.set"; false when no door is selected.
    bool flipDoor(bool mirror);
    /// A press on a plan wall: arms the shift of its straight segment nearest to the press.
    void startWallSegmentDrag(const desktop::Selection& pick);
    /// The segment's shift along its left normal, on the 10 mm step (`fine`: whole millimetres).
    void dragWallSegment(geom::Vec2 pointer, bool fine);
    /// The shift caption of a segment drag, else the corner angles of the selected plan wall.
    void paintPlanWallHints(QPainter& painter);
    /// The angle between the last drawn wall segment and the segment to the pointer, at the last point.
    void paintDrawAngle(QPainter& painter, geom::Vec2 pointer);

    // Block edit handles.
    /// The edit target of the current selection under the select tool; invalid when there is none.
    BlockTarget blockEditTarget() const;
    /// The handle of the target under the widget point.
    BlockHit blockHandleAt(const BlockTarget& target, QPointF point) const;
    /// Doors keep their bottom; objects keep it when standing on the floor and their width when turned
    /// to the wall.
    void elevationItemLimits(BlockTarget& target, const model::Room& room) const;
    /// Whether an opening's or object's handle is offered under its limits; always for blocks and niches.
    bool elevationHandleAllowed(const BlockTarget& target, BlockHit hit) const;
    /// The rectangle of the target's opening or object on the shown wall; its own rectangle otherwise.
    geom::Box elevationItemRect(const model::Room& room, const BlockTarget& target) const;
    /// A handle step of a door, window or object on the elevation: the caption, gaps and pending calls.
    void dragElevationItem(const BlockTarget& target, const model::Room& room, geom::Vec2 pointer);
    /// The handles the target offers, without those its limits or the 28 px rule leave out, and without
    /// the rotation knob.
    std::vector<PlacedHandle> blockHandles(const BlockTarget& target) const;
    /// A press on a handle of the edit target starts its `Block` drag; false when none is hit.
    bool pressBlockHandle();
    /// One step of a handle drag: the pending call, gaps and caption for the pointer.
    void blockDragMove(geom::Vec2 pointer, Qt::KeyboardModifiers modifiers);
    /// A plan block's vertex, side, body or rotation step.
    void dragPlanBlock(const BlockTarget& target, const model::Room& room, const model::Solid& solid, geom::Vec2 pointer,
                       Qt::KeyboardModifiers modifiers, bool free, const std::function<geom::Vec2(geom::Vec2)>& snap);
    /// A block's or niche's rectangle moved or resized on the shown wall.
    void dragElevationBlock(const model::Room& room, const model::Solid* solid, const model::Niche* niche,
                            geom::Vec2 pointer, bool free, const std::function<geom::Vec2(geom::Vec2)>& snap);
    /// The target with its geometry taken from the drag preview's room.
    BlockTarget previewedBlockTarget(BlockTarget target) const;
    /// The handles of the edit target, and the gaps and caption of a handle drag.
    void paintBlockHandles(QPainter& painter);
    /// The plan block's rotation knob with its arc, and the line to it while it is dragged.
    void paintRotationKnob(QPainter& painter, const BlockTarget& target, bool active);

    // Object resize.
    ObjectAsset selectedObjectAsset() const;
    /// The resize handle under the point: 0 right, 1 left, 2 front; −1 none.
    int resizeHandleAt(QPointF point) const;
    static QString resizeHint(int handle);
    bool pressResizeHandle(QPointF point);
    /// The width or depth for the pointer on the object's size step, never under 20 mm.
    void dragResize(geom::Vec2 pointer, Qt::KeyboardModifiers modifiers);
    /// "object.resize", and "object.transform" keeping the opposite side for a width; false when
    /// nothing changes.
    bool resizeCalls(cmd::api::Script& script) const;
    /// Digits, signs, Backspace and Enter typing the size during a resize drag.
    bool resizeKey(QKeyEvent* event);
    /// The resize handles, and the free distance and size caption of a resize drag.
    void paintTypedSize(QPainter& painter);

    // Shower zone and drain editing.
    const model::ShowerZone* selectedShowerZone(const model::Room** room = nullptr) const;
    /// The zone handle under the point; −1 none.
    int zoneHandleAt(QPointF point) const;
    QString drainDragHint(int handle) const;
    bool hasLineDrain() const;
    bool pressZoneHandle(QPointF point);
    /// The zone's box or its drain for the pointer, on the 10 mm (Alt: 1 mm) step.
    void dragZoneHandle(geom::Vec2 pointer, Qt::KeyboardModifiers modifiers);
    /// A linear drain moved whole or by one end.
    void dragLineDrain(const model::ShowerZone& zone, geom::Vec2 pointer, bool alt);
    /// The one "shower.setZone" of the drag; false when nothing moved.
    bool zoneCalls(cmd::api::Script& script) const;
    void paintShowerZone(QPainter& painter);
    /// The point drain's distances to the nearer zone sides, typed in place while nothing is dragged.
    void paintDrainDims(QPainter& painter, const model::Room& room, const model::ShowerZone& zone, const geom::Box& box,
                        geom::Vec2 drain);
    void paintLineDrain(QPainter& painter, const model::ShowerZone& zone);

    // Editable dimensions.
    /// The commit of a room wall's typed length; empty for a piece of an arc wall.
    std::function<void(double)> roomWallEdit(const model::Room& room, std::size_t side);
    /// The typed width and depth of the selected block on the plan.
    void paintSolidSizeDims(QPainter& painter);
    /// The typed distances of the selected (or dragged) wall item from the wall's ends and the floor.
    void paintWallItemDims(QPainter& painter, const model::Room& room);

    // Wall items.
    void startWallItemDrag(const desktop::Selection& pick);
    /// The item's corner for the pointer on the 10 mm (fine: 1 mm) step, kept on its wall.
    void dragWallItem(geom::Vec2 pointer, bool fine);
    /// "wallItem.edit" of the dragged item; false, with the preview dropped, when it moved under 0.5 mm.
    bool commitWallItemDrag(cmd::api::Script& script);
    /// The water outlets as dots just inside their walls (painter in any transform).
    void paintWaterOutlets(QPainter& painter, const model::Room& room);
    /// The line caption of one outlet beside its drawn rectangle, with its name and centre height when
    /// selected or hovered.
    void paintOutletLabel(QPainter& painter, const model::WallItem& item, const QRectF& drawn);

    // Overlay.
    /// The caption, scale, scale bar, tile legend, tool hint, cut statistics and cursor bubble.
    void paintOverlay(QPainter& painter);
    /// The hint of the active drawing tool; empty for none.
    QString toolHint() const;

    // Inline editors.
    /// The hint and text cursor of an editable label under the point; true when one is there.
    bool labelHoverHint(QPointF point);
    /// A press on a label that edits on one click: opens its editor; true when it did.
    bool labelPress(QPointF point);
    /// Opens the editor of a label: the name editor for a name label, else the value editor.
    void editLabel(const LabelArea& label);
    /// Opens the name editor of a label.
    void editName(const LabelArea& label);
    /// Enter in the value editor: applies a valid length, else marks the editor.
    void commitValueEdit(const std::function<void(double)>& onEdit, const QString& name, bool takesZero);

    // Wall elevation.
    /// The shown wall or floor of the room, developed flat, with its dimensions and highlights.
    void paintWall(QPainter& painter, const model::Room& room);
    /// The face and what is drawn in wall millimetres: openings, blocks, niches, shelves, floor line.
    void paintWallFace(QPainter& painter, const model::Room& room, const model::ResolvedSurface* surface);
    /// The fronts of parametric furniture standing at the shown wall.
    void paintFurnitureFronts(QPainter& painter, const model::Room& room);
    /// The captions of the niche backs, through the label placer.
    void paintNicheLabels(QPainter& painter);
    /// Gaps, size and sill of the dragged, hovered or selected opening, typed in place.
    void paintOpeningDims(QPainter& painter, const model::Room& room, const geom::Box& box);
    /// Position, size and bottom of the selected niche, typed in place.
    void paintNicheDims(QPainter& painter, const model::Room& room, const geom::Box& box);
    /// Gaps and bottom height of the dragged, hovered or selected object, typed in place.
    void paintObjectElevDims(QPainter& painter, const model::Room& room, const geom::Box& box);

    // Commits of typed elevation dimensions.
    /// Sends the typed value as the niche's field.
    std::function<void(double)> nicheCommit(const std::string& roomId, const std::string& nicheId,
                                            const std::string& field);
    /// Sends an opening's field; for an opening of a plan wall, the plan opening's (x as "along").
    void commitOpeningField(const std::string& roomId, const model::Opening& opening, const std::string& field,
                            double value);
    /// Moves the object along the shown wall and up (never below the floor).
    void commitObjectMove(const std::string& roomId, const model::Object& object, int wallIndex, double along,
                          double up);
    /// Sets the room's height, and the plan's first for a room built from plan walls, as one step.
    void commitWallHeight(const std::string& roomId, bool fromPlan, double height);

    // Layout start, shift and turn.
    /// The start of the face's layout; invalid when the room or face is missing.
    desktop::LayoutStart layoutStartAt(const std::string& roomId, const std::string& surfaceKey);
    /// The start snapped to the face's anchors (free: to 0.1 mm), with the anchors' caption.
    AnchorSnap snapStartAnchor(const desktop::Selection& face, geom::Vec2 point, bool free);
    /// The start marker of the selected tiled face or region with its axes, handles and edge distances.
    void paintStartMarker(QPainter& painter);
    void paintStartDistances(QPainter& painter, const desktop::Selection& face, geom::Vec2 point,
                             const desktop::LayoutStart& start);
    /// An edge distance whose label does not fit between the marker and the edge: its line, and its
    /// label past the edge along the ray `along` (a unit vector in the view's millimetres).
    void paintShortStartDistance(QPainter& painter, geom::Vec2 point, geom::Vec2 along, const layout::RayHit& ray,
                                 std::function<void(double)> edit);
    /// Puts the start at the typed distance from the edge that ray `direction` (−x, +x, −y, +y) meets.
    void editStartDistance(const desktop::Selection& face, const std::array<layout::RayHit, 4>& rays,
                           geom::Vec2 point, int direction, std::array<layout::AnchorMode, 2> modes, double distance);
    /// S: the selected face's start under the pointer, snapped; false when nothing could be set.
    bool setStartPointAtCursor();
    /// The hover tips of the face's narrowest cuts.
    void paintNarrowCut(const model::ResolvedSurface& face);
    /// A face point in the view's millimetres.
    geom::Vec2 facePointInView(const model::ResolvedSurface& face, geom::Vec2 point) const;
    /// "layout.setAngle" of a face, "region.edit" of a region.
    cmd::api::Call layoutAngleCall(const desktop::Selection& selection, double angle) const;
    /// "layout.shift" of a face, the region's origin moved for a region the session resolved.
    cmd::api::Call layoutShiftCall(const desktop::Selection& selection, double dx, double dy) const;
    /// The session's resolved face of a region selection; null otherwise.
    const model::ResolvedSurface* selectedResolvedSurface(const desktop::Selection& selection) const;
    std::optional<RegionStartMarker> regionStartMarker() const;
    /// Paints the selected region's start marker; false when it has none.
    bool paintRegionStartMarker(QPainter& painter);
    LayoutHandles layoutHandles();
    /// 0 … 3 the arrows right, up, left, down; 4 the ring; −1 none.
    int layoutHandleAt(QPointF point);
    static QString layoutRingHint(int handle);
    /// An arrow click shifts the layout; a ring press starts the turn.
    bool pressLayoutHandle(QMouseEvent* event);
    void dragLayoutRing(QPointF point, Qt::KeyboardModifiers modifiers);
    /// Alt with an arrow key: adds a step to the pending shift and previews it.
    bool shiftLayoutByKey(QKeyEvent* event);
    void previewKeyShift();
    /// Commits the pending key shift as one call and drops its preview.
    void endDragPreview();
    void paintLayoutHandles(QPainter& painter, QPointF centre);
    /// The face the layout shift mode would drag: the selected finished face, else the shown wall's or
    /// the floor of the current room when finished; empty otherwise.
    desktop::Selection layoutShiftTarget() const;
    /// The finished face under the point by the faces' outlines alone (the current room first).
    desktop::Selection layoutShiftTargetAt(QPointF point);
    /// Switches the mode; it stays off without a face to shift.
    void setLayoutShiftMode(bool on);
    /// Selects the face and drags its layout.
    void startLayoutDrag(const desktop::Selection& face);
    /// The "Сдвиг раскладки" chip while the mode is on.
    void paintLayoutShiftChip(QPainter& painter);

    // Seam check.
    void setShowSeamCheck(bool on);
    /// The joints of the face that meet a neighbouring face, coloured by how they meet, with offset labels.
    void paintSeamCheck(QPainter& painter, const model::Room& room, const std::string& surfaceKey);
    const std::vector<model::SeamMark>& seamMarksOf(const model::Room& room);
    /// Runs the action of the first action label under the point; true when one was hit.
    bool pressActionLabel(QPointF point);

    // Regions on faces.
    /// The rectangular regions of the selected face when it is the face shown.
    std::vector<RegionRect> regionRects() const;
    /// The bounds of the face shown: the wall's elevation, else the selected face's outline.
    geom::Box shownFaceBounds();
    /// Outlines, handles and dimensions of the regions of the selected face.
    void paintRegions(QPainter& painter);
    /// The handles drawn on a region's rectangle: its corners, and the middles of edges long enough.
    std::vector<desktop::EditHandle> shownRegionHandles(const geom::Box& r) const;
    /// Keeps the captions placed before the handles and the region's own dimensions are drawn off
    /// them: those go on top.
    void reserveRegionHandles();
    void paintRegionDims(QPainter& painter, const std::string& regionId, const geom::Box& rect, bool editable);
    /// A press on a region's handle (or, unless `handlesOnly`, inside it) starts its drag.
    bool beginRegionDrag(bool handlesOnly);
    /// Moves or resizes the dragged region on the 10 mm grid (`fine`: 1 mm), kept on the face.
    void dragRegionTo(geom::Vec2 pointer, bool fine);
    /// The "region.edit" turning the region's rectangle `from` into `to`; false when nothing changes.
    bool commitRegionEdit(const std::string& regionId, const geom::Box& from, const geom::Box& to,
                          cmd::api::Call& call);
    /// The caption chips of the face's named regions.
    void paintRegionNames(QPainter& painter, const model::Room& room, const std::string& surfaceKey);

    // Line mode: every wall of the room in one strip.
    /// One wall of the strip: where its elevation's x = 0 lies along the band (for a side of a curved
    /// wall the run's left end), its elevation and the objects at it.
    struct StripSegment {
        int wall = 0;
        double start = 0.0;
        desktop::ElevationGeometry elevation;
        std::vector<desktop::HitShape> objects;
    };
    /// Moves the view onto one strip segment for one event, paint step or drag commit and puts it
    /// back when it goes out of scope; a scope opened while another is active does nothing.
    class StripScope {
    public:
        /// The paint form: enters the segment in line mode.
        StripScope(PlanView* view, int segment);
        /// The pointer form: enters the held segment, else the one under the pointer.
        StripScope(PlanView* view, QPointF pos);
        ~StripScope();
        StripScope(const StripScope&) = delete;
        StripScope& operator=(const StripScope&) = delete;
        void enter(int segment, bool fromPointer);

        PlanView* view = nullptr;
        bool active = false;
        bool fromPointer = false;
        int segment = -1;
    };
    void setLineMode(bool on);
    /// Rebuilds `strip` and `stripSegments` from the current room, then loads a segment.
    void rebuildStrip();
    /// Loads the segment's wall, elevation and objects into the current-wall fields.
    void loadStripSegment(int index);
    /// The segment under a widget x: the first left of the strip, the last right of it; -1 without one.
    int stripSegmentAt(double x) const;
    /// The first segment of the wall; 0 when none matches, -1 without segments.
    int stripSegmentOfWall(int wall) const;
    /// Pans the strip so that the wall comes 40 px inside the widget, or centres a wide wall.
    void scrollStripToWall(int wall);
    /// The snap targets of every segment's elevation, in strip coordinates.
    desktop::SnapScene stripSnapTargets() const;
    /// Every wall clipped to its own place, then the strip floor and the marks.
    void paintStrip(QPainter& painter, const model::Room& room);
    /// The joint ticks and the wall number badges above the strip.
    void paintStripMarks(QPainter& painter);
    /// A drag or a tool gesture runs that must stay on the wall it began on.
    bool gestureInProgress() const;

    // The floor under the wall strip.
    void setStripFloor(bool on);
    /// Plan millimetres to strip millimetres: the first strip wall along the floor's top edge, 200 mm
    /// under the base line; none when the floor is not shown.
    std::optional<QTransform> stripFloorTransform() const;
    std::optional<geom::Box> stripFloorBounds() const;
    void paintStripFloor(QPainter& painter, const model::Room& room);
    /// The places the floor's "Пол" tag may take, screen px: 6 px into its top left corner first,
    /// then down its left edge, down its right edge and down the outside of its right edge.
    std::vector<QRectF> stripFloorTagPlaces(const geom::Box& box) const;
    /// Line mode with the strip floor on and the widget point below the strip's base line.
    bool onStripFloor(QPointF point) const;
    /// The widget point mapped onto the room's floor (plan mm); none off the strip floor.
    std::optional<geom::Vec2> stripFloorPoint(QPointF point) const;
    /// A drag offset on the strip floor turned back into plan millimetres; others unchanged.
    geom::Vec2 stripFloorOffset(geom::Vec2 offset) const;

    // Regions and belts across the walls of the strip.
    /// Line mode with the region tool: the tool works in strip coordinates.
    bool isRegionByWalls() const;
    /// One region per wall the polygon (strip mm) covers, as one undo step.
    void regionByWalls(const geom::Polygon& polygon);
    /// The "region.add" calls of the polygon's pieces on the walls, not run.
    static cmd::api::Script regionAddCall(const model::Room& room, const WallStrip& strip, const geom::Polygon& polygon,
                                          const nlohmann::json& extra, const std::string& label);

    // Navigation and framing.
    /// Frames the selected item (at least 1200 mm each way); the whole drawing when it is not shown.
    void zoomToSelection();
    /// Arrows pan, PageUp and PageDown step rooms, Tab and Shift+Tab walls; true when used.
    bool navigationKey(QKeyEvent* event);
    void panBy(double dx, double dy);
    void stepRoom(int direction);
    void stepWall(int direction);

    // Selection overlays.
    /// The outlines of the item in the shown view's millimetres; none in line mode.
    std::vector<geom::Polygon> selectionOutlines(const desktop::Selection& selection) const;
    /// Greys out everything around the selected opening, object, zone, block, niche or column.
    void paintFocusDim(QPainter& painter);
    /// The assistant's target outlined and, on the plan, where its object would go.
    void paintAssistHover(QPainter& painter);
    /// "Показать выбранное (F)" while the selected item is not wholly in view.
    void paintShowSelectionChip(QPainter& painter);

Q_SIGNALS:
    void openWall(int wallIndex);
    void scaleChanged();
    void lineModeChanged(bool on);
    void wallChanged();
    void contextMenuAt(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

public:
    // Painters.
    void paintGrid(QPainter& painter);
    void paintRoomFloor(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& geometry,
                        bool drawWalls);
    /// Faces of the room seen from above, filled and laid inside their outlines (painter in plan mm).
    void paintFloorFaces(QPainter& painter, const model::Room& room, const std::vector<model::Surface>& faces);
    void paintSurfaceTiles(QPainter& painter, const std::string& roomId, const model::ResolvedSurface& face);
    void paintTiles(QPainter& painter, const model::ResolvedSurface& face);
    /// The scheme mode's paper tiles and seams of a face under the painter's transform.
    void paintSchemeTiles(QPainter& painter, const model::ResolvedSurface& face);
    /// The paths of the face's pieces of each colour that `paintSchemeTiles` fills and strokes, in order.
    std::vector<std::pair<QRgb, QPainterPath>> schemeColours(const model::ResolvedSurface& face) const;
    /// The tiles of a face in the view's drawing mode under the transform, kept within the clip.
    void paintFaceContent(QPainter& painter, const model::ResolvedSurface& face, const QTransform& transform, QRectF clip);
    void paintCutNumbers(QPainter& painter, const model::Room& room, const std::string& surfaceKey);
    void paintPlanWalls(QPainter& painter);
    /// Draws the floor-plan walls' bodies and hatch through `wallRaster`, rasterising it again unless
    /// the view only moved by whole device pixels within what it holds.
    void paintWallRaster(QPainter& painter);
    /// Decides what `paintWallRaster` draws at the ratio and starts rasterising the walls again on a
    /// thread of their own where they must be, so the floors beneath are painted meanwhile.
    void startWallRaster(double ratio);
    /// The floor-plan walls' bodies and their footprints grouped by hatch, with the hatch tiles at the ratio.
    WallRasterInput wallRasterInput(double ratio) const;
    void paintOpeningsAndObjects(QPainter& painter, const std::vector<const model::Room*>& rooms);
    void paintObjectSymbol(QPainter& painter, const std::vector<model::SymbolStroke>& symbol);
    void paintRoomLabels(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& geometry);
    void paintRoomTypeChip(QPainter& painter, const model::Room& room, QPointF centre);
    QPointF roomLabelAnchor(const model::Room& room) const;
    void paintObjectSolidLabels(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& geometry);
    void paintFurnitureMark(QPainter& painter, const model::Room& room, const model::Object& object,
                            const model::Asset& asset);
    void paintObjectClearDims(QPainter& painter, const model::Room& room);

    // The lower layers' picture.
    /// The lower layers: their kept picture with the tips, obstacles and face stamps their painting
    /// left while nothing they show changed, else painted (kept when the last paint found the same).
    void paintPlanLayer(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// Copies the kept picture onto the widget.
    void drawPlanLayer(QPainter& painter);
    /// The canvas and the ground over it: in bands of rows while a zoom settles, else in one go.
    void paintCanvasAndGround(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// The part of the lower layers beneath the floor-plan walls: grid, underlay and room floors.
    void paintPlanGround(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// The part over the room floors: plan walls, openings, objects and beam circles.
    void paintPlanStructure(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// On a pan of a floor plan by whole widget pixels, draws the kept ground moved by the pan and
    /// paints the ground only where it came into view and over what is laid from the widget's corner
    /// (the scheme mode's narrow-cut hatch), painting it anew when none is kept or it moved far; then
    /// paints the structure over it. False when the paint is not such a pan.
    bool paintPannedLayer(QPainter& painter, const std::vector<const model::Room*>& rooms, const QTransform& view);
    /// Paints the canvas fill and the ground into `planLayer.ground` under the current view with the
    /// render hints of `widget`, and keeps what its painting left.
    void paintGround(const QPainter& widget, const std::vector<const model::Room*>& rooms);
    /// Fills the canvas colour where the floors of the rooms will not cover every pixel opaquely.
    void fillPlanCanvas(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// Fills the canvas colour over the widget but `covered` (`opaqueFloors`).
    void fillCanvasBeside(QPainter& painter, const QRegion& covered);
    /// The widget pixels the floor faces of the rooms paint opaquely whatever lies beneath: those
    /// wholly inside a face (`insideRuns`) two pixels clear of its outlines and of the widget's edges.
    QRegion opaqueFloors(const std::vector<const model::Room*>& rooms);
    /// Everything besides the view transform that the lower layers depend on.
    std::vector<std::uint64_t> planLayerKey() const;

    // Face picture cache and reveal.
    void paintFaceCached(QPainter& painter, const model::ResolvedSurface& face);
    /// In the scheme mode, finds the face pictures the ground of the rooms is due to render and
    /// renders them on several threads while `paint` (the pass that draws the ground) runs here,
    /// which waits for each as it comes to draw it; otherwise only runs `paint`.
    void renderDueFaces(QPainter& painter, const std::vector<const model::Room*>& rooms,
                        const std::function<void()>& paint);
    /// Waits for the face's picture of the batch being rendered, if it has one, painting bands meanwhile.
    void awaitPicture(const model::ResolvedSurface& face);
    void pruneFaceCache();
    /// The bytes the face pictures hold.
    std::int64_t faceCacheBytes() const;
    double revealProgress(const std::string& roomId, const model::ResolvedSurface& face);
    void beginReveal(QPainter& painter, const model::ResolvedSurface& face, double progress);

    // State (read by the painters and by the plan input).
    std::vector<LabelArea> labelAreas;
    std::vector<ChipArea> chipAreas;
    std::vector<TipArea> hoverTips;
    std::vector<ActionLabel> actionLabels;
    bool showSeamCheck = false;
    std::map<std::string, SeamCache> seamCache;
    std::map<std::string, RevealState> reveals;
    QElapsedTimer animationClock;

    Workspace* workspace = nullptr;
    int wall = -1;  ///< −1 the plan; 0 … n−1 a wall of the current room; n its floor view
    double scale = 0.2;
    QPointF offset;
    bool viewFitted = false;
    QMargins occlusion;  ///< the parts of the view covered by floating panels
    QRect scaleBarClearance;  ///< the overlays over the bottom left the scale bar keeps clear of
    bool lineMode = false;
    int shownWall = -1;  ///< the strip's chosen wall: the wall last given to `setWall`
    WallStrip strip;
    std::vector<StripSegment> stripSegments;
    int activeSegment = -1;    ///< the segment an open scope entered
    double segmentStart = 0.0;  ///< its start, mm
    int heldSegment = -1;       ///< the segment the gesture in progress began on
    bool stripFloor = true;
    geom::Shape stripFloorShape;  ///< the current room's floor face, plan mm
    /// That floor as the floor view shows and picks it: the face and its shower zones' faces, plan mm.
    desktop::ElevationGeometry stripFloorGeometry;
    bool stripFloorFound = false;
    QTransform elevTransform;  ///< applied to model points before the view transform
    QRectF showSelectionChipRect;
    bool showSelectionChipHover = false;

    std::map<std::string, desktop::PlanGeometry> geometry;
    std::map<std::string, desktop::PlanGeometry> brushGeometryCache;
    /// The document and catalogue versions the brush geometry was built for.
    std::pair<std::uint64_t, std::uint64_t> brushGeometryKey{0, 0};
    model::PlanRooms planRooms;
    std::vector<WallShape> planWallShapes;
    desktop::ElevationGeometry elev;
    std::vector<desktop::HitShape> elevationObjects;

    bool showCutNumbers = true;
    bool showDimensions = true;
    int tileView = 0;

    desktop::Selection hoverSelection;
    QString hoverCaption;
    QPointF cursorPos{-1e9, -1e9};
    geom::Vec2 cursorWorld;
    DragKind dragKind = None;
    bool spacePan = false;
    bool dragMoved = false;  ///< the pointer moved 4 px or more since the press
    QPointF pressPos;
    geom::Vec2 pressWorld;
    geom::Vec2 dragOrigin;  ///< the dragged thing's position at the press
    geom::Vec2 dragValue;   ///< what the drag step produced: a position, an offset or a number in x
    int dragIndex = -1;
    double dragAngle = 0.0;
    desktop::Selection dragTarget;
    QString dragLabel;
    desktop::PlacementSnapResult objectSnap;
    std::string pressedLabelKey;
    QPointF lastClickPos{-1e9, -1e9};
    std::optional<desktop::Selection> cycleNext;  ///< the item the next left release selects
    PickList contextPickList;                     ///< the items of the last context press; two or more, or none
    QString typedEntryError;  ///< the room of the label under the last press, taken by the release
    QString typedEntry;           ///< text typed for the active tool

    QImage underlay;             ///< premultiplied; null: no underlay
    QString underlayPath;
    geom::Vec2 underlayPos;      ///< plan mm of the picture's top-left corner
    double underlayMmPerPx = 10.0;
    double underlayOpacity = 0.45;
    std::uint64_t underlayRead = 0;       ///< number of the newest underlay read: an older one is dropped
    std::uint64_t underlayRestoring = 0;  ///< number of the read of the remembered picture while it runs
    std::optional<PlaceGhost> placeGhost;  ///< empty: no ghost shown
    double placeRotation = 0.0;            ///< degrees handed to the plan rule while placing
    LightDraft lightDraft;     ///< the light tool's row and strip being drawn
    int lightPointIndex = -1;  ///< the strip point a light drag moves; −1 the whole light
    desktop::SnapResult toolSnap;
    bool toolSnapShown = false;
    geom::Vec2 toolPoint;
    int toolPointKind = 0;  ///< 0 raw point, 1 snapped, 6 the snap closes the wall contour
    std::string toolSnapCaption;
    bool rectArmed = false;  ///< a rectangle tool has its first corner
    geom::Vec2 rectCorner;
    std::vector<geom::Vec2> polyPoints;  ///< the points the active tool placed
    std::vector<double> polyBulges;      ///< the wall tool's bulge per segment, 0 straight
    bool arcPending = false;             ///< an arc's end is placed, its through-point awaited
    geom::Vec2 arcEnd;
    desktop::PlanWallPick openingTarget;  ///< the wall the door or window tool would put its opening in
    QString toolMisfit;  ///< why the drawing tool's setting does not fit where the pointer is; empty when it does
    desktop::BlockDraft blockDraft;       ///< the block being drawn on the plan
    std::string blockRoomId;              ///< the room the block draft works in
    desktop::TrackedPoints trackedPoints;
    geom::Vec2 snapOrigin;  ///< where a drag's snap caption measures from
    bool snapOriginValid = false;

    cmd::api::Script dragScript;
    std::optional<model::Project> previewProject;  ///< the project with the dragged change applied
    std::map<std::string, std::shared_ptr<const std::vector<model::ResolvedSurface>>> previewSurfaces;
    QString previewError;
    QString cutStatsText;
    double estimateMs = 0.0;
    QString estimateTotalText;
    bool previewPending = false;  ///< a zero-delay preview update is queued
    QTimer previewRefreshTimer;   ///< 160 ms: lays out the room of an object drag

    PlanLayer planLayer;
    WallRaster wallRaster;                   ///< the floor-plan walls in device pixels
    std::vector<std::uint64_t> wallRasterKey;  ///< what else it was rasterised from
    bool wallRasterStarted = false;            ///< `startWallRaster` ran in this paint, at `wallRasterRatio`
    double wallRasterRatio = 0.0;
    std::optional<QPoint> wallRasterShift;     ///< how far the runs move when drawn; none: nothing to draw
    std::uint64_t geometrySerial = 0;  ///< raised by every rebuild of the geometry cache
    bool revealRunning = false;        ///< a face of the lower layers being painted is being revealed
    std::vector<const model::ResolvedSurface*>* faceLog = nullptr;  ///< collects the faces drawn, when set
    QRgb faceBackdrop = 0;  ///< the colour the face being painted lays under its tiles (the joints), 0 for none
    std::uint64_t faceRenders = 0;  ///< how many face pictures were rendered, raised by each
    std::vector<QRectF>* pinnedLog = nullptr;  ///< collects where patterns laid from the widget's corner go, when set
    /// A scheme picture a pass found due, rendered after it in bands of rows on several threads.
    struct SchemeRender;
    /// The scheme pictures being rendered while the ground is drawn, set while it is.
    struct SchemeBatch;
    SchemeBatch* schemeBatch = nullptr;
    /// Collects, when set, the scheme pictures a pass found due, to be rendered after it on several threads.
    std::vector<std::unique_ptr<SchemeRender>>* faceRenderJobs = nullptr;
    /// The fewest device pixels a band of a scheme picture's rows holds; 0 renders every picture in one.
    std::int64_t schemeBandPixels = 1 << 16;

    std::map<const model::ResolvedSurface*, FaceCacheEntry> faceCache;

    // The ground of a zoom step painted in bands.
    /// While a zoom settles, paints the canvas fill and the ground with `painter` (onto the widget, or
    /// into the kept pictures, so that a kept frame matches the frame before it) in `groundBandCount`
    /// bands of rows at once: a pass that draws nothing first renders and stamps the face pictures and
    /// leaves the tips and logs, then the bands only read the view. False, having painted nothing and
    /// left nothing, when the painter's target takes no bands or a face is being revealed.
    bool paintGroundInBands(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// Whether this paint lays the ground and the walls' rows in bands: while a zoom settles and
    /// nothing is kept, without a preview copy, at two bands or more.
    bool paintsInBands() const;
    /// Draws a face's kept picture when it serves the view `T` over `seen`: moved by whole device
    /// pixels, or scaled while a zoom settles; false when it must be rendered again.
    bool drawKeptFace(QPainter& painter, const FaceCacheEntry& entry, const QTransform& T, const QRectF& seen) const;
    /// The widget rows of the grid's dots, each half a row above the pixels it fills.
    std::vector<int> gridRows() const;
    int groundBandCount = 8;  ///< bands of a settling zoom's ground and walls; 1 paints them with the widget's painter
    bool groundBand = false;  ///< set while bands paint the ground: its painters change nothing of the view
    /// Set while the pass before the bands walks the ground: it renders and stamps the face pictures,
    /// follows the reveals, makes the hatch tiles and leaves the tips and logs, and draws nothing.
    bool groundPrepass = false;
    std::uint64_t groundBandPaints = 0;  ///< how many grounds were painted in bands, raised by each
    std::uint64_t paintGeneration = 0;
    std::int64_t paintSerial = 0;
    QTimer repaintTimer;  ///< 140 ms after a zoom: pictures are drawn scaled while it runs
    /// Set while a pan by whole pixels paints: the spots' beams are stroked in bands, and
    /// `beamSettleTimer` then brings the paint that strokes them whole.
    bool beamsInBands = false;
    QTimer beamSettleTimer;  ///< 140 ms after a pan whose beams went in bands

    desktop::LayoutStart startAnchor;  ///< the start of the face a start, layout or ring drag moves
    std::vector<layout::AnchorPoint> startTargets;
    std::string startTargetsKey;
    std::uint64_t startTargetsVersion = 0;
    geom::Vec2 keyShift;  ///< the Alt+arrow shift not yet committed
    desktop::Selection keyShiftTarget;
    QPointF ringCentre;
    double ringGrab = 0.0;
    QTimer previewEndTimer;  ///< 600 ms after the last Alt+arrow press: commits the key shift
    std::function<QPoint()> globalCursorPos;  ///< the pointer in screen coordinates (replaceable in tests)

    int blockHandleKind = 0;  ///< the dragged handle's `BlockHandle` kind
    int blockHandleIndex = 0;
    QString blockLabel;                           ///< the size caption of a handle drag
    std::vector<desktop::DimLine> blockDims;      ///< the gaps of a handle drag
    cmd::api::Call blockCall;                     ///< the pending call; an empty tool: nothing to commit
    std::vector<cmd::api::Call> blockExtraCalls;  ///< run after `blockCall`
    BlockTarget blockTarget;                      ///< the target taken at the press of a handle drag
    std::string blockDragId;  ///< the dragged item inside a drag step, which the tool snap leaves out
    int resizeHandle = 0;     ///< the dragged resize handle
    double resizeFrom = 0.0;  ///< the width (handles 0, 1) or depth (2) at the press
    double resizeTo = 0.0;    ///< the dragged or typed size, never under 20 mm
    QString resizeTyped;      ///< the size typed during the drag
    int zoneHandle = 0;       ///< the dragged shower zone handle
    geom::Box zoneBoxFrom;    ///< the zone's box at the press
    geom::Box zoneBox;        ///< the box being dragged
    geom::Vec2 dragDrainAt;   ///< the dragged point drain
    geom::Vec2 dragDrainA;    ///< the dragged linear drain's ends
    geom::Vec2 dragDrainB;
    std::string regionDragId;
    int regionDragKind = 0;  ///< 0 none, 1 corner, 2 edge, 3 move
    int regionDragHandle = 0;
    geom::Box regionDragStart;
    geom::Box regionDragRect;
    bool layoutShiftMode = false;
    QRectF layoutShiftChipRect;
    bool layoutShiftChipHover = false;  ///< the pointer is over the layout-shift chip

    QPointer<QLineEdit> inlineEditor;  ///< the open label editor; null when none

    bool collectingLabels = false;
    std::vector<PendingLabel> pendingLabels;
    std::vector<QRectF> labelObstacles;

private:
    /// "underlay/" and the open project's id.
    QString underlayGroup() const;
    /// No picture, 10 mm per pixel, opacity 0.45, nothing saved, no read pending.
    void resetUnderlay();
    /// Reads the picture upright on a worker and hands it, or null with the refusal naming the file,
    /// to `take` on the window's thread, unless a newer read or a reset came in between.
    void readUnderlay(const QString& path, std::function<void(QImage image, const QString& refusal)> take);
    /// The project lookups read: the preview copy while one is held, else the session's.
    const model::Project* projectInUse() const;
    /// Re-renders a face picture over the region; false when nothing of the face lies in it.
    bool renderFace(FaceCacheEntry& entry, const model::ResolvedSurface& face, const QTransform& view, QRectF visible,
                    QRectF region);
    std::array<std::uint64_t, 4> faceKey(const model::ResolvedSurface& face) const;
    /// The plan branch of the paint event over the lower layers.
    void paintPlan(QPainter& painter, const std::vector<const model::Room*>& rooms);
    /// Region handles, tool snap and tool preview, on one strip wall in line mode.
    void paintToolOverlays(QPainter& painter);
    /// The selected object's rotation handle and, while an object is dragged, its snap guides.
    void paintObjectOverlays(QPainter& painter);
    void paintRoomWalls(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& geometry);
    void paintShowerZones(QPainter& painter, const model::Room& room);
    void paintNiches(QPainter& painter, const model::Room& room);
    void paintWallLengths(QPainter& painter, const model::Room& room, const geom::Polygon& contour, bool inside);
    /// Whether the plan draws the room's own length of the wall from p to q (either way round).
    bool drawsWallLength(const model::Room& room, geom::Vec2 p, geom::Vec2 q) const;
};

}  // namespace qor::ui
