#pragma once
// What the door and window sections share: the finish presets of their swatch rows and the swatch
// and segment rows themselves.

#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "model/opening_names.h"
#include "ui/kit/theme.h"

class QWidget;

namespace qor::ui {

/// One swatch of a finish list: the finish and its shown name.
struct FinishPreset {
    model::Finish finish;
    QString name;
};

/// The ten leaf and frame finishes of doors, from "Белая эмаль" to "Синяя".
const std::vector<FinishPreset>& doorFinishSwatches();
/// The four window frame finishes.
const std::vector<FinishPreset>& windowFrameSwatches();
/// The four sill finishes.
const std::vector<FinishPreset>& sillSwatches();

/// A row of round 24 px swatches; the one of the current kind and colour has the 2 px ring in the
/// mode's accent. A click reports the preset's finish.
QWidget* swatchRow(const std::vector<FinishPreset>& presets, const model::Finish& current, const Theme::Palette& palette,
                   std::function<void(const model::Finish&)> onPick);
/// A segmented choice of (id, text) pairs sharing the row's width; the current id is checked, else
/// the first. Every pick reports its id, with `context` as the connection's context object.
QWidget* segmentRow(const std::vector<std::pair<QString, QString>>& segments, const QString& current,
                    QObject* context, std::function<void(const QString&)> onChange);

}  // namespace qor::ui
