#include "ui/file_names.h"

#include <QDir>
#include <QTextBoundaryFinder>

#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The longest start of the text that ends at a character boundary (a letter with its accents, a
// whole emoji) and takes at most `bytes` bytes of UTF-8.
QString cutToUtf8Bytes(const QString& text, int bytes)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype used = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        used += QStringView(text).mid(kept, end - kept).toUtf8().size();
        if (used > bytes) break;
        kept = end;
    }
    return text.left(kept);
}

}  // namespace

QString sanitizeFileName(const QString& text)
{
    QString out = text;
    for (const QChar c : QStringLiteral("<>:\"/\\|?*")) out.replace(c, QLatin1Char('_'));
    out = out.trimmed();
    if (out.toUtf8().size() > kProposedNameBytes) out = cutToUtf8Bytes(out, kProposedNameBytes).trimmed();
    return out.isEmpty() ? trq("Проект") : out;
}

QString existingUserFolder(QStandardPaths::StandardLocation preferred)
{
    for (const QStandardPaths::StandardLocation kind : {preferred, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(kind);
        if (!folder.isEmpty() && QDir(folder).exists()) return folder;
    }
    return QDir::homePath();
}

}  // namespace qor::ui
