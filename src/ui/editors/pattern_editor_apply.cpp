// The own pattern built from the editor's pieces, joint, shifts and name, and its three uses:
// laid on the selected face as one history step, saved into the salon library, armed as a brush.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turns the canvas's pieces into drawn tiles and builds a pattern from them, which is then
// applied, saved or handed to the brush. Tiles refer to articles by slot, numbered in order of
// first appearance, so pieces of articles A, B, A get slots 0, 1, 0. Each of the three uses stops
// unless the editor's valid flag is set, then builds a fresh pattern through currentPattern and
// reports success as a bool.
std::vector<layout::DrawnTile> PatternEditor::collectMotif(std::vector<std::string>& slotSkus) const
{
    std::vector<layout::DrawnTile> tiles;
    for (const EditPiece& piece : canvas->pieces) {
        auto at = std::find(slotSkus.begin(), slotSkus.end(), piece.sku);
        // The insertion may reallocate the vector, so the iterator it returns replaces the old one
        // before the slot is computed.
        if (at == slotSkus.end()) at = slotSkus.insert(slotSkus.end(), piece.sku);
        tiles.push_back({std::int32_t(at - slotSkus.begin()), piece.outline()});
    }
    return tiles;
}

layout::Pattern PatternEditor::currentPattern() const
{
    std::vector<std::string> skus;
    std::vector<layout::DrawnTile> tiles = collectMotif(skus);
    std::vector<std::string> labels;
    for (const std::string& id : skus) {
        const model::Sku* sku = model::findSku(workspace.session.catalog, id);
        // Labels run parallel to the article list; an article absent from the catalogue is
        // labelled with its id, so no slot is skipped.
        labels.push_back(sku ? sku->name : id);
    }
    geom::Vec2 a, b;
    // Runs while the tiles are still here: the return below moves them, the labels and the
    // articles away. The fallback name counts them before that too.
    layout::editorPiecesBounds(tiles, canvas->joint, rowShift, columnShift, a, b);
    std::string name = nameField->text().trimmed().toStdString();
    if (name.empty())
        name = trArgs("Своя: %1 плит., %2 арт.", std::to_string(tiles.size()), std::to_string(skus.size()));
    return layout::buildCustomPattern(name, canvas->joint, a, b, std::move(tiles), std::move(labels), std::move(skus));
}

bool PatternEditor::apply()
{
    std::string room, surface;
    // The surface key is asked for only when the pattern is valid, and it fills the room and
    // surface used in the script.
    if (!valid || !workspace.selection.surfaceKey(room, surface)) return false;
    const layout::Pattern pattern = currentPattern();
    cmd::api::Script script;
    script.title = trArgs("Своя раскладка «%1»", pattern.name);
    // The definition comes first because the next call names the pattern only by its id. Both
    // calls use the one pattern built above, so the ids agree.
    script.calls.push_back({"pattern.define", {{"pattern", nlohmann::json::parse(layout::customPatternText(pattern))}}});
    script.calls.push_back({"layout.setPattern", {{"room", room}, {"surface", surface}, {"pattern", pattern.id}}});
    return workspace.execute(script, true).ok;
}

bool PatternEditor::saveToLibrary()
{
    if (!valid) return false;
    const layout::Pattern pattern = currentPattern();
    std::string error;
    // On failure the user is told and the method ends before catalogChanged, so listeners hear
    // only of patterns that were saved.
    if (!workspace.session.saveSalonPattern(pattern, error)) {
        workspace.tellWriteFailed(QString::fromStdString(error));
        return false;
    }
    Q_EMIT workspace.message(trq1("Схема «%1» сохранена в библиотеку салона", QString::fromStdString(pattern.name)), 0);
    Q_EMIT workspace.catalogChanged();
    return true;
}

bool PatternEditor::layWithBrush()
{
    if (!valid) return false;
    const layout::Pattern pattern = currentPattern();
    std::string error;
    // Installed before the brush starts, as startBrush receives just the id. A refusal shows its
    // reason and leaves the brush alone.
    if (!layout::installPattern(pattern, &error)) {
        Q_EMIT workspace.message(QString::fromStdString(error), 2);
        return false;
    }
    workspace.startBrush(pattern.id);
    // Brings the parent's window forward, where there is one, so that work can go on there.
    if (QWidget* main = parentWidget()) main->activateWindow();
    return true;
}

}  // namespace qor::ui
