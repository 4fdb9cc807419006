#pragma once
// The form of an own estimate line: name, unit, quantity typed or taken from the tiled area, price,
// and, when adding, whether it becomes a default work of the salon.

#include <optional>
#include <string>

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace qor::model {
struct CustomLine;
}

namespace qor::ui {

/// The widgets of the form, owned by the parent it was built on.
struct OwnLineForm {
    QLineEdit* name = nullptr;
    QComboBox* unit = nullptr;
    QComboBox* basis = nullptr;  ///< item data: "none", "tiled", "wall" or "floor"
    QLineEdit* qty = nullptr;
    QLabel* qtyNote = nullptr;  ///< under the quantity: what a typed 0 does to the line; hidden otherwise
    QLineEdit* price = nullptr;
    QCheckBox* toSalon = nullptr;  ///< null when editing

    /// Enables the quantity only while it is typed; an area basis makes the unit "м²".
    void syncBasis();
    /// Shows the quantity's note while a typed quantity reads as 0.
    void syncNote();
    /// The validated line with the id, or nothing with the first field that is not valid and the
    /// refusal naming that field and its rule.
    std::optional<model::CustomLine> read(const std::string& id, QLineEdit*& invalid, QString& refusal) const;
};

/// Lays the form out on the parent: a line to edit, or null to add one; the price as first shown.
OwnLineForm buildOwnLineForm(QWidget* parent, const model::CustomLine* line, const QString& priceText);

}  // namespace qor::ui
