#pragma once
// The small widgets that float over the property panel's viewport: the sticky header with the
// page's kicker, title, subject card, section chips and proxies of its buttons; the section chip;
// the subject card; the fade at the bottom edge; and the "ещё ниже" pill.

#include <vector>

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QToolButton;

namespace qor::ui {

/// The thumbnail and two lines of what a page edits; an empty name means no subject.
struct NavSubject {
    QPixmap pixmap;
    QString name;
    QString detail;
};

/// One section chip; the catalogue panel uses it for its collection jumps too.
class NavChip : public QAbstractButton {
    Q_OBJECT
public:
    NavChip(const QString& text, QWidget* parent);
    /// Repaints only when the state changes.
    void setActive(bool on);
    QSize sizeHint() const override;

    bool active = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The clickable card of the selected tile inside the header.
class SubjectStrip : public QAbstractButton {
    Q_OBJECT
public:
    explicit SubjectStrip(QWidget* parent);
    void setSubject(const NavSubject& subject);

    NavSubject subject;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The pill naming the sections below the fold.
class MoreBelow : public QAbstractButton {
    Q_OBJECT
public:
    explicit MoreBelow(QWidget* parent);
    /// The titles of the sections below the fold, nearest first.
    void setSections(const QStringList& titles);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A mouse-transparent gradient into the panel colour at the viewport's bottom edge.
class FadeEdge : public QWidget {
public:
    explicit FadeEdge(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The sticky header at the top of the property panel's viewport.
class InspectorNav : public QFrame {
    Q_OBJECT
public:
    /// A page button that a proxy in the header repeats once the content is scrolled.
    struct NavAction {
        QString icon;
        QPointer<QAbstractButton> target;
    };

    explicit InspectorNav(QWidget* parent);

    /// Clears the header and fills it anew: chips for two or more titles, proxies for live actions.
    void setContent(const QString& kicker, const QString& title, const QStringList& titles,
                    const std::vector<NavAction>& actions);
    void setCurrent(int index);
    void setScrolled(bool on);
    /// Stores the subject without laying out; the caller lays out afterwards.
    void setSubject(const NavSubject& subject);
    /// 0 without a title and chips; else the header, the subject and the chip row.
    int preferredHeight() const;
    /// The title wrapped into at most two lines beside the proxies.
    QStringList titleLines() const;
    int headerHeight() const;
    void relayout();
    void clear();

    QString kicker;
    QString title;
    bool scrolled = false;
    bool hasSubject = false;
    int current = -1;
    QLabel* titleLabel = nullptr;
    QLabel* kickerLabel = nullptr;
    std::vector<NavChip*> chips;
    std::vector<QToolButton*> proxies;
    QToolButton* moreButton = nullptr;
    SubjectStrip* subjectStrip = nullptr;

Q_SIGNALS:
    /// A chip or an overflow entry asked for the section at `index`.
    void sectionRequested(int index);
    /// The subject card was clicked.
    void subjectClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The chips that fit the row, with the current one pulled in.
    std::vector<int> takenChips(int width) const;
    void placeChips(int y);
};

}  // namespace qor::ui
