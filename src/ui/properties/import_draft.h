#pragma once
// What the model import page holds between its rebuilds: the file, the model read from it, how its
// coordinates become the product's, and the card typed so far.

#include <atomic>
#include <cstdint>
#include <memory>

#include <QString>

class QLabel;

#include "scene/model/model_import.h"
#include "ui/kit/theme.h"
#include "ui/properties/property_panel.h"

namespace qor::ui {

/// Stops a model read when it goes: the draft holds it while the import program reads its file, so
/// that a draft replaced, cancelled or dropped with its page or project ends the read.
struct ImportReadStop {
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    ImportReadStop() = default;
    ImportReadStop(const ImportReadStop&) = delete;
    ImportReadStop& operator=(const ImportReadStop&) = delete;
    ~ImportReadStop() { *cancelled = true; }
};

/// The model import page's state, held by the panel until the product is added or the page cancelled.
struct Inspector::ImportDraft {
    QString file;
    scene::ImportedModel model;
    scene::ImportTransform transform;
    QString error;  ///< why the file could not be read
    std::shared_ptr<ImportReadStop> reading;  ///< while the import program reads the file; none after
    double width = 0;  ///< typed sizes, mm; 0 shows the model's own
    double depth = 0;
    double height = 0;
    bool keepProportions = true;
    QString name;
    QString kind = QStringLiteral("vanity");
    QString mount = QStringLiteral("0");
    QString price = QStringLiteral("0");
    /// The number of the latest preview picture asked of a worker; an older one still waiting is skipped.
    std::shared_ptr<std::atomic<std::uint64_t>> previewAsked = std::make_shared<std::atomic<std::uint64_t>>(0);
};

/// The picture of the model as it will stand: a shaded three-quarter view from the front right, its
/// footprint, an arrow out of its front and a ring at its insertion point.
QPixmap renderImportPreview(const std::vector<scene::ImportedTriangle>& triangles, int width, int height, double ratio);
/// Puts the draft's preview picture into the label: drawn at once for a model of up to 10,000
/// triangles; for a larger one the label shows the blank picture until a worker has drawn it.
void showImportPreview(QLabel* label, const std::shared_ptr<const Inspector::ImportDraft>& draft, double ratio);
/// The order the preview draws faces of these depths in: the largest depth first, equal depths
/// (zeros of either sign alike) in their listed order; NaNs first or last by their sign bit.
std::vector<std::uint32_t> farthestFirst(const std::vector<double>& depths);
/// renderImportPreview as an image in the given colours and label font; any thread.
QImage importPreviewImage(const std::vector<scene::ImportedTriangle>& triangles, int width, int height, double ratio,
                          const Theme::Palette& palette, const QFont& font);

}  // namespace qor::ui
