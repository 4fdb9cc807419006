#pragma once
// The rows of a long list built as they come into view. A page of a thousand rows spends most of
// its build, its first layout, its showing and its deletion on rows nobody scrolls to. A stand-in
// keeps the list's height and builds the rows that come within a screen of the visible part of the
// scroll area around it: after the rows built so far, for rows of any height, or, for rows of one
// height, only those about the view, laid out by the stand-in itself.

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QBoxLayout;

namespace qor::ui {

/// A stand-in for rows not built yet that follows the scrolling of the scroll area it sits in.
class ViewFill : public QWidget {
    Q_OBJECT
public:
    /// Makes the row of an index as a child of the parent.
    using Maker = std::function<QWidget*(int index, QWidget* parent)>;

    /// Builds the rows that reach into the visible part of the scroll area and a screen about it.
    virtual void fillVisible() = 0;
    /// Builds every row not built yet.
    virtual void buildAll() = 0;

    /// Builds, in every stand-in in the widget, the rows now in view; a page calls it once placed.
    static void fillIn(QWidget* page);
    /// Builds every row of every stand-in in the widget.
    static void buildAllIn(QWidget* page);

protected:
    explicit ViewFill(QWidget* parent);
    /// The scroll area's viewport when the stand-in is shown inside it; else null.
    QWidget* shownView() const;
    /// Fills on the next turn: layouts, showing and resizing call in with the layouts mid-pass.
    void postFill();
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Follows the scrolling and resizing of the scroll area around, once the stand-in is in one.
    void watchScrollArea();

    QPointer<QAbstractScrollArea> area_;
    bool fillPosted_ = false;
};

/// Rows of any height after the rows built so far in a box layout: the stand-in builds them in
/// order in front of itself, as tall as the rows it stands for are guessed to be.
class LazyRows : public ViewFill {
    Q_OBJECT
public:
    /// Stands in the layout, after its rows so far, for the rows from `first` to `end` (not included),
    /// each guessed `pitch` high with the layout's spacing; the made rows go into the layout.
    LazyRows(QBoxLayout* layout, int first, int end, int pitch, Maker make);

    /// Builds the rows before `index`; the stand-in hides once every row is built.
    void buildUpTo(int index);
    void fillVisible() override;
    void buildAll() override { buildUpTo(end_); }
    /// The index of the next row to build.
    int next() const { return next_; }

protected:
    bool event(QEvent* event) override;

private:
    void setStandInHeight();

    QBoxLayout* layout_;
    Maker make_;
    int next_;
    int end_;
    int pitch_;
    int shift_ = 0;  ///< height of the rows built since the layout last placed the stand-in
};

/// Rows of one height that the stand-in lays out itself, building only those about the view.
class RowWindow : public ViewFill {
    Q_OBJECT
public:
    /// Stands in the layout for the rows from `first` to `end` (not included), `height` high and
    /// `spacing` apart.
    RowWindow(QBoxLayout* layout, int first, int end, int height, int spacing, Maker make);

    void fillVisible() override;
    void buildAll() override;
    /// The row of the index; null while it is not built.
    QWidget* row(int index) const;
    /// How many rows are built.
    int built() const { return built_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(int index);
    /// The row at the place when it is still this stand-in's child.
    QWidget* own(int k) const;

    Maker make_;
    int first_;
    int height_;
    int pitch_;
    int built_ = 0;
    std::vector<QPointer<QWidget>> rows_;  ///< by index from `first`; a row taken elsewhere is not ours
};

}  // namespace qor::ui
