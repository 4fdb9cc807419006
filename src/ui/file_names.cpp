#include "ui/file_names.h"

#include "ui/tr_qt.h"

namespace qor::ui {

QString sanitizeFileName(const QString& text)
{
    QString out = text;
    for (const QChar c : QStringLiteral("<>:\"/\\|?*")) out.replace(c, QLatin1Char('_'));
    out = out.trimmed();
    return out.isEmpty() ? trq("Проект") : out;
}

}  // namespace qor::ui
