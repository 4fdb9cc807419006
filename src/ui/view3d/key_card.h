#pragma once
// The small card in the top left corner of the 3D view that lists the mouse and key controls of the
// navigation mode for a few seconds after it starts. It never takes input.

#include <QColor>
#include <QString>
#include <QWidget>

namespace qor::viewport {

/// One row of a key table: the key text and what it does (Russian source texts, translated when shown).
using KeyRow = const char* const[2];

class KeyCard : public QWidget {
    Q_OBJECT
public:
    explicit KeyCard(QWidget* parent = nullptr);
    /// Shows the title and rows at the opacity (0..1); hides the card at 0, without a table or rows.
    void showKeys(const QString& title, const KeyRow* table, int rows, double opacity);
    void setColors(const QColor& background, const QColor& text, const QColor& secondary);
    double opacity() const { return opacity_; }
    int keyColumnWidth() const { return keyWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    QFont cardFont() const;

    QString title_;
    const KeyRow* table_ = nullptr;
    int rows_ = 0;
    double opacity_ = 0.0;
    int keyWidth_ = 0;
    QColor background_;
    QColor text_;
    QColor secondary_;
};

}  // namespace qor::viewport
