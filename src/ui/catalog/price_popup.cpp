// The own price popup: its widgets, the reading of the typed amount and the store or reset through
// the session, announced to every view through the workspace.

#include "ui/catalog/price_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "desktop/session/user_prices.h"
#include "model/catalog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// The id is looked up among the tiles first and among the assets second. One found in neither
// still gets a popup, titled with the raw id and with an empty field. The unit switch is built for
// tiles alone, so `unit` stays null for everything else.
PricePopup::PricePopup(Workspace* workspace_, const QString& id, QWidget* parent)
    : QFrame(parent, Qt::Popup), workspace(workspace_), itemId(id.toStdString())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Popover"));
    setProperty("popover", true);
    const desktop::Session& session = workspace->session;
    const model::Sku* sku = model::findSku(session.catalog, itemId);
    const model::Asset* asset = sku ? nullptr : session.catalog.findAsset(itemId);
    isTile = sku != nullptr;
    // Read once while building: it picks the note and decides whether there is a reset button at
    // all.
    const bool hasOwn = session.ownPrice(itemId).has_value();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    auto* title = new QLabel(sku ? QString::fromStdString(sku->name) : asset ? QString::fromStdString(asset->name) : id, this);
    title->setFont(Theme::instance().font(13, 500));
    title->setWordWrap(true);
    title->setMaximumWidth(280);
    column->addWidget(title);
    auto* note = new QLabel(hasOwn ? trq("Своя цена — сохраняется для будущих проектов")
                                   : trq("Введите цену один раз — программа её запомнит"), this);
    note->setProperty("role", QStringLiteral("muted"));
    note->setWordWrap(true);
    column->addWidget(note);
    auto* priceRow = new QHBoxLayout;
    priceRow->setSpacing(8);
    field = new QLineEdit(this);
    field->setPlaceholderText(trq("Цена, ₽"));
    // The catalogue already carries an own price in place of the factory's: start from the one in force.
    const std::int64_t amount = sku ? (sku->price.perM2 > 0 ? sku->price.perM2 : sku->price.perPiece) : asset ? asset->price : 0;
    // setText leaves the field's modified flag false, which the typed text handler at the end
    // relies on. Without a positive price the field stays empty and shows its placeholder.
    if (amount > 0) field->setText(QString::fromStdString(desktop::formatPriceText(amount)));
    priceRow->addWidget(field, 1);
    if (sku) {
        unit = new Segmented(this);
        unit->addSegment(QStringLiteral("m2"), trq("за м²"), QString());
        unit->addSegment(QStringLiteral("piece"), trq("за шт"), QString());
        // Mirrors the choice of `amount` above, so number and unit agree: perM2 0 with perPiece
        // 450 selects "piece", while a tile with neither price starts at "m2".
        unit->setCurrent(sku->price.perM2 > 0 || sku->price.perPiece <= 0 ? QStringLiteral("m2") : QStringLiteral("piece"));
        priceRow->addWidget(unit);
    } else {
        auto* perPiece = new QLabel(trq("за шт"), this);
        perPiece->setProperty("role", QStringLiteral("muted"));
        priceRow->addWidget(perPiece);
    }
    column->addLayout(priceRow);
    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(trq("Сохранить"), this);
    saveButton->setProperty("variant", QStringLiteral("primary"));
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    if (hasOwn) {
        auto* resetButton = new QPushButton(trq("Сбросить"), this);
        resetButton->setProperty("variant", QStringLiteral("ghost"));
        resetButton->setToolTip(trq("Вернуть цену из каталога фабрики"));
        buttons->addWidget(resetButton);
        connect(resetButton, &QPushButton::clicked, this, &PricePopup::reset);
    }
    column->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &PricePopup::save);
    connect(field, &QLineEdit::returnPressed, this, &PricePopup::save);
    // Only text the user edited is saved here. Without the test, an untouched catalogue price
    // would be stored as an own price.
    joinTypedText(field, [this] {
        if (field->isModified()) save();
    });
}

void PricePopup::popupAt(const QPoint& globalAt)
{
    // The popup takes its final size before it is placed and shown.
    adjustSize();
    move(globalAt);
    show();
    field->setFocus();
    // With the old price selected, the first key typed replaces it.
    field->selectAll();
}

// Parses, stores, then finishes through done(). On bad input or a failed write it returns early,
// so the popup stays open with the typed text.
void PricePopup::save()
{
    std::int64_t amount = 0;
    // Zero is refused like unreadable text, so it cannot serve as a way to remove a price; that is
    // what reset() is for.
    if (!desktop::parsePriceText(field->text().toStdString(), amount) || amount <= 0) {
        field->setProperty("error", true);
        field->setToolTip(trq("Нужна цена числом, например 2 800 или 2800,50"));
        // A style sheet rule that depends on a property is not evaluated again when the property
        // changes, so the style has to be applied anew for the error look to appear.
        field->style()->unpolish(field);
        field->style()->polish(field);
        return;
    }
    // Exactly one of the two prices is filled. `isTile` is tested before `unit` is touched,
    // because `unit` is null for an object, whose price is per piece.
    desktop::UserPrice price;
    (isTile && unit->current() == QLatin1String("m2") ? price.perM2 : price.perPiece) = amount;
    std::string error;
    if (!workspace->session.setOwnPrice(itemId, price, error)) {
        workspace->tellWriteFailed(QString::fromStdString(error));
        return;
    }
    done(trq("Цена сохранена — она останется и в следующих проектах"));
}

void PricePopup::reset()
{
    std::string error;
    // An empty value in place of a price stands for having no own price.
    if (!workspace->session.setOwnPrice(itemId, {}, error)) {
        workspace->tellWriteFailed(QString::fromStdString(error));
        return;
    }
    done(trq("Цена возвращена к каталогу"));
}

// The common end of save() and reset(), reached after the session has accepted the change. close()
// comes last because the popup deletes itself on closing.
void PricePopup::done(const QString& text)
{
    Q_EMIT workspace->documentChanged();
    workspace->announceRecordedCatalogChange();
    Q_EMIT workspace->message(text, 0);
    close();
}

}  // namespace qor::ui
