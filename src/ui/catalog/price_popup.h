#pragma once
// The own price popup: one typed price for a catalogue tile (per m² or per piece) or object (per
// piece), kept by the session in the user's price list for every later project, or reset to the
// catalogue's price.

#include <string>

#include <QFrame>

class QLineEdit;

namespace qor::ui {

class Segmented;
class Workspace;

/// A popup that sets or resets the own price of one catalogue item; it deletes itself on close.
class PricePopup : public QFrame {
    Q_OBJECT
public:
    PricePopup(Workspace* workspace, const QString& itemId, QWidget* parent);

    /// Fits the popup to its contents, shows it with its top-left corner at the screen point and
    /// focuses the price field with its text selected.
    void popupAt(const QPoint& globalAt);

private:
    void save();
    void reset();
    /// Announces a stored change, posts the text and closes.
    void done(const QString& text);

    Workspace* workspace;
    std::string itemId;
    bool isTile = false;
    QLineEdit* field = nullptr;
    Segmented* unit = nullptr;
};

}  // namespace qor::ui
