#pragma once
// The settings window: the program's own settings apart from any project (language, theme,
// interface scale, view options, the factory catalogue's folders and packages, own prices, the
// salon and updates), a navigation column beside one scrolling page per section.

#include <functional>
#include <string>

#include <QDialog>
#include <QString>

#include "desktop/session/catalog_folders.h"
#include "ui/kit/form_widgets.h"

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace qor::ui {

class ElidedLabel;
class Workspace;

/// A settings page (no parent) with its title and hint; `content` receives its scrolling column.
QWidget* settingsPage(const QString& title, const QString& hint, QVBoxLayout*& content);
/// A card row: icon, elided title and a hint line; callers append buttons to its layout.
QFrame* settingsCard(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent);
/// A tool button with the themed icon and the tool tip.
QToolButton* iconButton(const QString& iconName, const QString& toolTip, QWidget* parent);

/// The settings window.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(Workspace* workspace, QWidget* parent);
    /// Shows the page, the index clamped to the pages there are.
    void showPage(int index);
    /// Re-reads what the pages summarise: last update check, folders, packages, own prices, salon.
    void refresh();
    /// Makes the workspace announce a catalogue change and posts the text at level 0.
    void notifyCatalogChanged(const QString& text);

    // The catalogue page (settings_catalog.cpp).
    void addCatalogFolder();
    void removeCatalogFolder(const std::string& folder);
    void installFromFolders();
    void rebuildFolders();
    void rebuildPackages();
    void removePackage(const desktop::PackageRow& row);
    /// Resets the own prices after a question (nothing when there are none).
    void resetOwnPrices();

    /// The folder chooser of "Добавить папку…": the chosen folder, empty when cancelled. Tests
    /// replace it.
    std::function<QString(QWidget* parent, const QString& caption)> chooseFolder;

    Workspace* workspace;
    QButtonGroup* navGroup = nullptr;
    QStackedWidget* pages = nullptr;
    QVBoxLayout* foldersLayout = nullptr;
    QVBoxLayout* packagesLayout = nullptr;
    QLabel* noFoldersHint = nullptr;
    QLabel* networkStatus = nullptr;
    QLabel* pricesSummary = nullptr;
    QLabel* salonSummary = nullptr;
    ElidedLabel* lastCheck = nullptr;
    QButtonGroup* themeGroup = nullptr;
    QCheckBox* assistant = nullptr;

Q_SIGNALS:
    /// 0 system, 1 light, 2 dark.
    void themeChosen(int choice);
    void assistantToggled(bool on);
    void sheetTileColorsToggled(bool on);
    void simplifyInMotionToggled(bool on);
    void salonRequested();
    void updatesRequested();
    void installPackageRequested();
    void downloadsRequested();
    void restartRequested();

private:
    QWidget* buildViewPage();
    void buildLanguageSection(QVBoxLayout* content);
    void buildScaleSection(QVBoxLayout* content);
    void buildThemeSection(QVBoxLayout* content);
    void buildChecks(QVBoxLayout* content);
    QWidget* buildCatalogPage();
    void buildNetworkBlock(QVBoxLayout* content);
    QWidget* buildPricesPage();
    QWidget* buildSalonPage();
    QWidget* buildUpdatesPage();
    void addNavPage(const QString& iconName, const QString& title, QWidget* page);

    QVBoxLayout* navColumn_ = nullptr;
};

}  // namespace qor::ui
