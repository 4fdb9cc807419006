// The 3D view tied to the workspace: the theme, selection and hover signals, the widget's picks,
// brush clicks, tile drops, gizmo drags and the selected object's keys turned into workspace calls,
// and the placing of assets.

#include <QGuiApplication>
#include <QKeyEvent>

#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/view3d/gizmo_drag.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/place3d.h"
#include "ui/workspace/workspace.h"
#include "viewport/gl_backend.h"

namespace qor::desktop {
namespace {

using Widget = viewport::ViewportWidget;

}  // namespace

// Qt offers a key first as ShortcutOverride; accepting that makes it arrive as an ordinary
// KeyPress instead of firing a shortcut. The filter therefore sees a claimed key twice, and only
// the second time acts on it. `claimKey` is asked both times, so it must have no side effects.
bool GpuViewport::KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    (void)watched;
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // Until `installObjectKeys` has filled both functions, every event passes through.
    if (!key || !handleKey || !claimKey) return false;
    auto* press = static_cast<QKeyEvent*>(event);
    if (!claimKey(press)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        // Accepting the event is the whole answer here; false lets it travel on as usual.
        return false;
    }
    // True swallows the press, false hands it to the widget's own key handling.
    return handleKey(press);
}

void GpuViewport::installObjectKeys()
{
    // Esc under a drawing tool leaves it for the select tool, as on the plan. A brush or a placement
    // is not a drawing tool: its Esc stays with the window's shortcut.
    const auto endsTool = [this](const QKeyEvent* key) {
        // All conditions are read when the key arrives, so the lambda follows later changes of
        // tool, brush and placement. Tool 0 is the select tool, which has nothing to leave.
        return key->key() == Qt::Key_Escape && workspace->tool != 0 && workspace->brush.empty() &&
               workspace->placing.empty();
    };
    keyFilter.handleKey = [this, endsTool](QKeyEvent* key) {
        if (!endsTool(key)) return workspace->objectKey(key->key(), key->modifiers(), -1);
        workspace->setTool(0);
        return true;
    };
    // Alt+arrow is claimed while an object is selected even under a drawing tool; the workspace then
    // refuses it and the press goes on to the widget's own keys.
    keyFilter.claimKey = [this, endsTool](QKeyEvent* key) {
        const int k = key->key();
        const bool arrow = k == Qt::Key_Left || k == Qt::Key_Up || k == Qt::Key_Right || k == Qt::Key_Down;
        // The flag test accepts Alt together with other modifiers, so Alt+Shift+Left is claimed as
        // well as Alt+Left.
        return endsTool(key) || workspace->wantsObjectKey(k, key->modifiers()) ||
               (arrow && key->modifiers().testFlag(Qt::AltModifier) && workspace->selectedObject());
    };
    // The filter is a member of this view, while the widget belongs to the container, which lives
    // longer. Qt drops a filter from the widget when the filter object is destroyed.
    view->installEventFilter(&keyFilter);
}

// The pick handlers call this before `select`, so that the room is already current when the new
// selection is announced. A pick inside the current room causes no room change.
void GpuViewport::enterRoom(const QString& roomId)
{
    const std::string id = roomId.toStdString();
    if (id != workspace->roomId) workspace->setRoom(id);
}

