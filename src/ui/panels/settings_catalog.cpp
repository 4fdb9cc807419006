// The settings page "Каталог фабрик": catalogue folders, the network catalogue block and the
// installed packages with their signature state.

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_startup.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/panels/settings_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// A header row: a caption taking the free width, then the given buttons.
QHBoxLayout* headerRow(QVBoxLayout* content, const QString& caption)
{
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the caption the spare width, which pushes buttons added later to the
    // right edge.
    row->addWidget(roleLabel(caption, QStringLiteral("caption"), content->parentWidget()), 1);
    content->addLayout(row);
    return row;
}

QPushButton* iconPushButton(const QString& text, const QString& iconName, const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    setIcon(button, iconName);
    button->setToolTip(toolTip);
    return button;
}

// Empty when the variable is not set, so callers that filter by it test for that first.
QString envCatalogDir() { return qEnvironmentVariable("QOR_CATALOG_DIR"); }

// The folder where the mirror keeps its downloads, or an empty string without a mirror. It can
// stand among the session's catalogue folders, and the code below uses this value to keep it out
// of the user's own list.
QString networkFolder()
{
    const CatalogMirror* mirror = CatalogMirror::instance();
    return mirror ? mirror->cacheDir() : QString();
}

// A nested layout of its own lets rebuildFolders and rebuildPackages clear and refill their rows
// without touching the headers, hints and buttons around them.
QVBoxLayout* rowsLayout(QVBoxLayout* content)
{
    auto* rows = new QVBoxLayout;
    rows->setSpacing(Theme::instance().metrics().spaceXs + 2);
    content->addLayout(rows);
    return rows;
}

}  // namespace

// Builds the fixed frame of the page. The folder and package rows are left empty here:
// rebuildFolders and rebuildPackages fill them through foldersLayout and packagesLayout, so both
// may run only after this method has set those members.
QWidget* SettingsWindow::buildCatalogPage()
{
    // settingsPage passes the page's content layout back through this pointer, and everything
    // below is added to it.
    QVBoxLayout* content = nullptr;
    QWidget* page = settingsPage(trq("Каталог фабрик"),
                                 trq("Папка каталога — это index.json и пакеты .qorpk (например, с флешки или общего "
                                     "диска салона). Новые и обновлённые пакеты из папок ставятся при запуске и по "
                                     "кнопке «Обновить»."),
                                 content);
    QWidget* inner = content->parentWidget();
    QHBoxLayout* folders = headerRow(content, trq("Папки каталога"));
    QToolButton* refreshButton =
        iconButton(QStringLiteral("refresh"), trq("Поставить новые и обновлённые пакеты из папок"), inner);
    connect(refreshButton, &QToolButton::clicked, this, &SettingsWindow::installFromFolders);
    folders->addWidget(refreshButton);
    auto* add = new QPushButton(trq("Добавить папку…"), inner);
    setIcon(add, QStringLiteral("folder-open"));
    connect(add, &QPushButton::clicked, this, &SettingsWindow::addCatalogFolder);
    folders->addWidget(add);
    foldersLayout = rowsLayout(content);
    noFoldersHint = roleLabel(trq("Папок нет — каталог состоит из пакетов, поставленных вручную, и своей плитки."),
                              QStringLiteral("hint"), inner);
    content->addWidget(noFoldersHint);
    buildNetworkBlock(content);
    content->addSpacing(Theme::instance().metrics().spaceS);
    QHBoxLayout* packages = headerRow(content, trq("Установленные пакеты"));
    QPushButton* install = iconPushButton(trq("Установить пакет…"), QStringLiteral("download"),
                                          trq("Файл .qorpk от фабрики или дистрибьютора"), inner);
    connect(install, &QPushButton::clicked, this, &SettingsWindow::installPackageRequested);
    packages->addWidget(install);
    packagesLayout = rowsLayout(content);
    content->addStretch(1);
    return page;
}

