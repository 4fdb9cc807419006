#pragma once
// Catalogue assets placed straight from the 3D view: while the workspace places an asset, or while
// one is dragged over the view from the catalogue, a wireframe ghost shows where the placement rule
// puts the object under the pointer; a click or a drop places it through the workspace as one step.

#include <optional>
#include <string>

#include <QObject>
#include <QPoint>

#include "desktop/interact/object_placement.h"
#include "geom/geometry.h"

namespace qor::viewport {
class ViewportWidget;
}

namespace qor::ui {

class Workspace;

/// The placing of assets in 3D; owned by its Qt parent, its reactions end with it.
class Place3d : public QObject {
public:
    Place3d(Workspace* workspace, viewport::ViewportWidget* view, QObject* parent);
    ~Place3d() override;

private:
    /// The placement of the asset under the widget point; false, nothing held, when there is none.
    bool locate(const std::string& assetId, QPoint pos, bool free);
    /// The held placement's ghost and label to the widget; cleared when nothing is held.
    void showPreview();
    void clearPreview();
    /// Places the held placement; ends placing unless Shift is held.
    void place(Qt::KeyboardModifiers mods);

    Workspace* workspace;
    viewport::ViewportWidget* view;
    std::optional<desktop::Placement> held;
    std::string roomId;
    geom::Vec2 origin;  ///< mm: the held room's place in the scene
};

}  // namespace qor::ui
