/*
 * Works out label and tooltip texts from plain values and a session, without touching a widget, so
 * the caller passes the window's width and sets the results itself. Narrow widths shorten only the
 * visible text, while the tooltips carry the client, the file and the full save text.
 */
#include "ui/window/window_texts.h"

#include "desktop/session/session.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QString titleLabelText(const QString& name, const QString& client, int width)
{
    if (width >= 1900 && !client.isEmpty()) return name + QStringLiteral(" · ") + client;
    return name;
}

QString titleTooltip(const QString& name, const QString& client, const QString& filePath)
{
    const QString head = client.isEmpty() ? name : name + QStringLiteral(" · ") + client;
    return head + '\n' + (filePath.isEmpty() ? trq("Файл ещё не сохранён (Ctrl+S)") : filePath);
}

SaveStateText saveStateText(const desktop::Session& session, int width)
{
    // A failed write comes first, even with no project open; without one the result is empty and
    // no error.
    if (!session.statusText.empty()) return {trq("Не сохранено"), QString::fromStdString(session.statusText), true};
    if (!session.projectOpen) return {};
    const QString full = QString::fromStdString(session.saveStatusText());
    const QString separator = QStringLiteral(" · ");
    // In save state 2 a text "A · B" becomes "A" at 1599 px and stays whole at 1600. The check for
    // the separator keeps indexOf below from giving -1.
    const bool cut = session.saveState() == 2 && width < 1600 && full.contains(separator);
    const QString file = session.filePath.empty()
                             ? QString()
                             : trq1("\nФайл проекта: %1", QString::fromStdString(session.filePath));
    return {cut ? full.left(full.indexOf(separator)) : full,
            trq3("%1\nКаждая правка пишется в журнал восстановления:\n%2%3", full,
                 QString::fromStdString(session.recoveryPath()), file),
            false};
}

}  // namespace qor::ui
