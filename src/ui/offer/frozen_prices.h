#pragma once
// The open project as an issued document leaves it: its prices frozen at the day's date. A document
// is written from this copy, and the freeze itself ("deal.fixPrices") is made only once the document
// is whole, so that a cancelled or failed one leaves the project, its undo and its redo as they were.

#include <string>

#include "estimate/estimate_model.h"
#include "model/project.h"

namespace qor::desktop {
class Session;
}

namespace qor::ui {

/// A copy of the open project with its prices frozen, and its estimate at those prices.
struct FrozenPrices {
    model::Project project;
    model::ProjectEstimate estimate;
};

/// The open project with its prices frozen at the date as "deal.fixPrices" freezes them.
FrozenPrices frozenPrices(desktop::Session& session, const std::string& date);

}  // namespace qor::ui
