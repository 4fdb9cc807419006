#pragma once
// Titled sections of long forms that fold away with a spring, remembering across sessions which
// titles the user folded, and the small "?" buttons that show an explanation in a popup.

#include <functional>

#include <QAbstractButton>
#include <QFrame>
#include <QString>
#include <QStringList>

class QToolButton;
class QVBoxLayout;

namespace qor::ui {

class SpringAnimator;

/// The clickable title line of a section: a chevron and the title.
class FoldHeader : public QAbstractButton {
    Q_OBJECT
public:
    FoldHeader(const QString& title, QWidget* parent);
    QSize sizeHint() const override;

    bool collapsed = false;  ///< the chevron points right

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A section with a header and a body that slides open and shut; folded titles are remembered in
/// "inspector/collapsed".
class FoldSection : public QFrame {
    Q_OBJECT
public:
    FoldSection(const QString& title, QWidget* headerWidget = nullptr, QWidget* parent = nullptr);
    ~FoldSection() override;

    /// Folds or unfolds; only an animated change counts as the user's choice and is remembered.
    void setCollapsed(bool collapsed, bool animate);
    bool isCollapsed() const { return collapsed; }

    QString title;
    FoldHeader* header = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;  ///< the owner adds the section's rows here
    SpringAnimator* spring = nullptr;   ///< moves the body's maximum height in its x
    bool collapsed = false;

private:
    /// Shows or hides the body at once and lifts its height limit.
    void settleBody();
};

/// A "?" button whose popup shows the fixed text.
QToolButton* makeHelpButton(const QString& text, QWidget* popupParent);
/// A "?" button whose popup shows what `text` returns when it opens.
QToolButton* makePopupButton(std::function<QString()> text, QWidget* popupParent);

namespace detail {
/// The process-wide titles of folded sections, loaded from the settings on first use.
QStringList& foldedTitles();
}  // namespace detail

}  // namespace qor::ui
