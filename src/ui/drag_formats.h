#pragma once
// The formats of what a drag carries from the catalogue and the pattern editor's tile list to the
// views that take drops: the plan, the 3D view and the pattern canvas.

#include <QString>

namespace qor::ui {

/// A catalogue tile or colour: its SKU id in UTF-8.
inline const QString kSkuMime = QStringLiteral("application/x-qor-sku");
/// A catalogue model (furniture, a fixture): its asset id in UTF-8.
inline const QString kAssetMime = QStringLiteral("application/x-qor-asset");

}  // namespace qor::ui
