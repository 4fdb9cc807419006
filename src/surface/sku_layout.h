#pragma once
// Per-piece facts of a catalogue article (piece area, mosaic sheet, chips per sheet) and the
// transfer of an article's sizes into the layout parameters of a face.

#include "layout/layout_params.h"
#include "model/sku.h"

namespace qor::model {

/// Face area of one piece (or sheet) in mm²: "pieceM2" when positive, else from the size and shape.
double pieceAreaMm2(const Sku& sku);
/// Whether the article is a mosaic sheet: it lists chip outlines, or its chips are smaller than it.
bool skuHasSheet(const Sku& sku);
/// Chips on one sheet: 1 for a single tile, the outline count when listed, else the grid count.
int chipsPerSheet(const Sku& sku);

/// Sets pattern, tile size, joint and the sheet fields of the parameters from an article; `second`
/// is the article of the second pattern slot (or the insert article), may be null. Angle, origin,
/// anchor and minimal cut stay as they are.
void applySkuToLayout(layout::LayoutParams& params, const Sku& sku, bool jointFromSku, const Sku* second);
/// Sets the repeats of the parameters' pattern along its lattice vectors that best make up one sheet
/// of the article; both stay 0 when no block fits.
void fitSheetRepeats(layout::LayoutParams& params, const Sku& sku);

}  // namespace qor::model
