// Reading the model file of the import page: the import program reads it while the window goes on
// answering; the result comes back to the draft through a queued call, unless the draft has gone.
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>

#include "scene/model/import_units.h"
#include "ui/properties/import_draft.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// What the worker hands back.
struct ImportRead {
    scene::ImportedModel model;
    std::string error;
    bool ok = false;
};

// Fills the draft from the read when it is still the draft of the panel.
void takeImportRead(const QPointer<Inspector>& panel, const std::weak_ptr<Inspector::ImportDraft>& asked,
                    const std::shared_ptr<ImportRead>& read)
{
    const std::shared_ptr<Inspector::ImportDraft> draft = asked.lock();
    if (!panel || !draft || panel->importDraft != draft) return;
    draft->reading.reset();
    if (read->ok) {
        draft->model = std::move(read->model);
        draft->transform = scene::defaultImportTransform(draft->model);
    } else {
        draft->error = QString::fromStdString(read->error);
    }
    if (panel->specialPage == u"importModel") panel->rebuild();
}

}  // namespace

void Inspector::loadImportModel(const QString& path)
{
    auto fresh = std::make_shared<ImportDraft>();
    fresh->file = path;
    fresh->name = QFileInfo(path).completeBaseName();
    fresh->reading = std::make_shared<ImportReadStop>();
    // The draft replaced takes its read's stop with it.
    importDraft = fresh;
    openPage(QStringLiteral("importModel"));
    QThreadPool::globalInstance()->start([cancelled = fresh->reading->cancelled, asked = std::weak_ptr<ImportDraft>(fresh),
                                          panel = QPointer<Inspector>(this), file = path.toStdString()] {
        auto read = std::make_shared<ImportRead>();
        read->ok = scene::importModelFile(file, read->model, read->error, cancelled.get());
        if (*cancelled) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [panel, asked, read] { takeImportRead(panel, asked, read); }, Qt::QueuedConnection);
    });
}

void Inspector::importReadingRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(trq("Читаю модель…"));
    label->setProperty("role", "hint");
    auto* cancel = new QPushButton(trq("Отмена"));
    cancel->setProperty("variant", "ghost");
    layout->addWidget(label, 1);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &Inspector::leaveImportPage);
    addRow(row);
}

}  // namespace qor::ui
