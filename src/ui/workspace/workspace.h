#pragma once
// The one controller between the widgets and the session: it holds the interface state that is not
// part of the project (current room and pick, active tool and its settings, brush, asset being
// placed, flagged items, the assistant's hover), runs every edit of a widget as tool calls through
// the session as one undoable step, keeps the pick valid after each change and announces every
// change by its signals. Views re-query the session when they hear them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>

#include "cmd/api/runner.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/selection.h"
#include "geom/geometry.h"
#include "ui/workspace/tool_settings.h"

namespace qor::desktop {
class Session;
class TileIndex;
struct BrushCalls;
struct Placement;
}

namespace qor::model {
struct LightPreset;
struct Object;
struct Room;
}

namespace qor::ui {

/// The face under the brush cursor.
using BrushTarget = desktop::BrushTarget;

/// The tools of `Workspace::tool`.
enum Tool : int {
    Select = 0,
    Wall = 1,
    Door = 2,
    Window = 3,
    Box = 4,
    Column = 5,
    Niche = 6,
    ShowerZone = 7,
    Region = 8,
    Calibrate = 9,
    Dimension = 10,
    Light = 11,
};

struct LightDraft;

/// The item the assistant's suggestion points at while the pointer is over the suggestion bar.
struct AssistHover {
    desktop::Selection selection;
    geom::Vec2 offset;  ///< mm: the displacement of a proposed move
    bool hasOffset = false;
};

/// The controller over the session; its signals announce every change to the views.
class Workspace : public QObject {
    Q_OBJECT
public:
    Workspace(desktop::Session& session, QObject* parent);
    /// Detaches from the session first, so that it never calls into a destroyed workspace.
    ~Workspace() override;

    // Commands.
    /// Runs one call as a one-call script titled `label`.
    cmd::api::ScriptResult run(const cmd::api::Call& call, const QString& label, bool report);
    /// Runs the script as one undo step; warnings are always posted, a failure only with `report`.
    cmd::api::ScriptResult execute(const cmd::api::Script& script, bool report);
    /// Reports a refusal of the edit being sent, quoted as typed: at the field that sent it when that
    /// field shows its own refusals, else in the status line at `level`.
    void refuse(const std::string& refusal, int level = 2);
    /// Reports a refused value the user left, which went back to the value in force (`told` says what
    /// was refused, why and what stays): in the status line as an error, whole where it would be cut.
    void tellRefusalLeft(const QString& told);
    /// Reports a file the user asked for that was not written (`told` names the file whole and the
    /// cause): in the banner that tells a failed save of the project, where it stays.
    void tellWriteFailed(const QString& told);
    void undo();
    void redo();

    // State.
    /// Makes a pick current; a pick in another room switches the room first.
    void select(const desktop::Selection& pick);
    /// Makes a room current and selects the room itself; the id is not looked up.
    void setRoom(const std::string& id);
    /// The current room; null when no project is open or no room has `roomId`.
    const model::Room* room() const;
    /// False without a project; true without a current room or for a room bounded by plan walls.
    bool canDrawWalls() const;
    /// A drawing tool takes the brush off and ends placing first.
    void setTool(int id);
    /// The translated name of a tool id; empty for an unknown id.
    static QString toolName(int id);
    /// After a project was opened, created or closed: ends every transient mode and points the
    /// room and pick at the first room's floor.
    void reset();
    void setFlagged(std::vector<desktop::Selection> items);
    /// Stores the hover when its pick or its offset flag changed (the offset alone is not compared).
    void setAssistHover(AssistHover hover);
    void clearBrush();
    /// Stores the target when it differs from `brushHover` in anything but its faces.
    void setBrushHover(const BrushTarget& target);
    void cancelPlacing();
    /// The selected object of an open project (the first with the selection's id in its room); null
    /// otherwise. Its room goes to `room` when given.
    const model::Object* selectedObject(const model::Room** room = nullptr) const;
    /// Whether a view keeps the key from the window's shortcuts for the selected object: R under the
    /// select tool, without Alt and not with Shift and Ctrl together.
    bool wantsObjectKey(int key, Qt::KeyboardModifiers modifiers) const;

