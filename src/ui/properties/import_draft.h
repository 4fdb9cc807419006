#pragma once
// What the model import page holds between its rebuilds: the file, the model read from it, how its
// coordinates become the product's, and the card typed so far.

#include <QString>

#include "scene/model/model_import.h"
#include "ui/properties/property_panel.h"

namespace qor::ui {

/// The model import page's state, held by the panel until the product is added or the page cancelled.
struct Inspector::ImportDraft {
    QString file;
    scene::ImportedModel model;
    scene::ImportTransform transform;
    QString error;  ///< why the file could not be read
    double width = 0;  ///< typed sizes, mm; 0 shows the model's own
    double depth = 0;
    double height = 0;
    bool keepProportions = true;
    QString name;
    QString kind = QStringLiteral("vanity");
    QString mount = QStringLiteral("0");
    QString price = QStringLiteral("0");
};

/// The picture of the model as it will stand: a shaded three-quarter view from the front right, its
/// footprint, an arrow out of its front and a ring at its insertion point.
QPixmap renderImportPreview(const std::vector<scene::ImportedTriangle>& triangles, int width, int height, double ratio);

}  // namespace qor::ui
