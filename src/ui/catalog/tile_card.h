#pragma once
// The tile card of the catalogue panel: one tile shown large with its face pictures, the other
// sizes of its design, its data sheet and price, and the buttons that put it to use. The card
// changes nothing itself: every action leaves it as a signal for the panel.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace qor::ui {

class ElidedLabel;
class TexturePane;
class Workspace;

/// What the panel hands the card for one tile.
struct TileCardInfo {
    QString sku;           ///< the tile to show
    QStringList variants;  ///< the SKUs of the same design in list order (at least `sku`)
    QString title;         ///< the heading
    int position = 0;      ///< place of the tile among all listed variants, from 1
    int count = 0;         ///< number of listed variants
    QString target;        ///< "на стену", "на пол", "на грань"; empty without a lay target
    bool allWalls = false; ///< the lay target is a wall, so all walls are offered
};

/// The side in pixels of the card's texture picture for a pane width: the width, at least 160.
int textureSide(int paneWidth);

/// The detail page of one catalogue tile.
class TileCard : public QWidget {
    Q_OBJECT
public:
    TileCard(Workspace* workspace, QWidget* parent);

    /// Stores the info and fills the card; a tile the catalogue lacks changes nothing on screen.
    void setTile(const TileCardInfo& info);
    const QString& sku() const { return sku_; }

Q_SIGNALS:
    /// The back button was clicked.
    void back();
    /// A size chip was clicked: the card should show that SKU.
    void chooseSku(const QString& sku);
    /// Lay the tile on the lay target, or on all walls of the room.
    void apply(const QString& sku, bool allWalls);
    /// Take the tile on the brush.
    void brush(const QString& sku);
    /// A link of the price row: set an own price; `globalAt` is the price label's bottom-left corner.
    void price(const QString& sku, const QPoint& globalAt);

private:
    void fillProps();
    void fillSwatches(double ratio);
    void fillChips();

    Workspace* workspace;
    QString sku_;
    QStringList variants_;
    QString title_;
    int position_ = 0;
    int count_ = 0;
    QString target_;
    bool allWalls_ = false;
    ElidedLabel* heading = nullptr;
    QLabel* positionHint = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* hintLabel = nullptr;
    TexturePane* texture = nullptr;
    QHBoxLayout* swatchRow = nullptr;
    QHBoxLayout* chipRow = nullptr;
    QGridLayout* props = nullptr;
    QPushButton* primary = nullptr;
    QPushButton* brushButton = nullptr;
    QPushButton* allWallsButton = nullptr;
};

}  // namespace qor::ui
