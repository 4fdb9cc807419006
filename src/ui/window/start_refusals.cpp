/*
 * Gathers what the session refused at start into one text, catalogue folders first, then the own
 * files, then the patterns, and shows it in the window's status line.
 */
#include "ui/window/start_refusals.h"

#include <QStringList>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_startup.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"

namespace qor::ui {

QString startRefusalsText(const desktop::Session& session)
{
    QStringList lines;
    if (const QString folders = catalogFolderNotice(session); !folders.isEmpty()) lines << folders;
    for (const std::string& path : {session.ownPricesPath(), session.salonProfilePath()})
        if (const std::string refusal = session.startRefusalOf(path); !refusal.empty()) lines << qs(refusal);
    for (const std::string& refusal : session.patternStartRefusals()) lines << qs(refusal);
    // The separator goes between lines alone, so an empty list gives an empty string, which
    // showStartRefusals takes as nothing to say.
    return lines.join(QLatin1Char('\n'));
}

void showStartRefusals(MainWindow* window, const desktop::Session& session)
{
    if (const QString text = startRefusalsText(session); !text.isEmpty()) window->showStatus(text, 1);
}

}  // namespace qor::ui
