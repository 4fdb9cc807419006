#pragma once
// The list of the project's warnings that pops up above the status bar's warnings button: each
// warning with a button that shows its face, when it has one, and a button that opens the estimate.

#include <string>
#include <vector>

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

namespace qor::ui {

/// One warning as the popover lists it.
struct WarningItem {
    QString text;
    std::string roomId;  ///< UTF-8: room of the face the warning concerns
    std::string key;     ///< UTF-8: surface key of that face; empty when it has none to show
};

/// The popup list of warnings; created once, refilled by every `popup`.
class WarningsPopover : public QFrame {
    Q_OBJECT
public:
    explicit WarningsPopover(QWidget* parent);
    /// Replaces the list, sizes the popover and shows it centred on the anchor, 8 px above it, kept
    /// inside the window it belongs to, each warning wrapped whole.
    void popup(const std::vector<WarningItem>& items, QPoint anchor);
    /// The fixed height of the scrolled list for `count` one-line warnings: up to eight rows show.
    static int listHeight(int count);

Q_SIGNALS:
    /// The user asked to see the face of a warning.
    void showFace(const QString& roomId, const QString& key);
    /// The user asked for the estimate.
    void openEstimate();

private:
    QWidget* rowOf(const WarningItem& item, QWidget* parent);
    /// Where the popover may lie, in global coordinates: its window when that is shown, else the
    /// screen of the anchor.
    QRect popupArea(QPoint anchor) const;

    QWidget* content_ = nullptr;
    int count_ = 0;
};

}  // namespace qor::ui
