#pragma once
// The commands offered for the selection, built over a small host (the main window in the program,
// a recorder in tests): each a tool call run through the workspace or a command of the host.

#include <functional>
#include <vector>

#include <QIcon>
#include <QStringList>

#include "ui/kit/context_records.h"

namespace qor::desktop {
struct Selection;
}

namespace qor::model {
struct Opening;
struct SurfaceFinish;
}

namespace qor::ui {

class Workspace;

/// One entry of a choice menu; every entry is checkable.
struct MenuEntry {
    QString text;
    QIcon icon;
    bool checked = false;
};

/// What the context commands need of the window around the workspace.
class ContextHost {
public:
    virtual ~ContextHost() = default;
    virtual Workspace& workspace() = 0;
    /// The work tab shown: 0 plan, 1 elevations, 2 3D, 3 sheets, 4 estimate.
    virtual int currentTab() const = 0;
    /// Removes the workspace's current selection, as the Delete key does.
    virtual void deleteSelection() = 0;
    /// Shows the catalogue in the left panel.
    virtual void openCatalogue() = 0;
    /// Shows wall n of the current room on the elevations tab and selects its face.
    virtual void selectWall(int wall) = 0;
    /// Opens a menu of the entries at the pointer, and `extra` (when not empty) after a separator;
    /// the chosen index (entries.size() for `extra`), -1 when none.
    virtual int chooseFromMenu(const std::vector<MenuEntry>& entries, const QString& extra) = 0;
    /// Hides the context bar while the user points at the view.
    virtual void hideContextBar() = 0;
    /// Opens the material popover of the front materials under the pointer; `picked` gets the
    /// chosen id, empty for the "Как корпус" choice.
    virtual void pickFrontMaterial(const QString& currentId, std::function<void(const QString&)> picked) = 0;
};

/// The ordered commands of the selection; building them changes nothing.
std::vector<ContextAction> contextActions(ContextHost& host, const desktop::Selection& pick);
/// Mirror and flip of a door that is not an arch; nothing for other openings.
void doorActions(ContextHost& host, const desktop::Selection& pick, const model::Opening& opening,
                 std::vector<ContextAction>& actions);
/// "Уклон: …" opening the menu of the six slope schemes, the current one checked.
ContextAction showerSchemeAction(ContextHost& host, const desktop::Selection& pick, int scheme);
/// "Материал: …" opening the menu of the eight wall substrates, the current one checked.
ContextAction wallMaterialAction(ContextHost& host, const desktop::Selection& pick);
/// The pattern and start menus of a tiled face.
std::vector<ContextAction> surfaceLayoutActions(ContextHost& host, const desktop::Selection& pick,
                                                const model::SurfaceFinish& finish);
/// Waits for a click on the same face and moves the layout so that a joint runs through it.
void armSeamShift(ContextHost& host, const desktop::Selection& pick);
/// Menu entries of texts, the one at `checked` checked.
std::vector<MenuEntry> menuEntries(const QStringList& texts, int checked);
/// What an object offers for what it is: bath screen actions, the furniture front, another product
/// of its kind, and the middle of its wall.
void objectExtraActions(ContextHost& host, const desktop::Selection& pick, std::vector<ContextAction>& actions);

}  // namespace qor::ui
