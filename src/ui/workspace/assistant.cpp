// The assistant bar: its widgets, the three engine runs, showing, parking and re-checking a
// suggestion, its buttons, the mute menu and its place over the views.

#include "ui/workspace/assistant.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Runs the suggestion engine when a project opens, the document changes or the offer opens, and
// shows its answer as a bar with buttons. A new answer goes through showSuggestion, which drops
// it, parks it in pending or displays it from current; a selection change moves it between those
// two, and dismiss clears both. current keeps its content while the bar is parked, so a suggestion
// counts as shown only when the bar is visible as well. The on switch and the muted ids are kept
// in QSettings.
const QString kEnabledKey = QStringLiteral("assistant/enabled");
const QString kMutedKey = QStringLiteral("assistant/muted");

// The program's mute menu: 1 for "never again", 2 for "switch off", 0 when closed.
int runMuteMenu(QWidget* parent, const QPoint& global)
{
    QMenu menu(parent);
    QAction* never = menu.addAction(trq("Больше не предлагать такое"));
    QAction* off = menu.addAction(trq("Отключить подсказки"));
    const QAction* chosen = menu.exec(global);
    // exec returns null when the menu is closed without a choice, which gives 0.
    return chosen == never ? 1 : chosen == off ? 2 : 0;
}

}  // namespace

