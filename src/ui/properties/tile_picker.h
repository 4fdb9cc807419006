#pragma once
// The search popup in which a page picks a tile article of the catalogue: a search field over a
// list of every tile with a swatch and a line of facts, filtered as the user types. The list is a
// view over the rows the search keeps, so a keystroke makes no list items.

#include <string>
#include <vector>

#include <QFrame>
#include <QString>

class QLineEdit;
class QListView;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct Sku;
}

namespace qor::ui {

class Workspace;

/// The tile search popup; deleted when it closes.
class TilePicker : public QFrame {
    Q_OBJECT
public:
    TilePicker(Workspace* workspace, QWidget* parent);
    /// Lists the tiles the text matches, in id order; swatches come later for the visible rows.
    void fill(const QString& text);
    /// Gives the visible rows (plus one) their swatch, once per fill.
    void loadVisibleIcons();

    /// One tile as listed: its id, its two lines and what a search is scored against.
    struct Row {
        QString id;
        QString text;
        std::vector<char32_t> search;  ///< folded and decoded once for the score
    };

    Workspace* workspace;
    std::vector<Row> rows;  ///< every tile of the catalogue in id order, made once per picker
    QLineEdit* search = nullptr;
    /// Its rows carry the id (Qt::UserRole) and whether the swatch still waits (Qt::UserRole + 1).
    QListView* list = nullptr;

Q_SIGNALS:
    /// A tile was chosen.
    void picked(const QString& skuId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Model;
    Model* model = nullptr;
};

/// The one line of facts under a tile's name: size, body, surface, rectified, price.
QString tileFacts(desktop::Session& session, const model::Sku& sku);

}  // namespace qor::ui
