/*
 * Asks for consent to the terms once and remembers it in the settings. acceptEula looks at the
 * stored flag first, then reads the text from the data folder, and opens the dialog only if there
 * is text to show.
 */
#include "ui/cloud/terms_of_use.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>

#include "ui/kit/chrome_dialog.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

const QString kAcceptedKey = QStringLiteral("legal/eulaAccepted");

// The terms as text; empty when the file is missing, unreadable, blank or too large to be terms.
QString readTerms(const QString& path)
{
    constexpr qint64 kLargestTerms = 4 * 1024 * 1024;  // a few pages; a larger file is no terms text
    QFile file(path);
    // The size is checked before reading, so an oversized file is not loaded into memory; exactly
    // 4194304 bytes still pass.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTerms) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool askToAccept(QWidget* parent, const QString& terms)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(trq("Условия использования"));
    dialog.setText(trq("Чтобы начать работу, прочитайте и примите условия использования QORVANE 3D."));
    auto* text = new QPlainTextEdit(terms);
    text->setReadOnly(true);
    text->setMinimumHeight(320);
    dialog.addContent(text);
    dialog.setCardWidth(560);
    dialog.addButton(trq("Выйти"), 0, QStringLiteral("ghost"));
    dialog.addButton(trq("Принимаю"), 1, QStringLiteral("primary"), true);
    // Any result other than the accept button's 1 counts as a refusal.
    return dialog.run() == 1;
}

}  // namespace

QString termsOfUsePath(const QString& dataDir) { return QDir(dataDir).filePath(QStringLiteral("legal/eula.txt")); }

bool acceptEula(QWidget* parent, const QString& dataDir)
{
    QSettings settings;
    if (settings.value(kAcceptedKey, false).toBool()) return true;
    const QString terms = readTerms(termsOfUsePath(dataDir));
    // Nothing is stored here, so the question still comes once a readable text is in place.
    if (terms.isEmpty()) return true;
    // A refusal is not stored either, and the next call asks again.
    if (!askToAccept(parent, terms)) return false;
    settings.setValue(kAcceptedKey, true);
    return true;
}

}  // namespace qor::ui
