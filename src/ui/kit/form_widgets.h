#pragma once
// Small building blocks of forms: a clickable card, a label that elides its text, a segmented switch
// with a sliding thumb, and helpers that make labels and separator lines and set the "role" property
// on which the style sheet and the proxy style key their look.

#include <QFrame>
#include <QLabel>
#include <QRectF>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QVariant;
class QGridLayout;
class QLayout;
class QToolButton;

namespace qor::ui {

class SpringAnimator;

/// A card that is clicked with the left button released inside it, or with Space or Return.
class ClickCard : public QFrame {
    Q_OBJECT
public:
    explicit ClickCard(bool flat, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

/// A label that shows its text cut with an ellipsis to its width, and the whole text as tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    /// Stores the text, makes it the tooltip and shows it elided.
    void setFullText(const QString& text);
    /// Stores the whole text as the tooltip and shows a shorter form of it (`shown`) elided.
    void setFullText(const QString& text, const QString& shown);
    const QString& fullText() const { return fullText_; }
    /// Cuts the text after its last whole word that fits (`elideAtWord`) rather than inside a word.
    void setCutAtWords(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateElided();

    QString fullText_;
    QString shown_;
    bool cutAtWords_ = false;
};

/// A row of exclusive segment buttons over a thumb that springs to the checked one; with wrapping on,
/// segments that do not fit their width side by side go into as many rows as they need, never cut.
class Segmented : public QWidget {
    Q_OBJECT
public:
    explicit Segmented(QWidget* parent = nullptr);
    /// Appends a segment; the first one added is checked.
    QToolButton* addSegment(const QString& id, const QString& text, const QString& tooltip);
    /// The id of the checked segment; empty when none is.
    QString current() const;
    /// Checks the segments of the id (none when no segment has it) without `changed`.
    void setCurrent(const QString& id);
    /// The thumb as painted now.
    QRectF thumb() const { return thumb_; }
    /// Lets the segments wrap into rows (off by default: a switch in a row of fixed height stays one row).
    void setWrapping(bool on);
    /// One row of the segments, as high as their rows are now.
    QSize sizeHint() const override;
    /// Wrapping, as wide as the widest segment: narrower widths wrap the segments into more rows.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The user clicked the segment of the id, also when it was already checked.
    void changed(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRectF thumbTarget() const;
    void moveThumb(bool animated);
    /// Lays the segments in the most columns whose widest segments fit the width.
    void arrange(int width);

    QGridLayout* layout_;
    int columns_ = 0;
    bool wrapping_ = false;
    QButtonGroup* group_;
    SpringAnimator* spring_;
    QRectF thumb_;
};

/// Sets the "role" property and re-polishes, unless it already has that role.
void setRole(QWidget* widget, const QString& role);
/// Makes a changed dynamic property take effect.
void repolish(QWidget* widget);
/// A word-wrapped label with the text and the style role.
QLabel* roleLabel(const QString& text, const QString& role, QWidget* parent = nullptr);
/// A word-wrapped label of role "muted".
QLabel* mutedLabel(const QString& text, QWidget* parent = nullptr);
/// A label of role "caption".
QLabel* captionLabel(const QString& text, QWidget* parent = nullptr);
/// A horizontal separator line one pixel high.
QFrame* hline(QWidget* parent = nullptr);
/// A vertical separator line one pixel wide.
QFrame* vline(QWidget* parent = nullptr);
/// Takes every item out of the layout; widgets are hidden and deleted with the next event-loop turn.
void clearLayout(QLayout* layout);
/// Appends a user's name (of a room, a variant) to a drop-down cut with «…» to 240 px, the whole
/// name its tooltip: a long name would widen the drop-down and push its row past the window.
void addNameItem(QComboBox* combo, const QString& name, const QVariant& data);

}  // namespace qor::ui
