#pragma once
// Painted widgets of the main window's bars: the brand button that opens the main menu, the
// workspace tabs with a pill that slides to the current tab, the estimate total pill, and the
// canvas tool strip without a background of its own.

#include <QString>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

class QFont;

namespace qor::ui {

class SpringAnimator;

/// The width of the text with every digit counted as the widest digit of the font, plus 1 px, so
/// that a number changing digit by digit keeps its width.
int tabularWidth(const QFont& font, const QString& text);

/// The product's mark and word with a chevron; opens its menu at once.
class BrandButton : public QToolButton {
    Q_OBJECT
public:
    explicit BrandButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The workspace tabs, with a highlight pill under the current tab and a softer one under the hovered.
class WorkspaceTabs : public QTabBar {
    Q_OBJECT
public:
    explicit WorkspaceTabs(QWidget* parent = nullptr);
    /// Where the pill of the tab lies; empty for an index below 0.
    QRectF indicatorRect(int index) const;
    QRectF indicator() const { return indicator_; }
    int hovered() const { return hovered_; }
    /// Puts the pill under the current tab at once, without its glide, for a change to a tab that
    /// loads over the next turns of the event loop: each step of a glide would repaint the window
    /// between them. The paint comes with the window's next repaint, not at once: on a window with
    /// an OpenGL view every repaint composes the whole window.
    void settle();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(int index);

    SpringAnimator* spring_;
    QRectF indicator_;
    int hovered_ = -1;
};

/// The project total with its caption ("Итого", or how many lines have no price); opens the estimate.
class TotalPill : public QWidget {
    Q_OBJECT
public:
    explicit TotalPill(QWidget* parent = nullptr);
    void setTotal(const QString& text);
    void setUnpriced(int count);
    QString caption() const;
    const QString& total() const { return total_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString total_;
    int unpriced_ = 0;
};

/// The canvas tool strip: only its buttons show over the canvas.
class ToolStrip : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qor::ui
