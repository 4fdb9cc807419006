// Spreading a wall's finish: the tile, pattern, joint, bands and borders of the selected wall laid on
// the walls of the room chosen in a small dialog, in one step.

#include <cmath>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QVBoxLayout>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/interact/selection.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "surface/room_layout.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using WallBoxes = std::vector<std::pair<int, QCheckBox*>>;

// One box per wall but the source, checked when the wall has no finish of its own yet.
WallBoxes wallBoxes(const model::Room& room, int source, QVBoxLayout* column, QWidget* parent)
{
    WallBoxes boxes;
    const int walls = static_cast<int>(room.contour.size());
    for (int i = 0; i < walls; ++i) {
        if (i == source) continue;
        const bool finished = room.finishes.contains(model::wallKey(i));
        const QString text = trq3("Стена %1 · %2 мм%3", QString::fromStdString(integerText(i + 1)),
                                  QString::fromStdString(integerText(std::llround(model::wallLength(room, i)))),
                                  finished ? trq(" — заменит отделку") : QString());
        auto* box = new QCheckBox(text, parent);
        box->setChecked(!finished);
        column->addWidget(box);
        boxes.emplace_back(i, box);
    }
    return boxes;
}

}  // namespace

void MainWindow::applyFinishCommand()
{
    const desktop::Selection& pick = workspace->selection;
    const model::Room* room = session.projectOpen ? std::as_const(session.project).findRoom(pick.roomId) : nullptr;
    // A key without a wall number after "wall:" counts as no wall.
    const int wall = pick.kind == 2 ? desktop::wallIndexOfKey(pick.surface) : -1;
    if (room && wall >= 0 && room->finishes.contains(pick.surface)) {
        applyFinishToWallsDialog(*workspace, this, *room, wall);
        return;
    }
    showStatus(trq("Выберите стену с плиткой — её отделка применится к другим стенам"), 1);
}

void MainWindow::applyFinishToWallsDialog(Workspace& workspace, QWidget* parent, const model::Room& room, int wall)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(trq("Применить отделку к стенам"));
    dialog.setText(trq1("Отделка стены %1 — плитка, схема, шов, пояса и бордюры — на стены:",
                        QString::fromStdString(integerText(wall + 1))));
    auto* content = new QWidget(&dialog);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::instance().metrics().spaceS);
    auto* all = new QCheckBox(trq("Все стены помещения"), content);
    column->addWidget(all);
    const WallBoxes boxes = wallBoxes(room, wall, column, content);
    connect(all, &QCheckBox::toggled, all, [boxes](bool on) {
        for (const auto& [index, box] : boxes) box->setChecked(on);
    });
    column->addSpacing(Theme::instance().metrics().spaceXs);
    auto* seams = new QCheckBox(trq("Продолжить швы через углы"), content);
    seams->setChecked(true);
    column->addWidget(seams);
    dialog.addContent(content);
    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(trq("Применить"), 1, QStringLiteral("primary"), true);
    // The modal loop runs events; the room's id is kept apart from the record it came from.
    const std::string roomId = room.id;
    if (dialog.run() != 1) return;
    nlohmann::json walls = nlohmann::json::array();
    for (const auto& [index, box] : boxes)
        if (box->isChecked()) walls.push_back(model::wallKey(index));
    if (walls.empty()) return;
    const nlohmann::json args{
        {"room", roomId}, {"from", model::wallKey(wall)}, {"walls", walls}, {"continueSeams", seams->isChecked()}};
    workspace.run(cmd::api::Call{"finish.applyToWalls", args}, QString(), true);
}

}  // namespace qor::ui
