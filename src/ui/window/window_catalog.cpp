// The catalogue panel in the left side stack, the window's one object thumbnail cache it shares,
// and the window's answers to the panel's requests.

#include <QStackedWidget>

#include "ui/catalog/catalog_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void MainWindow::buildCataloguePanel()
{
    assetThumbs = new AssetThumbs(workspace->session, this);
    catalogPanel = new CatalogPanel(workspace, assetThumbs, leftStack);
    // The project panel is page 0; the catalogue is page 1 once it is there.
    leftStack->insertWidget(1, catalogPanel);
    connect(catalogPanel, &CatalogPanel::newTile, this, [this] {
        showInspector();
        if (inspector) inspector->openPage(QStringLiteral("newTile"));
    });
    connect(catalogPanel, &CatalogPanel::editTile, this, [this](const QString& skuId, bool copy) {
        showInspector();
        if (inspector) inspector->openTileEditor(skuId.toStdString(), copy);
    });
    connect(catalogPanel, &CatalogPanel::openSettings, this, [this] { showSettings(1); });
    connect(catalogPanel, &CatalogPanel::taken, this, [this] {
        if (leftStack->currentWidget() == catalogPanel) holst->setOpen(HolstFrame::Side::Left, false);
    });
}

}  // namespace qor::ui