Assistant::Assistant(Workspace* workspace, QWidget* parent) : QFrame(parent), workspace_(workspace)
{
    setObjectName(QStringLiteral("AssistantBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->setSpacing(8);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    layout->addWidget(label_, 1);
    auto* buttons = new QWidget(this);
    buttonRow_ = new QHBoxLayout(buttons);
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonRow_->setSpacing(6);
    layout->addWidget(buttons, 0, Qt::AlignVCenter);
    dismissButton_ = new QPushButton(trq("Не сейчас"), buttons);
    dismissButton_->setFlat(true);
    dismissButton_->setProperty("variant", "ghost");
    dismissButton_->setCursor(Qt::PointingHandCursor);
    // The bar's buttons leave the keyboard with the view, as the context bar's do: a click on one
    // must not take Esc and the tool keys away from the drawing tool in use.
    dismissButton_->setFocusPolicy(Qt::NoFocus);
    connect(dismissButton_, &QPushButton::clicked, this, &Assistant::dismiss);
    connect(workspace_, &Workspace::toolChanged, this, [this] {
        if (workspace_->tool != 0) dismiss();
        // The bar's lower margin depends on the tool, so it is placed again; a hidden bar is left
        // alone.
        place();
    });
    connect(workspace_, &Workspace::brushChanged, this, [this] {
        if (!workspace_->brush.empty()) dismiss();
    });
    // Stays the last item of the row: rebuildButtons clears and inserts in front of it.
    buttonRow_->addWidget(dismissButton_, 0);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Assistant::mute);
    if (parent) parent->installEventFilter(this);
    askMute = [this](const QPoint& global) { return runMuteMenu(this, global); };
    const QSettings settings;
    memory.enabled = settings.value(kEnabledKey, true).toBool();
    for (const QString& key : settings.value(kMutedKey).toStringList()) memory.muted.insert(key.toStdString());
    hide();
    connect(workspace_, &Workspace::documentChanged, this, &Assistant::onDocumentChanged);
    connect(workspace_, &Workspace::selectionChanged, this, &Assistant::onSelectionChanged);
}

// The pointers and the surfaces callback refer to the live session, so a context is made for each
// engine run and not kept.
desktop::SuggestContext Assistant::context() const
{
    desktop::Session& session = workspace_->session;
    desktop::SuggestContext context;
    context.project = &session.project;
    context.catalog = &session.catalog;
    context.offerShots = static_cast<int>(session.offerShots.size());
    context.surfaces = [&session](const model::Room& room) { return &session.surfaces(room); };
    return context;
}

bool Assistant::hasProject() const { return workspace_->session.projectOpen; }

void Assistant::refresh()
{
    memory.reset();
    dismiss();
    if (!hasProject()) return;
    if (auto found = memory.next(0, context())) showSuggestion(*found);
}

void Assistant::onDocumentChanged()
{
    if (!hasProject()) return;
    const desktop::SuggestContext facts = context();
    if (auto found = memory.next(1, facts)) {
        showSuggestion(*found);
        return;
    }
    // Nothing new came up, so the suggestion on display, or else the parked one, is checked
    // against the changed document. One that no longer holds is dismissed, a parked one is updated
    // out of sight, and one on display is shown anew only when it differs.
    const bool shown = isVisible() && !current.id.empty();
    if (!shown && pending.id.empty()) return;
    const auto rechecked = memory.revalidate(shown ? current : pending, facts);
    if (!rechecked) {
        dismiss();
    } else if (!shown) {
        pending = *rechecked;
    } else if (differsFromShown(current, *rechecked)) {
        showSuggestion(*rechecked);
    }
}

void Assistant::onEvent(int offerShots)
{
    if (!hasProject()) return;
    desktop::SuggestContext facts = context();
    // Replaces the count that context() took from the session.
    facts.offerShots = offerShots;
    if (auto found = memory.next(2, facts)) showSuggestion(*found);
}

void Assistant::onSelectionChanged()
{
    if (isVisible() && !current.id.empty() && pointsElsewhere(current, workspace_->selection)) {
        pending = current;
        setHover(false);
        hide();
    } else if (!isVisible() && !pending.id.empty() && !pointsElsewhere(pending, workspace_->selection)) {
        // A copy is passed because showSuggestion takes a reference and clears pending first,
        // which would empty the suggestion it was about to show.
        showSuggestion(desktop::Suggestion(pending));
    }
}

void Assistant::showSuggestion(const desktop::Suggestion& suggestion)
{
    if (suppressed_) return;
    pending = {};
    if (pointsElsewhere(suggestion, workspace_->selection)) {
        pending = suggestion;
        return;
    }
    current = suggestion;
    label_->setText(QString::fromStdString(current.text));
    rebuildButtons();
    // Shown before it is placed, since place() returns at once for a hidden bar.
    show();
    raise();
    place();
}

void Assistant::rebuildButtons()
{
    // takeAt hands the layout item over, so item and button are both deleted here; the last one,
    // the dismiss button, stays.
    while (buttonRow_->count() > 1) {
        QLayoutItem* item = buttonRow_->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (const desktop::SuggestAction& action : current.actions) {
        auto* button = new QPushButton(QString::fromStdString(action.label), buttonRow_->parentWidget());
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("variant", action.primary ? "primary" : "ghost");
        if (action.primary) button->setDefault(true);
        connect(button, &QPushButton::clicked, this, [this, action] { applyAction(action); });
        // Inserting just before the dismiss button keeps the order of the actions: first A, then B
        // gives A, B, dismiss.
        buttonRow_->insertWidget(buttonRow_->count() - 1, button);
    }
}

void Assistant::dismiss()
{
    setHover(false);
    current = {};
    pending = {};
    hide();
}

void Assistant::applyAction(const desktop::SuggestAction& action)
{
    const QString command = QString::fromStdString(action.command);
    // Dismissed before the action runs, so that a suggestion brought up by the change itself is
    // not wiped.
    dismiss();
    if (action.script.calls.empty())
        Q_EMIT uiAction(command);
    else
        workspace_->execute(action.script, true);
}

void Assistant::mute(const QPoint& at)
{
    const int choice = askMute(mapToGlobal(at));
    if (choice == 1) {
        // The id is taken before dismiss empties current.
        memory.muted.insert(current.id);
        QStringList keys;
        for (const std::string& key : memory.muted) keys.append(QString::fromStdString(key));
        QSettings().setValue(kMutedKey, keys);
        dismiss();
    } else if (choice == 2) {
        setEnabled(false);
    }
}

// Hides QWidget::setEnabled: this switches the suggestions, and the widget itself stays enabled.
// Switching on shows nothing by itself; that waits for the next engine run.
void Assistant::setEnabled(bool on)
{
    memory.enabled = on;
    QSettings().setValue(kEnabledKey, on);
    if (!on) dismiss();
}

void Assistant::setSuppressed(bool on)
{
    // Not stored in the settings. Lifting it brings nothing back, as dismiss has cleared the
    // parked suggestion too.
    suppressed_ = on;
    if (on) dismiss();
}

bool Assistant::isShowing() const { return isVisible() && !current.id.empty(); }

}  // namespace qor::ui
