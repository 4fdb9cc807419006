#pragma once
// Titles of the base of a face finish (the enumeration and its JSON names live with the finish
// record), and the decor kind of a catalogue article: decor, border, panel or an ordinary article.

#include <string>

#include "model/sku.h"
#include "model/surface_finish.h"

namespace qor::model {

/// The translated title: "Плитка", "Покраска", "Без отделки"; "Плитка" outside the enumeration.
std::string finishBaseTitle(FinishBase base);

/// "decor", "border", "panel", or the empty text for an ordinary article: its role, else its name.
std::string decorKindOf(const Sku& sku);

}  // namespace qor::model
