#include "app/ui_language.h"

#include <cstdio>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "base/translation.h"

namespace qor::app {
namespace {

bool isSupported(const QString& code) { return !code.isEmpty() && isLanguageSupported(code.toStdString()); }

}  // namespace

QString systemLanguage(const QStringList& uiLanguages)
{
    static const QStringList russianReading{"ru", "uk", "be", "kk", "ky", "uz", "tg", "hy", "az", "tk", "mo"};
    for (const QString& tag : uiLanguages)
        if (russianReading.contains(tag.section('-', 0, 0).toLower())) return "ru";
    return "en";
}

QString uiLanguage()
{
    const QString fromEnvironment = qEnvironmentVariable("QOR_LANG");
    if (isSupported(fromEnvironment)) return fromEnvironment;
    const QString fromSettings = QSettings().value("language").toString();
    if (isSupported(fromSettings)) return fromSettings;
    return systemLanguage(QLocale::system().uiLanguages());
}

void installTranslator(const std::string& dataDir, QTranslator& translator)
{
    std::string error;
    if (!loadTranslations(dataDir, uiLanguage().toStdString(), &error)) std::fprintf(stderr, "%s\n", error.c_str());
    // After a failed load the state is Russian, and so is everything that follows.
    const bool russian = currentLanguage() == "ru";
    QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    // A null suffix, which Qt reads as ".qm"; an empty one would look for "qtbase_ru" without it.
    if (russian && translator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QString()))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace qor::app
