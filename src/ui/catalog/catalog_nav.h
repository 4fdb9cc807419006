#pragma once
// The breadcrumb strip of the catalogue panel: a back button, the way from the root of the active
// tab's catalogue tree down to the current place as clickable segments (levels that show the same
// list left out, long ways shortened after the root), and the current place's count at the right.

#include <memory>
#include <optional>
#include <vector>

#include <QRectF>
#include <QString>
#include <QWidget>

#include "desktop/present/catalog_tree.h"

namespace qor::ui {

/// The breadcrumb over a copy of the catalogue tree.
class CatalogNav : public QWidget {
    Q_OBJECT
public:
    /// One laid-out segment.
    struct Segment {
        QRectF rect;
        desktop::CatalogFilter key;  ///< the node's place; empty for the back button
        QString label;
        bool current = false;  ///< the current place: bold, not clickable
        bool back = false;
        bool elided = false;   ///< levels were dropped before it
    };

    explicit CatalogNav(QWidget* parent);

    /// Takes the tree and the wished place, falling back to the nearest existing node (a vanished
    /// category climbs the panel's category list); no signal.
    void setTree(const desktop::CatalogNode& root, const desktop::CatalogFilter& wished,
                 const std::vector<desktop::Category>& categories);
    /// `setTree` keeping the shared tree itself.
    void setTree(std::shared_ptr<const desktop::CatalogNode> root, const desktop::CatalogFilter& wished,
                 const std::vector<desktop::Category>& categories);
    /// Goes to a place the tree holds; emits `pathChanged` when it changed.
    void setPath(const desktop::CatalogFilter& key);
    const desktop::CatalogFilter& path() const { return key_; }
    /// One level up that shows another list; false at the top.
    bool goBack();
    /// The nearest ancestor whose list differs from the current one.
    std::optional<desktop::CatalogFilter> parentPath() const;
    /// The text at the right instead of the automatic count; empty for automatic.
    void setCountText(const QString& text);
    void setRootTitle(const QString& title);
    const std::vector<Segment>& segments() const { return segments_; }
    QString countText() const { return countText_; }
    /// The segment under the point that can be clicked; -1 for none.
    int segmentAt(const QPointF& point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The current place changed; read `path`.
    void pathChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    int rowHeight() const;
    /// The wished place, or the nearest one up that the tree holds.
    desktop::CatalogFilter fallback(desktop::CatalogFilter key, const std::vector<desktop::Category>& categories) const;

    std::shared_ptr<const desktop::CatalogNode> tree_ = std::make_shared<const desktop::CatalogNode>();
    desktop::CatalogFilter key_;
    std::vector<Segment> segments_;
    QString countText_;
    QString countOverride_;
    QString rootTitle_;
    int hover_ = -1;
};

}  // namespace qor::ui
