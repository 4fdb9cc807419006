// Removing an own tile from the library: a banner at the foot of the panel asks first and says
// where the open project lays the tile; the removal goes through the session (one undoable step
// with a project open) and is announced with the undo hint.

#include "ui/catalog/catalog_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "desktop/session/sku_usages.h"
#include "model/catalog.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The name of the tile in the merged catalogue, or its id when the catalogue no longer has it.
QString tileName(const desktop::Session& session, const QString& id)
{
    const model::Sku* sku = model::findSku(session.catalog, id.toStdString());
    return sku ? QString::fromStdString(sku->name) : id;
}

}  // namespace

void CatalogPanel::buildRemoveBanner(QVBoxLayout* column)
{
    banner = new QFrame(this);
    banner->setProperty("banner", QStringLiteral("warning"));
    auto* layout = new QVBoxLayout(banner);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    bannerText = new QLabel(banner);
    bannerText->setWordWrap(true);
    layout->addWidget(bannerText);
    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(trq("Удалить"), banner);
    remove->setProperty("variant", QStringLiteral("danger"));
    auto* cancel = new QPushButton(trq("Отмена"), banner);
    cancel->setProperty("variant", QStringLiteral("ghost"));
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    banner->hide();
    column->addWidget(banner, 0);
    connect(cancel, &QPushButton::clicked, this, [this] {
        banner->hide();
        pendingRemoval.clear();
    });
    connect(remove, &QPushButton::clicked, this, &CatalogPanel::removePendingTile);
}

void CatalogPanel::askRemoveTile(const QString& skuId)
{
    const desktop::Session& session = workspace->session;
    if (skuId.isEmpty() || !session.isOwnTile(skuId.toStdString())) return;
    const QString name = tileName(session, skuId);
    const std::vector<desktop::SkuUsage> usages =
        session.projectOpen ? desktop::skuUsages(session.project, skuId.toStdString()) : std::vector<desktop::SkuUsage>{};
    if (usages.empty()) {
        // The name is the user's own text: shown as typed, never read as markup.
        bannerText->setTextFormat(Qt::PlainText);
        bannerText->setText(trq1("Удалить «%1» из вашей библиотеки? В проекте она не используется.", name));
    } else {
        QStringList places;
        for (std::size_t i = 0; i < usages.size() && i < 4; ++i) places << QString::fromStdString(usages[i].text);
        if (usages.size() > 4) places << trq1("ещё %1", QString::number(usages.size() - 4));
        bannerText->setTextFormat(Qt::RichText);
        bannerText->setText(trq2("<b>«%1» лежит в этом проекте</b> (%2).<br>Из библиотеки она удалится, а в проекте "
                                 "останется — замените её на гранях, если нужно.",
                                 name.toHtmlEscaped(), places.join(QStringLiteral(", ")).toHtmlEscaped()));
    }
    pendingRemoval = skuId;
    banner->show();
}

void CatalogPanel::removePendingTile()
{
    const QString id = pendingRemoval;
    banner->hide();
    pendingRemoval.clear();
    desktop::Session& session = workspace->session;
    const QString name = tileName(session, id);
    std::string error;
    bool writeFailed = false;
    if (!session.removeUserTile(id.toStdString(), error, &writeFailed)) {
        if (writeFailed)
            workspace->tellWriteFailed(QString::fromStdString(error));
        else
            Q_EMIT workspace->message(QString::fromStdString(error), 2);
        return;
    }
    Q_EMIT workspace->documentChanged();
    Q_EMIT workspace->catalogChanged();
    Q_EMIT workspace->message(trq1("Плитка «%1» удалена из библиотеки · Ctrl+Z — вернуть", name), 0);
}

}  // namespace qor::ui
