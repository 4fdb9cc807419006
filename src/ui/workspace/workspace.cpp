/*
 * Keeps the interface state shared by the views and announces its changes by signals. The setters
 * compare or test first and emit only for a real change, with a few exceptions such as the flagged
 * items. Background refinements are collected by a timer that the session's change listener starts
 * and `pollSession` stops. The tile index is refreshed lazily, when it is asked for, from the
 * catalogue version and the session's record of changed articles.
 */
#include "ui/workspace/workspace.h"

#include <array>
#include <string_view>
#include <utility>

#include <QScopedValueRollback>

#include "desktop/present/tile_index.h"
#include "desktop/session/session.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The hover compares what the views show of a target; the faces of a zone follow from its key.
bool sameHover(const BrushTarget& a, const BrushTarget& b)
{
    return a.roomId == b.roomId && a.surfaceKey == b.surfaceKey && a.regionId == b.regionId && a.label == b.label;
}

}  // namespace

Workspace::Workspace(desktop::Session& session, QObject* parent) : QObject(parent), session(session)
{
    pollTimer.setInterval(15);
    connect(&pollTimer, &QTimer::timeout, this, [this] { pollSession(); });
    // The session calls this after it launched a background refine, always on the GUI thread.
    session.setChangeListener([this] {
        // Starting an active `QTimer` restarts its interval, so frequent launches could keep
        // putting off the poll.
        if (!pollTimer.isActive()) pollTimer.start();
    });
    // Connected before any view: a view that queries tiles on this signal sees the change.
    connect(this, &Workspace::catalogChanged, this, [this] {
        // Version 0 makes the next `tileIndex` call compare every article; a recorded change keeps
        // the version, so that the record can still be matched to it.
        if (!recordedChange) tileIndexVersion = 0;
    });
}

void Workspace::announceRecordedCatalogChange()
{
    // The flag has to be up while the constructor's slot runs, which happens inside the emit; it
    // falls back when the scope is left.
    const QScopedValueRollback<bool> recorded(recordedChange, true);
    Q_EMIT catalogChanged();
}

std::shared_ptr<const desktop::TileIndex> Workspace::tileIndex()
{
    if (tileIndex_ && tileIndexVersion == session.catalogVersion) return tileIndex_;
    // The member itself counts as one owner, so a count above 1 means a caller still holds the
    // index. The refresh then works on a copy, and that caller's rows stay as they were.
    if (!tileIndex_)
        tileIndex_ = std::make_shared<desktop::TileIndex>();
    else if (tileIndex_.use_count() > 1)
        tileIndex_ = std::make_shared<desktop::TileIndex>(*tileIndex_);
    const desktop::Session::SkuChanges& changes = session.skuChanges;
    // The record fits only if it starts at the indexed version and ends at the current one. With
    // the index at 4 and the catalogue at 5, a record from 4 to 5 is used; an index left at 3 is
    // compared in full.
    if (tileIndexVersion != 0 && changes.from == tileIndexVersion && changes.to == session.catalogVersion)
        tileIndex_->refresh(session.catalog, changes.skuIds);
    else
        tileIndex_->refresh(session.catalog);
    tileIndexVersion = session.catalogVersion;
    return tileIndex_;
}

Workspace::~Workspace() { session.setChangeListener({}); }

void Workspace::pollSession()
{
    if (session.collectRefined()) {
        refining = true;
        Q_EMIT documentChanged();
        refining = false;
    }
    // Checked after collecting, so the last results are announced before polling stops.
    if (!session.isRefining()) pollTimer.stop();
}

void Workspace::setTool(int id)
{
    // Done before the comparison below, so choosing the drawing tool that is already active still
    // takes the brush off.
    if (id != 0) {
        clearBrush();
        cancelPlacing();
    }
    if (id == tool) return;
    tool = id;
    Q_EMIT toolChanged();
}

QString Workspace::toolName(int id)
{
    // Indexed by tool id, so the order must follow the `Tool` enum: 3 is `Window` and gives
    // "Окно".
    static constexpr std::array<std::string_view, 12> names = {
        "Выбор", "Стена", "Дверь", "Окно", "Короб", "Колонна", "Ниша", "Душевая зона", "Область",
        "Калибровка подложки", "Размер", "Светильник"};
    if (id < 0 || id >= static_cast<int>(names.size())) return {};
    return trq(names[static_cast<std::size_t>(id)]);
}

void Workspace::setFlagged(std::vector<desktop::Selection> items)
{
    flagged = std::move(items);
    Q_EMIT flaggedChanged();
}

void Workspace::setAssistHover(AssistHover hover)
{
    if (hover.selection == assistHover.selection && hover.hasOffset == assistHover.hasOffset) return;
    assistHover = std::move(hover);
    Q_EMIT assistHoverChanged();
}

void Workspace::clearBrush()
{
    if (brush.empty()) return;
    // The state is emptied before any signal goes out, so listeners of either signal find no
    // brush.
    brush.clear();
    keepBrush = false;
    setBrushHover({});
    Q_EMIT brushChanged();
}

void Workspace::setBrushHover(const BrushTarget& target)
{
    if (sameHover(target, brushHover)) return;
    brushHover = target;
    Q_EMIT brushHoverChanged();
}

void Workspace::cancelPlacing()
{
    if (placing.empty()) return;
    placing.clear();
    Q_EMIT placingChanged();
}

void Workspace::beginWork(const QString& title)
{
    // Without this a cancel request that arrived between two operations would stop the new one at
    // its first announced step.
    workCancelRequested_ = false;
    Q_EMIT workStarted(title);
}

void Workspace::endWork()
{
    workCancelRequested_ = false;
    Q_EMIT workFinished();
}

void Workspace::cancelWork() { workCancelRequested_ = true; }

bool Workspace::workCancelled() const { return workCancelRequested_; }

}  // namespace qor::ui