    // Brush and eyedropper.
    /// Puts a payload on the brush (a SKU id, "material:…" or "pattern:…"); the first brush switches
    /// to the select tool and ends placing. Nothing for an empty payload or the one already on.
    void setBrush(const std::string& payload);
    /// Keeps the brush on after it was applied (only while a brush is on).
    void setBrushKeep(bool on);
    /// Puts the scheme on the brush for repeated use and says how to apply it.
    void startBrush(const std::string& schemeId);
    /// A click with the brush on: applies it, or with Alt takes the target's finish onto the brush.
    /// False when no brush is on or the brush failed; true when the click was answered.
    bool pickMaterial(const BrushTarget& target, bool shift, bool ctrl, bool alt);
    /// Applies a payload to the target as one undo step; `allWalls` lays a wall's finish on every wall.
    bool applyBrush(const BrushTarget& target, const std::string& payload, bool allWalls);
    /// Lays the scheme on the target as one undo step.
    bool applySchemeBrush(const BrushTarget& target, const std::string& schemeId, bool allWalls);
    /// The display text of the brush; empty without a brush.
    QString brushText() const;

    // Placing catalogue products.
    /// Starts placing the asset; an unknown asset or the one being placed changes nothing.
    void startPlacing(const std::string& assetId);
    /// Runs the placing call of the placement, fits furniture and selects the new object.
    bool placeObject(const model::Room& room, const desktop::Placement& placement);
    /// Fits made-to-measure furniture onto an installation block or into its wall's free run.
    void fitFurniture(const std::string& roomId, const std::string& objectId);

    // Keys of the selected object.
    /// Turns (R, Shift+R), mirrors (Ctrl+R) or nudges (Alt+arrow) the selected object; `wall` is the
    /// wall an elevation shows, −1 on the plan and in 3D. True when the key was used.
    bool objectKey(int key, Qt::KeyboardModifiers modifiers, int wall);

    // Light tool.
    /// The preset of the light tool's settings; the first built-in preset for an unknown id.
    const model::LightPreset& currentLightPreset() const;
    /// A click of the light tool at a plan point in the room: places a lamp or a vertical strip, or
    /// adds a point to the strip being drawn, closing it near its first point. Always true.
    bool lightClick(const model::Room& room, geom::Vec2 point, LightDraft& draft);
    /// Esc, Backspace, Return and Enter of the light tool; false for a key it leaves to the caller.
    bool finishStrip(const model::Room& room, int key, LightDraft& draft);

    // Long operations on the GUI thread (through `WorkScope`).
    /// Clears the cancel request and announces the work.
    void beginWork(const QString& title);
    /// Clears the cancel request and announces the end of the work.
    void endWork();
    /// Asks the running work to stop at its next step.
    void cancelWork();
    bool workCancelled() const;

    /// The tile search index of the session's catalogue, refreshed when the catalogue version moved
    /// or `catalogChanged` was emitted (a change made without a new version); the rows of unchanged
    /// articles are kept. A new version whose change the session recorded (`Session::skuChanges`)
    /// remakes only the articles the record names.
    std::shared_ptr<const desktop::TileIndex> tileIndex();
    /// Emits `catalogChanged` for a change made by the session's library load alone (an own price
    /// saved), which the session recorded: the tile index then follows the record instead of
    /// comparing every article, as it does after a plain `catalogChanged`.
    void announceRecordedCatalogChange();

