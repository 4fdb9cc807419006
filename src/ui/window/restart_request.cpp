/*
 * Keeps a single restart request for the whole process in a function-local static and builds the
 * argument list for it.
 */
#include "ui/window/restart_request.h"

namespace qor::ui {
namespace {

struct RestartRequest {
    bool pending = false;
    QStringList arguments;
};

RestartRequest& restartRequest()
{
    static RestartRequest request;
    return request;
}

}  // namespace

QStringList restartArgumentsFor(const QStringList& programArguments, const QString& projectFile)
{
    QStringList kept;
    // Index 0 is the program. {"app", "-x", "Old.QOR"} with project "new.qor" gives {"-x",
    // "new.qor"}.
    for (qsizetype i = 1; i < programArguments.size(); ++i)
        if (!programArguments[i].endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive)) kept << programArguments[i];
    if (!projectFile.isEmpty()) kept << projectFile;
    return kept;
}

void requestRestart(const QStringList& arguments)
{
    // Replaces flag and arguments together, so a later request wins.
    restartRequest() = {true, arguments};
}

bool pendingRestart() { return restartRequest().pending; }

QStringList restartArguments() { return restartRequest().arguments; }

}  // namespace qor::ui