// Without a mirror, or with a mirror that has no source, the page gets no network block and
// networkStatus is not set here. Code that uses that label has to allow for this.
void SettingsWindow::buildNetworkBlock(QVBoxLayout* content)
{
    CatalogMirror* mirror = CatalogMirror::instance();
    if (!mirror || mirror->source().isEmpty()) return;
    QWidget* inner = content->parentWidget();
    networkStatus = roleLabel(mirror->statusText(), QStringLiteral("hint"), inner);
    networkStatus->setTextFormat(Qt::PlainText);
    content->addWidget(networkStatus);
    const auto follow = [this, mirror] { networkStatus->setText(mirror->statusText()); };
    // The label is the context object of both connections, so they end with it and the lambda
    // cannot run on a destroyed label.
    connect(mirror, &CatalogMirror::stateChanged, networkStatus, follow);
    connect(mirror, &CatalogMirror::progress, networkStatus, follow);
    auto* all = new QCheckBox(trq("Скачать весь каталог сразу, а не только выбранные коллекции"), inner);
    // The state is set before toggled is connected, so showing the stored choice does not send it
    // back to the mirror as a change.
    all->setChecked(mirror->wantAll());
    all->setToolTip(trq("Иначе коллекция скачивается, когда её выбирают в каталоге"));
    connect(all, &QCheckBox::toggled, mirror, &CatalogMirror::setWantAll);
    content->addWidget(all);
    auto* row = new QHBoxLayout;
    QPushButton* downloads = iconPushButton(trq("Загрузки коллекций…"), QStringLiteral("download"),
                                            trq("Что качается, что на диске и сколько места занимает, обновления"), inner);
    connect(downloads, &QPushButton::clicked, this, &SettingsWindow::downloadsRequested);
    row->addWidget(downloads);
    row->addStretch(1);
    content->addLayout(row);
}

// Redraws the cards from the session's current folder list, so it has to follow any change to that
// list. Each folder is handled as one of three kinds: the mirror's folder is skipped, the one from
// the environment is shown without a remove button, and the rest can be removed.
void SettingsWindow::rebuildFolders()
{
    clearLayout(foldersLayout);
    const QString network = networkFolder();
    const QString fromEnv = envCatalogDir();
    // Stays true for an empty list as well as for one holding just the mirror's folder. In both
    // cases the user has no folders of their own and the hint is shown.
    bool onlyNetwork = true;
    for (const std::string& dir : workspace->session.config.catalogDirs) {
        const QString folder = QString::fromStdString(dir);
        if (folder == network) continue;
        onlyNetwork = false;
        QFrame* card = settingsCard(QStringLiteral("folder-open"), QDir(folder).dirName(),
                                    QDir::toNativeSeparators(folder), foldersLayout->parentWidget());
        if (folder == fromEnv) {
            card->setToolTip(trq("Папка из переменной среды QOR_CATALOG_DIR"));
        } else {
            QToolButton* remove = iconButton(QStringLiteral("trash"),
                                             trq("Убрать папку из списка (поставленные пакеты останутся)"), card);
            // The path is captured by value. A reference would point into catalogDirs, the very
            // list that the removal changes.
            connect(remove, &QToolButton::clicked, this, [this, dir] { removeCatalogFolder(dir); });
            card->layout()->addWidget(remove);
        }
        foldersLayout->addWidget(card);
        // What the folder's last reading refused, so that the folder the user set says why it gives nothing.
        const auto& problems = workspace->session.catalogFolderProblems;
        // Problems are looked up by the same path string the session holds, and the text goes
        // directly under its folder's card.
        if (const auto problem = problems.find(dir); problem != problems.end()) {
            auto* text = new QLabel(QString::fromStdString(problem->second), foldersLayout->parentWidget());
            text->setProperty("role", "warning");
            text->setWordWrap(true);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            foldersLayout->addWidget(text);
        }
    }
    noFoldersHint->setVisible(onlyNetwork);
}

// The folder is imported first and remembered only if that succeeds, so a refused folder leaves
// the stored list unchanged and the user sees the reason.
void SettingsWindow::addCatalogFolder()
{
    const QString folder = chooseFolder(this, trq("Папка каталога фабрик (index.json и .qorpk)"));
    if (folder.isEmpty()) return;
    int installed = 0;
    std::string error;
    if (!workspace->session.importCatalogFolder(folder.toStdString(), installed, error, false)) {
        ChromeDialog::inform(this, trq("Папка не подходит"), QString::fromStdString(error));
        return;
    }
    QSettings settings;
    QStringList stored = settings.value(QStringLiteral("catalog/dirs")).toStringList();
    // Choosing the same folder again does not store it twice. The comparison is exact, so a path
    // that differs in letter case counts as another folder.
    if (!stored.contains(folder, Qt::CaseSensitive)) stored.append(folder);
    settings.setValue(QStringLiteral("catalog/dirs"), stored);
    const int background = installFromCatalogFolders(workspace->session);
    // Packages being installed in the background take priority in the message; the count from the
    // import itself is reported when there are none.
    notifyCatalogChanged(background > 0 ? trQ("Папка каталога добавлена: в фоне ставится пакетов %1", background)
                                        : trQ("Папка каталога добавлена: поставлено пакетов %1", installed));
}

