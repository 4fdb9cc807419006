#pragma once
// The offer's A4 pages one below the other, each drawn by the offer page painter with a thin
// border and a small shadow, for the offer page's scroll area.

#include <QWidget>

namespace qor::offer {
struct Offer;
}

namespace qor::ui {

/// The page widget of the offer preview; it reads the pages of an offer owned by the offer view.
class OfferPages : public QWidget {
    Q_OBJECT
public:
    explicit OfferPages(QWidget* parent = nullptr);
    /// Shows the offer's pages; the offer stays owned by the caller.
    void setOffer(const offer::Offer* offer);
    QSize sizeHint() const override;
    /// As wide as the narrowest page (360) with its gaps: narrower, the pages are cut at both sides.
    QSize minimumSizeHint() const override;
    /// The index of the page at the vertical position, counted from the middle of the gap above it.
    int pageAt(int y) const;
    int pageTop(int i) const;
    /// The page width for the current widget width: 56 px less, within 360 … 900, and no wider than
    /// lets a page with its gaps stand whole in the height limit when one is set.
    int pageWidth() const;
    /// Sizes the pages so one fits `height` with its gaps above and below; 0 lifts the limit.
    void setHeightLimit(int height);
    int heightLimit() const { return heightLimit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int pageCount() const;
    int pitch() const;

    const offer::Offer* offer_ = nullptr;
    int heightLimit_ = 0;
};

}  // namespace qor::ui
