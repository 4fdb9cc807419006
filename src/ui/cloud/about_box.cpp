// The about box: version and build, the components the program is built with and the legal texts
// the data folder's "legal" folder holds, shown as plain text.

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/cloud/update_ui.h"
#include "ui/kit/form_widgets.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

/// The libraries and the font the program is built with.
QString componentsText()
{
    return QStringLiteral("Qt %1 · SQLite 3 · zlib · minizip · libxlsxwriter · Assimp · nlohmann-json · Clipper · CGAL · "
                          "tinygltf · libsodium · volk · Inter")
        .arg(QString::fromLatin1(qVersion()));
}

constexpr qint64 kLargestLegalText = 4 * 1024 * 1024;

/// Every file of the legal folder in name order, each under its file name.
QString legalText(const QString& dataFolder)
{
    const QDir legal(QDir(dataFolder).filePath(QStringLiteral("legal")));
    QString text;
    for (const QFileInfo& info : legal.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        QFile file(info.filePath());
        // A legal text is a few pages; a larger file in the folder is not shown.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestLegalText) continue;
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += info.fileName() + QStringLiteral("\n\n") + QString::fromUtf8(file.readAll());
    }
    return text;
}

}  // namespace

void showAbout(QWidget* parent, const QString& dataFolder, const QString& version, const QString& build)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("AboutBox"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(trq("О программе"));
    dialog->resize(560, 480);
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("QORVANE 3D"), dialog);
    setRole(title, QStringLiteral("title"));
    layout->addWidget(title);
    layout->addWidget(mutedLabel(trq2("Версия %1 · сборка %2", version, build), dialog));
    layout->addWidget(captionLabel(trq("Компоненты"), dialog));
    layout->addWidget(mutedLabel(componentsText(), dialog));
    const QString legal = legalText(dataFolder);
    if (!legal.isEmpty()) {
        layout->addWidget(captionLabel(trq("Правовые тексты"), dialog));
        auto* texts = new QPlainTextEdit(legal, dialog);
        texts->setObjectName(QStringLiteral("legal"));
        texts->setReadOnly(true);
        layout->addWidget(texts, 1);
    }
    auto* close = new QPushButton(trq("Закрыть"), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->show();
}

}  // namespace qor::ui
