#pragma once
// File names made of user texts.

#include <QStandardPaths>
#include <QString>

namespace qor::ui {

/// The longest proposed file name, in bytes of UTF-8, before its suffix: file systems take 255,
/// which leaves room for the longest suffix a caller adds (a date and time, a sheet number).
inline constexpr int kProposedNameBytes = 200;

/// The proposed file name of a user text: the nine characters Windows forbids become "_", white
/// space is trimmed, a longer name is cut at a character boundary to `kProposedNameBytes`, and
/// nothing left gives "Проект".
QString sanitizeFileName(const QString& text);

/// The first of the user's folder of the kind, the Documents folder and the home folder that exists:
/// a file dialog proposed a missing folder opens in the program's working folder instead.
QString existingUserFolder(QStandardPaths::StandardLocation preferred);

/// Where the file dialogs of projects, exports and packages open: the Documents folder that exists.
inline QString documentsFolder() { return existingUserFolder(QStandardPaths::DocumentsLocation); }

}  // namespace qor::ui