    desktop::Session& session;  ///< the session that owns the open project
    desktop::Selection selection;
    std::string roomId;  ///< empty: no current room
    int tool = 0;        ///< 0 select, 1 wall, 2 door, 3 window, 4 box, 5 column, 6 niche, 7 shower zone,
                         ///< 8 region, 9 underlay calibration, 10 dimension, 11 light
    AssistHover assistHover;
    QTimer pollTimer;        ///< polls finished background refinements while any are in flight
    bool refining = false;   ///< true only while `documentChanged` announces refinement results
    ToolSettings toolSettings;
    std::string brush;       ///< brush payload; empty: no brush
    bool keepBrush = false;  ///< the brush stays on after it was applied
    std::string newRegionId; ///< the region the region tool created last
    BrushTarget brushHover;
    std::string placing;     ///< id of the catalogue asset being placed; empty: not placing
    std::vector<desktop::Selection> flagged;
    /// Sees every script `execute` is about to run; empty in the program, set by tests that keep the calls.
    std::function<void(const cmd::api::Script&)> scriptObserver;
    /// Shows a status message whole where the status line would cut it (set by the main window);
    /// while empty, `message` carries such a message too.
    std::function<void(const QString& text, int level)> showWhole;
    /// Shows a failed write in the banner a failed save uses (set by the main window); while empty,
    /// `message` carries it as an error.
    std::function<void(const QString& text)> showWriteFailure;

Q_SIGNALS:
    /// The project content changed.
    void documentChanged();
    /// The inputs of the drawing sheets changed (emitted by the main window).
    void drawingsChanged();
    /// Another project was opened, created or closed.
    void projectChanged();
    void brushChanged();
    void brushHoverChanged();
    void placingChanged();
    void selectionChanged();
    void roomChanged();
    void toolChanged();
    /// Emitted by whoever edits `toolSettings` and wants the views to follow.
    void toolSettingsChanged();
    void assistHoverChanged();
    /// The catalogue content changed (emitted by whoever changed it).
    void catalogChanged();
    /// Feedback for the status line: level 0 information, 1 warning, 2 error.
    void message(const QString& text, int level);
    /// An undo (`undone` true) or redo step named `name` was applied.
    void historyStep(const QString& name, bool undone);
    void workStarted(const QString& title);
    void workProgress(int done, int total);
    void workFinished();
    void flaggedChanged();

private:
    /// Made and refreshed on the GUI thread only; once handed out it is only read, and it is
    /// refreshed in place only while no one else holds it, else on a copy.
    std::shared_ptr<desktop::TileIndex> tileIndex_;
    std::uint64_t tileIndexVersion = 0;  ///< catalogue version of the last refresh; 0 to compare again
    bool recordedChange = false;         ///< `catalogChanged` is being emitted for a recorded change

    /// A copy of the room the pick names, taken before a change.
    std::optional<model::Room> snapshotRoom() const;
    /// Carries the pick across a change that may have renumbered the room's walls.
    void keepSelection(const std::optional<model::Room>& before);
    /// Repairs a current room or pick that no longer exists.
    void validateSelection();
    /// Repairs after an applied script or history step and announces the change.
    void afterChange(const std::optional<model::Room>& before);
    /// The timer callback: takes finished refinements and stops when none is in flight.
    void pollSession();
    /// One history step back or forward.
    void historyMove(bool back);
    /// The display text of a brush payload.
    QString payloadText(const std::string& payload) const;
    /// Runs a brush script, or posts its refusal at level 1.
    bool runBrushCalls(const desktop::BrushCalls& calls);
    /// Runs a light's "light.add" and selects the new light; false when it failed.
    bool addLight(const model::Room& room, const cmd::api::Call& call, const QString& label);
    /// Selects the painted face unless the target was a group of faces.
    void selectPaintedFace(const BrushTarget& target);

    bool workCancelRequested_ = false;
};

/// The line a tool call leaves in the crash report's ring of last actions: the tool name of a
/// "deal." tool, else the name, a blank and the first 120 bytes (whole UTF-8 characters) of the
/// compact JSON arguments.
std::string actionNote(const cmd::api::Call& call);

}  // namespace qor::ui
