// The two file commands that are not about the project file: the 3D scene of the whole project as a
// binary glTF file, and a maker's catalogue package installed from a file, asking before a package
// that the trust rules alone refused.

#include <QFileInfo>
#include <QStandardPaths>

#include "desktop/session/session.h"
#include "scene/build/scene.h"
#include "scene/build/scene_entry.h"
#include "scene/export/glb_export.h"
#include "store/package_format.h"
#include "ui/file_names.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/tr_qt.h"
#include "ui/user_file_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void MainWindow::exportGlb()
{
    if (!session.projectOpen) return;
    const QString proposed =
        documentsFolder() + '/' + sanitizeFileName(QString::fromStdString(session.project.name)) + ".glb";
    const QString path = chooseFile(true, trq("Экспорт 3D"), proposed, QStringLiteral("glTF (*.glb)"));
    if (path.isEmpty()) return;
    scene::SceneOptions options;
    options.contentFolders = session.contentRoots();
    options.modelCache = session.modelCache;
    const scene::Scene built = scene::buildScene(session.project, &session.catalog, options);
    std::string error;
    if (scene::writeGlb(built, path.toStdString(), error, nullptr))
        showStatus(trq1("3D сохранено: %1", QFileInfo(path).fileName()), 0);
    else
        showFileFailure(trq1("3D не сохранено: %1", causeNamingFileQ(path, QString::fromStdString(error))));
}

void MainWindow::installPackages()
{
    const QString path = chooseFile(false, trq("Пакет фабрики"), documentsFolder(), trq("Пакеты QORVANE 3D (*.qorpk)"));
    if (path.isEmpty()) return;
    std::string label;
    std::vector<std::string> warnings;
    std::string error;
    store::TrustRefusal refusal = store::TrustRefusal::None;
    bool installed = session.installPackage(path.toStdString(), false, label, warnings, error, refusal);
    // Only an unsigned package or one of an unknown publisher may be let in; a signature that does
    // not verify never is.
    if (!installed && refusal != store::TrustRefusal::None) {
        const QString text = trq1("Пакет не подписан известным издателем:\n%1\n\nУстановить всё равно? Ставьте только "
                                  "пакеты из надёжного источника.",
                                  QString::fromStdString(error));
        if (!ChromeDialog::confirm(this, trq("Пакет без доверенной подписи"), text, trq("Установить всё равно"), true))
            return;
        installed = session.installPackage(path.toStdString(), true, label, warnings, error, refusal);
    }
    if (!installed) {
        showStatus(trq1("Пакет не установлен: %1", QString::fromStdString(error)), 2);
        return;
    }
    Q_EMIT workspace->catalogChanged();
    toggleCatalogue(true);
    const QString first = warnings.empty() ? QString() : QStringLiteral(" · ") + QString::fromStdString(warnings[0]);
    showStatus(trq2("Установлен пакет «%1»%2", QString::fromStdString(label), first), warnings.empty() ? 0 : 1);
}

}  // namespace qor::ui
