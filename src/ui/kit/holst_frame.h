#pragma once
// The frame around the drawing area of the main window: one canvas widget and, on each side, a
// narrow rail of panel buttons and one panel slot. A panel docks beside the canvas when the frame is
// wide enough and its owner pinned it, else it floats over the canvas edge; the left one can also
// cover the whole space between the rails. The frame lays everything out itself, reports how much of
// the canvas floating panels cover, and closes a floating left panel on Escape or a canvas click.

#include <map>

#include <QMargins>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace qor::ui {

/// A column of panel buttons at one side of the canvas frame.
class SideRail : public QWidget {
    Q_OBJECT
public:
    explicit SideRail(QWidget* parent = nullptr);
    ~SideRail() override;
    /// Appends a checkable button with the themed icon; a second id takes over the first's entry.
    void addButton(const QString& id, const QString& iconName, const QString& text, const QString& tooltip);
    /// Keeps the buttons at the top.
    void addStretch();
    /// Checks exactly the button of the id; an empty id unchecks all.
    void setCurrent(const QString& id);
    QAbstractButton* button(const QString& id) const;

Q_SIGNALS:
    void clicked(const QString& id);

private:
    QVBoxLayout* layout_;
    std::map<QString, QAbstractButton*> buttons_;
};

/// The canvas with its two rails and panels.
class HolstFrame : public QWidget {
    Q_OBJECT
public:
    enum class Side : int { Left = 0, Right = 1 };

    /// One side's rail, panel and wishes.
    struct SideState {
        SideRail* rail = nullptr;
        QWidget* panel = nullptr;
        bool open = false;
        bool pinned = false;
        bool railVisible = true;
        bool expanded = false;
        int width = 0;  ///< 0 or less: the theme's default width
        QString activeId;
    };

    HolstFrame(QWidget* canvas, QWidget* parent = nullptr);

    void setPanel(Side side, QWidget* panel);
    void setOpen(Side side, bool open);
    void setExpanded(Side side, bool on);
    void setPinned(Side side, bool on);
    void setActiveId(Side side, const QString& id);
    void setDocumentMode(bool on);
    void setPanelWidth(Side side, int px);
    void setRailVisible(Side side, bool on);
    /// The preferred width: the stored one, else the theme's left or right default.
    int panelWidth(Side side) const;
    /// Whether a pinned side docks at the frame's width (the right side has priority).
    bool isDocked(Side side) const;
    bool isLeftFloating() const;
    SideRail* rail(Side side) const { return state(side).rail; }
    bool isOpen(Side side) const { return state(side).open; }
    bool isPinned(Side side) const { return state(side).pinned; }
    bool isExpanded(Side side) const { return state(side).expanded; }
    QMargins occlusion() const { return occlusion_; }
    QWidget* canvas() const { return canvas_; }
    /// Lays out rails, panels and canvas, and reports a changed occlusion.
    void relayout();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void openChanged(HolstFrame::Side side, bool open);
    void expandedChanged(HolstFrame::Side side, bool on);
    /// The margins of the canvas that floating panels cover.
    void occlusionChanged(const QMargins& margins);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SideState& state(Side side) { return side == Side::Left ? left_ : right_; }
    const SideState& state(Side side) const { return side == Side::Left ? left_ : right_; }
    /// Whether the event closes a floating left panel (and is consumed when it returns true).
    bool closesLeftPanel(QObject* watched, QEvent* event);

    QWidget* canvas_;
    QMargins occlusion_;
    SideState left_;
    SideState right_;
    bool documentMode_ = false;
};

}  // namespace qor::ui