// Needs a workspace that is not null, and stores it first because the handlers below read the
// member. Every call adds a full set of connections and another `Place3d`, so it is made once in
// the setup of a view.
void GpuViewport::setWorkspace(ui::Workspace* ws)
{
    workspace = ws;
    viewport::setLandscapeFolders({dataPath(workspace->session, "landscapes")});
    applyTheme();
    // For signals that carry no modifiers: the keyboard is read when the handler runs, not when it
    // is connected.
    const auto modifiers = [] { return QGuiApplication::keyboardModifiers(); };
    // These handlers capture `this`, while the container they are tied to outlives the view. They
    // go through `link` so that the destructor can disconnect them.
    link(&ui::Theme::instance(), &ui::Theme::changed, [this] { onThemeChanged(); });
    link(workspace, &ui::Workspace::selectionChanged, [this] { refreshSelection(); });
    // A new scene brings new pick ids, so the highlight and the hover are looked up again. The
    // constructor's handler for a pending room was connected earlier and runs before this one.
    link(view, &Widget::sceneApplied, [this, modifiers] {
        refreshSelection();
        updateBrushHover(modifiers());
    });
    link(view, &Widget::objectPicked, [this](const QString& roomId, const QString& objectId) {
        enterRoom(roomId);
        workspace->select({5, roomId.toStdString(), "", objectId.toStdString(), -1});
    });
    link(view, &Widget::blockClicked, [this](const QString& roomId, const QString& kind, const QString& blockId) {
        enterRoom(roomId);
        // The numbers here and in the other picks must match the kind constants in
        // gpu_selection.cpp: 5 object, 7 solid, 9 niche, 11 light.
        workspace->select({kind == QLatin1String("niche") ? 9U : 7U, roomId.toStdString(), "", blockId.toStdString(), -1});
    });
    link(view, &Widget::surfacePicked, [this](const QString& roomId, const QString& key) { onSurfacePicked(roomId, key); });
    link(view, &Widget::openingClicked, [this](const QString& roomId, const QString& openingId, const QString& planId) {
        onOpeningClicked(roomId.toStdString(), openingId.toStdString(), planId.toStdString());
    });
    link(view, &Widget::objectDragging,
         [this](const QString& roomId, const QString& objectId, double dx, double dy, double dz, double rotation,
                int part, bool free, bool finished, bool ring) {
             // The initialiser is positional: the 0.0 after the rotation fills the place of the
             // stretch, which only lights have. `ring` comes after `finished` in the signal but
             // closes the struct.
             onGizmoDrag(0, {roomId.toStdString(), objectId.toStdString(), dx, dy, dz, rotation, 0.0, part, free, ring},
                         finished);
         });
    link(view, &Widget::lightDragging,
         [this](const QString& roomId, const QString& lightId, double dx, double dy, double dz, double stretch,
                int part, bool free, bool finished) {
             // Here the rotation is the 0.0 and the stretch follows it; `ring` is left to its
             // default.
             onGizmoDrag(1, {roomId.toStdString(), lightId.toStdString(), dx, dy, dz, 0.0, stretch, part, free},
                         finished);
         });
    link(view, &Widget::lightPicked, [this](const QString& roomId, const QString& lightId) {
        enterRoom(roomId);
        workspace->select({11, roomId.toStdString(), "", lightId.toStdString(), -1});
    });
    link(workspace, &ui::Workspace::brushChanged, [this, modifiers] {
        // An empty brush turns the surface mode off. The warming is started before the hover is
        // updated, so that the search for automatic starts is under way when the hover asks for
        // them.
        view->setSurfaceMode(!workspace->brush.empty(), ui::PlanView::brushCursor());
        warmBrushPreview();
        updateBrushHover(modifiers());
    });
    link(workspace, &ui::Workspace::brushHoverChanged, [this, modifiers] { updateBrushHover(modifiers()); });
    link(view, &Widget::surfaceHovered, [this](const QString& roomId, const QString& key) { onSurfaceHovered(roomId, key); });
    link(view, &Widget::brushModifiersChanged, [this](Qt::KeyboardModifiers mods) { onBrushModifiers(mods); });
    link(view, &Widget::surfaceClicked, [this](const QString& roomId, const QString& key, Qt::KeyboardModifiers mods) {
        workspace->pickMaterial(brushTarget(roomId.toStdString(), key.toStdString(), mods),
                                mods.testFlag(Qt::ShiftModifier), mods.testFlag(Qt::ControlModifier),
                                mods.testFlag(Qt::AltModifier));
    });
    link(view, &Widget::skuDropped,
         [this](const QString& roomId, const QString& key, const QString& sku, Qt::KeyboardModifiers mods) {
             // The target is resolved as if no key were held; Shift reaches only `applyBrush`. The
             // tile comes from the drop itself, not from the brush in hand.
             workspace->applyBrush(brushTarget(roomId.toStdString(), key.toStdString(), Qt::NoModifier),
                                   sku.toStdString(), mods.testFlag(Qt::ShiftModifier));
         });
    installObjectKeys();
    new ui::Place3d(workspace, view, container);
}

}  // namespace qor::desktop
