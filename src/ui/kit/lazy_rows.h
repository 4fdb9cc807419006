#pragma once
// The rows of a long list built as they come into view. A page of a thousand rows spends most of
// its build, its first layout, its showing and its deletion on rows nobody scrolls to; a stand-in
// after the rows built so far keeps the list's height, and builds the next rows in front of itself
// as it comes within a screen of the visible part of the scroll area around it.

#include <functional>

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QBoxLayout;

namespace qor::ui {

/// A stand-in, in a box layout, for the rows of a list not built yet, as tall as they are meant to be.
class LazyRows : public QWidget {
    Q_OBJECT
public:
    /// Makes the row of an index; it is built as a child of the layout's widget and added in order.
    using Maker = std::function<QWidget*(int index)>;

    /// Stands in the layout, after its rows so far, for the rows from `first` to `end` (not included),
    /// each `pitch` high with the layout's spacing; the made rows go into the layout in front of it.
    LazyRows(QBoxLayout* layout, int first, int end, int pitch, Maker make);

    /// Builds the rows before `index`; the stand-in leaves the layout once every row is built.
    void buildUpTo(int index);
    /// Builds the rows that reach into the visible part of the scroll area and a screen below it.
    void fillVisible();
    /// The index of the next row to build.
    int next() const { return next_; }

    /// Builds, in every stand-in in the widget, the rows now in view; a page calls it once placed.
    static void fillIn(QWidget* page);
    /// Builds every row of every stand-in in the widget.
    static void buildAllIn(QWidget* page);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Follows the scrolling and resizing of the scroll area the stand-in sits in, once it is in one.
    void watchScrollArea();
    /// Fills on the next turn: layouts, showing and resizing call in with the layouts mid-pass.
    void postFill();
    void setStandInHeight();

    QBoxLayout* layout_;
    Maker make_;
    int next_;
    int end_;
    int pitch_;
    int shift_ = 0;  ///< height of the rows built since the layout last placed the stand-in
    bool fillPosted_ = false;
    QPointer<QAbstractScrollArea> area_;
};

}  // namespace qor::ui
