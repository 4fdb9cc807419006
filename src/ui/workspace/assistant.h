#pragma once
// The assistant bar floating at the bottom left of the work views: it asks the suggestion engine
// for the next sensible step when a project opens, the document changes or the offer opens, shows
// one suggestion at a time, parks it while the selection is elsewhere, re-checks it after each
// change and runs a chosen button as one undo step or hands its command to the main window.

#include <functional>

#include <QFrame>
#include <QString>

#include "desktop/present/suggest_engine.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace qor::desktop {
struct Selection;
}

namespace qor::ui {

class Workspace;
struct AssistHover;

/// The item and the proposed displacement the plan view marks while the bar is hovered.
AssistHover suggestionHover(const desktop::Suggestion& suggestion, const Workspace& workspace);
/// Whether the suggestion concerns another room or face than the selection.
bool pointsElsewhere(const desktop::Suggestion& suggestion, const desktop::Selection& selection);
/// Whether a re-checked suggestion reads or acts otherwise than the shown one.
bool differsFromShown(const desktop::Suggestion& shown, const desktop::Suggestion& rechecked);
/// The bar's width over a parent of the width with the side insets: 164 px less, within 240..760.
int assistantWidth(int parentWidth, int leftInset, int rightInset);

/// The suggestion bar; the main window owns it as its `assistant` member.
class Assistant : public QFrame {
    Q_OBJECT
public:
    Assistant(Workspace* workspace, QWidget* parent);

    /// Another project is open: the engine forgets what it saw and runs afresh.
    void refresh();
    /// The commercial offer was opened with this many 3D shots.
    void onEvent(int offerShots);
    /// Switches suggestions on or off and remembers the choice.
    void setEnabled(bool on);
    bool suggestionsEnabled() const { return memory.enabled; }
    /// Holds every suggestion back while on (sheets and estimate tabs, a running lesson).
    void setSuppressed(bool on);
    void setBottomInset(int px);
    void setSideInsets(int left, int right);
    /// The bar is visible with a suggestion.
    bool isShowing() const;

    /// Shows the suggestion, or parks it when it concerns another place than the selection; drops it
    /// while suppressed.
    void showSuggestion(const desktop::Suggestion& suggestion);
    /// Hides the bar and forgets the shown and the parked suggestion.
    void dismiss();

    bool eventFilter(QObject* watched, QEvent* event) override;

    desktop::SuggestEngine memory;
    desktop::Suggestion current;  ///< on display; an empty id means none
    desktop::Suggestion pending;  ///< parked until the selection reaches it; an empty id means none
    /// The mute menu's answer at a global position: 0 none, 1 mute the kind, 2 switch off. Tests
    /// replace it; the program shows the menu.
    std::function<int(const QPoint&)> askMute;

Q_SIGNALS:
    /// A button without calls asks the main window for "tool:wall", "photo", "shot3d" or "wizard:template".
    void uiAction(const QString& command);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    desktop::SuggestContext context() const;
    bool hasProject() const;
    void rebuildButtons();
    void applyAction(const desktop::SuggestAction& action);
    void mute(const QPoint& at);
    void setHover(bool on);
    void place();
    void onDocumentChanged();
    void onSelectionChanged();

    Workspace* workspace_;
    bool suppressed_ = false;
    int bottomInset_ = 0;
    int leftInset_ = 0;
    int rightInset_ = 0;
    QLabel* label_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QPushButton* dismissButton_ = nullptr;
};

}  // namespace qor::ui
