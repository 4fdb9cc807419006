// Replacing an article everywhere: the main tile of the selected face swapped for another tile of the
// catalogue in the whole project or the room, patterns, angles, joints and starts kept, in one step.

#include <cmath>
#include <utility>

#include <QComboBox>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Reads the tile of the selected face and has the sku.replace command put another in its place.
// replaceSkuCommand turns the workspace selection into a room and an article id, or shows a hint
// when the selection gives none. replaceSkuDialog then asks for the new tile and the scope, runs
// the command through the workspace and reports the number of places found in its result. The
// project is not edited here directly.
QString millimetres(double value) { return QString::fromStdString(integerText(std::llround(value))); }

// Every tile of the catalogue but the one replaced, in id order, as "name  ·  length×width".
QComboBox* tileCombo(const model::Catalog& catalog, const std::string& replaced, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setMinimumHeight(Theme::instance().metrics().rowHeight);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const auto& [id, sku] : catalog.skus) {
        // With no other tile in the catalogue the list stays empty and its current index is -1,
        // which replaceSkuDialog checks before it runs the command.
        if (sku.kind != "tile" || id == replaced) continue;
        const QString size = trq2("  ·  %1×%2", millimetres(sku.size[0]), millimetres(sku.size[1]));
        // The id travels as item data, so two tiles with the same name and size still lead to
        // different articles. Sizes are rounded for display alone: 597.6 reads as 598.
        combo->addItem(QString::fromStdString(sku.name) + size, QString::fromStdString(id));
    }
    return combo;
}

}  // namespace

void MainWindow::replaceSkuCommand()
{
    const desktop::Selection& pick = workspace->selection;
    const model::Room* room = session.projectOpen ? std::as_const(session.project).findRoom(pick.roomId) : nullptr;
    if (room && pick.kind == 2) {
        const auto finish = room->finishes.find(pick.surface);
        // The first slot is taken as the face's tile. A face without a finish, or a finish without
        // slots, falls through to the hint; front() needs at least one slot.
        if (finish != room->finishes.end() && !finish->second.skuSlots.empty()) {
            replaceSkuDialog(*workspace, this, *room, finish->second.skuSlots.front());
            return;
        }
    }
    showStatus(trq("Выберите грань с плиткой — её артикул заменится везде"), 1);
}

void MainWindow::replaceSkuDialog(Workspace& workspace, QWidget* parent, const model::Room& room,
                                  const std::string& sku)
{
    const model::Catalog& catalog = workspace.session.catalog;
    const model::Sku* found = model::findSku(catalog, sku);
    // An article missing from the catalogue is named by its id.
    const QString name = QString::fromStdString(found ? found->name : sku);
    ChromeDialog dialog(parent);
    dialog.setTitle(trq("Заменить артикул везде"));
    // Escaping keeps a name with < or & in it from being read as markup.
    dialog.setText(trq1("Заменить «%1» на:", name.toHtmlEscaped()));
    auto* content = new QWidget(&dialog);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::instance().metrics().spaceS);
    QComboBox* combo = tileCombo(catalog, sku, content);
    column->addWidget(combo);
    auto* scope = new Segmented(content);
    scope->addSegment(QStringLiteral("project"), trq("Во всём проекте"), {});
    scope->addSegment(QStringLiteral("room"), trq("Только в помещении"), {});
    column->addWidget(scope);
    column->addWidget(mutedLabel(trq("Схемы, углы, швы и точки начала сохраняются. Отмена — Ctrl+Z."), content));
    dialog.addContent(content);
    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(trq("Заменить"), 1, QStringLiteral("primary"), true);
    // The modal loop runs events; the room's id is kept apart from the record it came from.
    const std::string roomId = room.id;
    // 1 is the code given to the replace button above; any other result leaves the project as it
    // was.
    if (dialog.run() != 1 || combo->currentIndex() < 0) return;
    const nlohmann::json args{{"from", sku},
                              {"to", combo->currentData().toString().toStdString()},
                              {"scope", scope->current().toStdString()},
                              {"room", roomId}};
    const cmd::api::ScriptResult result = workspace.run(cmd::api::Call{"sku.replace", args}, QString(), true);
    if (!result.ok || result.calls.empty()) return;
    const nlohmann::json& replaced = result.calls.front().result;
    // value() throws on JSON that is not an object, so such a result counts as 0 places.
    const int count = replaced.is_object() ? replaced.value("replaced", 0) : 0;
    Q_EMIT workspace.message(trQ("Заменено мест: %1", count), 0);
}

}  // namespace qor::ui
