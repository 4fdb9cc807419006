#pragma once
// The language of the user interface: which one the user or the system asks for, and loading its
// translations with the locale that goes with it.

#include <string>

#include <QString>
#include <QStringList>

class QTranslator;

namespace qor::app {

/// The interface language: QOR_LANG when it names a supported language, else the setting "language"
/// when it does, else the language of the system's interface languages.
QString uiLanguage();

/// "ru" when one of the system's interface languages ("de-DE", "kk", ...) is one whose speakers read
/// Russian more readily than English, else "en"; the order of the list does not matter.
QString systemLanguage(const QStringList& uiLanguages);

/// Loads the program's translation for uiLanguage from the data folder (reporting a failure on the
/// standard error stream and staying Russian), sets the default locale to match and, for Russian,
/// installs Qt's own Russian texts through the translator, which the caller keeps for the whole run.
void installTranslator(const std::string& dataDir, QTranslator& translator);

}  // namespace qor::app