// The session drops the folder first, because the list to be stored is then built from what the
// session still holds. With the environment folder E, the mirror's folder N and the user's A and
// B, removing A stores just B.
void SettingsWindow::removeCatalogFolder(const std::string& folder)
{
    workspace->session.removeCatalogFolder(folder);
    const QString fromEnv = envCatalogDir();
    const QString network = networkFolder();
    QStringList stored;
    for (const std::string& dir : workspace->session.config.catalogDirs) {
        const QString entry = QString::fromStdString(dir);
        // These two folders do not come from the user's choice. Stored with the rest, they would
        // stay in the settings even after the variable or the mirror is gone.
        if ((!fromEnv.isEmpty() && entry == fromEnv) || (CatalogMirror::instance() && entry == network)) continue;
        stored.append(entry);
    }
    QSettings().setValue(QStringLiteral("catalog/dirs"), stored);
    rebuildFolders();
}

// The mirror is asked to sync first, then the folder index is reloaded, and then background
// installation is started. One message covers the outcome: with 2 packages installed at once and 3
// in the background it names the 3. The notification is sent even when nothing new was found.
void SettingsWindow::installFromFolders()
{
    if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->syncNow();
    const unsigned now = workspace->session.reloadCatalogIndex();
    const int background = installFromCatalogFolders(workspace->session);
    if (background > 0) notifyCatalogChanged(trQ("Каталог обновляется: в фоне ставится пакетов %1", background));
    else if (now > 0) notifyCatalogChanged(trQ("Каталог обновлён: поставлено пакетов %1", int(now)));
    else notifyCatalogChanged(trq("Каталог уже свежий: новых пакетов в папках нет"));
}

void SettingsWindow::rebuildPackages()
{
    clearLayout(packagesLayout);
    const std::vector<desktop::PackageRow> rows = workspace->session.packageList();
    QWidget* parent = packagesLayout->parentWidget();
    if (rows.empty()) packagesLayout->addWidget(roleLabel(trq("Пакетов нет."), QStringLiteral("hint"), parent));
    for (const desktop::PackageRow& row : rows) {
        // The separator travels with the vendor, so a package without one starts directly with its
        // version instead of a stray dot.
        QString subtitle = trq3("%1версия %2 · %3 поз.",
                                row.vendor.empty() ? QString() : QString::fromStdString(row.vendor) + QStringLiteral(" · "),
                                QString::fromStdString(row.version), QString::number(row.itemCount));
        // Three signature states are told apart in words: a publisher's signature, a signature of
        // an unknown publisher, and none. The icon below has two forms, so the last two share the
        // warning triangle.
        subtitle += row.trusted ? trq(" · подпись издателя")
                                : (row.isSigned ? trq(" · подпись неизвестного издателя") : trq(" · без подписи"));
        QFrame* card = settingsCard(row.trusted ? QStringLiteral("circle-check") : QStringLiteral("alert-triangle"),
                                    QString::fromStdString(row.name), subtitle, parent);
        QToolButton* remove =
            iconButton(QStringLiteral("trash"), trq("Удалить пакет — его позиции уйдут из каталога"), card);
        // The row is captured by value because rows is local to this method and is gone by the
        // time the button is clicked.
        connect(remove, &QToolButton::clicked, this, [this, row] { removePackage(row); });
        card->layout()->addWidget(remove);
        packagesLayout->addWidget(card);
    }
}

// Asks for confirmation first, and a refusal there changes nothing. If the session cannot remove
// the package, the error goes to the workspace as a message and the method ends before the mirror
// or the catalogue's users are told.
void SettingsWindow::removePackage(const desktop::PackageRow& row)
{
    const QString name = QString::fromStdString(row.name);
    if (!ChromeDialog::confirm(this, trq("Удалить пакет?"),
                               trq2("«%1» — %2 поз. уйдут из каталога. В открытых проектах плитка и изделия останутся. "
                                    "Пакет можно поставить заново.",
                                    name, QString::number(row.itemCount)),
                               trq("Удалить"), true))
        return;
    std::string error;
    if (!workspace->session.removePackage(row.id, error)) {
        Q_EMIT workspace->message(trq1("Пакет не удалён: %1", QString::fromStdString(error)), 2);
        return;
    }
    // The mirror hears of the removal only after it has succeeded, under the same package id the
    // session used.
    if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->packageRemoved(QString::fromStdString(row.id));
    notifyCatalogChanged(trq1("Пакет «%1» удалён", name));
}

}  // namespace qor::ui
