#pragma once
// A floating card around any content widget: a rounded rectangle in the shell colour with a
// one-pixel border and a soft shadow falling a little downward into a transparent margin. The card
// is painted once into a cached pixmap and only blitted until its size or look changes.

#include <QMargins>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace qor::ui {

/// The floating card; the content sits 3 px inside its edge.
class FloatPanel : public QWidget {
    Q_OBJECT
public:
    FloatPanel(QWidget* content, const QMargins& margins, QWidget* parent = nullptr);
    QWidget* content() const { return content_; }
    /// The key the cached card was painted for; empty before the first paint.
    const QString& cacheKey() const { return cacheKey_; }
    /// The key of the card's look at the current size, ratio and theme.
    QString currentKey() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCache();

    QWidget* content_;
    QMargins margins_;
    QPixmap cache_;
    QString cacheKey_;
};

}  // namespace qor::ui
