// Editing the estimate in place: the popup editor at a cell, the price, quantity and reserve
// editors with their commits, the row actions (back to the calculation, in or out of this
// estimate, remove an own line) and the typed price remembered as the article's own price. Every
// change is one "estimate.editLine" or "estimate.removeLine" call run by the workspace.
#include "ui/views/estimate_edit.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "estimate/estimate_custom_lines.h"
#include "estimate/quantity_text.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Keys typed while an editor's popup is open belong to its field. Once the pointer has passed over
// the popup and away, the popup itself holds the focus, and the window's single-key shortcuts (the
// digits of the views, the letters of the tools) would take every key it receives; here they are
// claimed and handed to the field.
class EstimateEditorKeys : public QObject {
public:
    EstimateEditorKeys(QLineEdit* field, QObject* parent) : QObject(parent), field(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!typedIntoField(*key)) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        // A key the focused field left unaccepted comes on to the popup. Return is the field's, which
        // has taken or refused the text by then: the popup's own Return would trigger its one item and
        // close it, a refusal unread, from the second Return on. A popup its Return closed has no
        // field to hand the key to: handed on, the key would take the text a second time.
        if (watched == field || field->hasFocus() || forwarding || !field->isVisible()) return isReturn(*key);
        field->setFocus(Qt::OtherFocusReason);
        forwarding = true;
        QCoreApplication::sendEvent(field, event);
        forwarding = false;
        return true;
    }

private:
    static bool isReturn(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }
    static bool typedIntoField(const QKeyEvent& key)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        switch (key.key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Return: case Qt::Key_Enter:
            return true;
        default:
            return !key.text().isEmpty() && key.text().at(0).isPrint();
        }
    }

    QLineEdit* field;
    bool forwarding = false;  ///< a key handed to the field is on its way
};

// Shows the refusal or the note under the popup's field, or takes it away, and fits the popup to it
// inside the window's frame (global coordinates).
void showPopupText(QMenu& menu, QWidgetAction& action, QLabel& label, const QString& text, const QRect& frame)
{
    label.setText(text);
    label.setVisible(!text.isEmpty());
    // The menu measures its items again only once told an item changed.
    action.setText(text);
    menu.adjustSize();
    menu.move(popupPlaceInside(menu.pos(), menu.size(), frame));
}

}  // namespace

bool parseAmount(const QString& text, double& value)
{
    const std::optional<double> read = plainNumberOf(QString(text).remove(QStringLiteral("₽")));
    if (!read || *read < 0) return false;
    value = *read;
    return true;
}

namespace {

// The unit the row's quantity is typed in.
QString entryUnit(const desktop::EstimateRow& row)
{
    return QString::fromStdString(row.lineUnit.empty() ? row.unit : row.lineUnit);
}

// The refusal of a text that is not an amount: below zero is named as such, anything else gets the example.
QString amountRefusal(const QString& text, const QString& example)
{
    double negative = 0.0;
    const QString plain = text.trimmed();
    const std::string utf8 = plain.toStdString();
    const std::size_t sign = minusSignLength(utf8);
    if (sign > 0 && parseAmount(QString::fromStdString(utf8.substr(sign)), negative))
        return trq1("не меньше 0, а введено «%1»", plain);
    return example;
}

}  // namespace

bool readQuantity(const QString& text, double& value, QString& refusal, const QString& unit)
{
    if (!parseAmount(text, value)) {
        refusal = trq1("Количество: %1", amountRefusal(text, trq("число, например 12 или 2,5")));
        return false;
    }
    if (value > model::kMaxManualQty) {
        refusal = trq1("Количество: %1", QString::fromStdString(model::manualQtyLimitText(unit.toStdString())));
        return false;
    }
    return true;
}

bool readPrice(const QString& text, double& roubles, QString& refusal)
{
    if (!parseAmount(text, roubles)) {
        refusal = trq1("Цена: %1", amountRefusal(text, trq("число в рублях, например 1850 или 1 850,50")));
        return false;
    }
    // Checked before rounding: a larger value is beyond what the tool and 64 bits take.
    if (roubles * 100 > kMaxPriceKopecks) {
        refusal = trq("Цена: не больше 100 000 000 000 ₽");
        return false;
    }
    // Prices are kept in whole kopecks: this one would be kept, and shown, as 0 while it was typed as more.
    if (roubles > 0 && std::llround(roubles * 100) == 0) {
        refusal = trq1("Цена: %1 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01",
                       text.trimmed());
        return false;
    }
    return true;
}

QString quantityRoundsToZero(const QString& text, double quantity, const QString& unit, int decimals)
{
    const double step = std::pow(10.0, -decimals);
    if (quantity <= 0 || std::round(quantity / step) != 0) return {};
    return trq3("Количество: %1 %2 округляется в смете до 0 (с точностью до %3) — введите 0 или не меньше %3",
                text.trimmed(), unit, decimalQ(step, decimals));
}

int quantityDecimals(const QString& unit)
{
    const std::string key = unit.toStdString();
    if (isTextOfKey("уп.", key) || isTextOfKey("шт", key)) return 0;
    return isTextOfKey("кг", key) ? 1 : 2;
}

QString editNumberText(double value)
{
    // A value holding more decimals than two (an own line's 2,455) shows them all, so that the field
    // taken again as it opened keeps the value.
    const int decimals = std::abs(value - std::round(value)) <= 1e-9 ? 0 : std::max(2, model::heldDecimals(value));
    return decimalQ(value, decimals);
}

QString zeroOwnQuantityNote(const QString& text)
{
    double value = 0.0;
    if (!parseAmount(text, value) || value != 0.0) return {};
    return trq("Количество 0: строка сохранится, но в смете её не видно, пока количество 0");
}

QString zeroOwnLineText(const QString& name)
{
    return trq1("Строка «%1» сохранена с количеством 0 — в смете её не видно, пока количество 0", name);
}

QString elidedTitleLabel(const QString& label, const QString& title, const QFontMetrics& metrics, int width)
{
    const int at = title.isEmpty() ? -1 : static_cast<int>(label.indexOf(title));
    if (at < 0 || metrics.horizontalAdvance(label) <= width) return label;
    const QString rest = QString(label).remove(at, title.size());
    const int room = std::max(width - metrics.horizontalAdvance(rest), metrics.horizontalAdvance(QStringLiteral("W…")));
    return QString(label).replace(at, title.size(), metrics.elidedText(title, Qt::ElideRight, room));
}

QPoint popupPlaceInside(const QPoint& wanted, const QSize& size, const QRect& frame)
{
    const int x = std::max(frame.left(), std::min(wanted.x(), frame.right() + 1 - size.width()));
    const int y = std::max(frame.top(), std::min(wanted.y(), frame.bottom() + 1 - size.height()));
    return {x, y};
}

bool priceCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal)
{
    args = nullptr;
    if (text.trimmed().isEmpty()) {
        if (row.manualPrice) args = {{"line", row.key}, {"reset", "price"}};
        return true;
    }
    double roubles = 0.0;
    if (!readPrice(text, roubles, refusal)) return false;
    args = {{"line", row.key}, {"price", static_cast<std::int64_t>(std::llround(roubles * 100))}};
    return true;
}

bool qtyCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal)
{
    args = nullptr;
    if (text.trimmed().isEmpty()) {
        if (row.manualQty) args = {{"line", row.key}, {"reset", "qty"}};
        return true;
    }
    double value = 0.0;
    const QString unit = entryUnit(row);
    if (!readQuantity(text, value, refusal, unit)) return false;
    // The estimate keeps a catalogue line's packs and pieces whole and shows the rest to its decimals:
    // a quantity it would keep as 0 while it was typed as more is refused, as a price under a kopeck
    // is, and so is a count that is not whole; the rest is sent as the row will show it. An own line
    // takes any quantity in its unit, 2,5 шт included, kept as typed, as its dialog keeps it: its row
    // shows every decimal it holds.
    const int decimals = row.custom ? model::kMostHeldDecimals : quantityDecimals(unit);
    if (!row.custom) {
        const std::string whole = model::wholeQtyRefusal(text.trimmed().toStdString(), value, unit.toStdString());
        if (!whole.empty()) {
            refusal = trq1("Количество: %1", QString::fromStdString(whole));
            return false;
        }
    }
    refusal = quantityRoundsToZero(text, value, unit, decimals);
    if (!refusal.isEmpty()) return false;
    const double scale = std::pow(10.0, decimals);
    args = {{"line", row.key}, {"qty", row.custom ? value : std::round(value * scale) / scale}, {"calc", row.calcQty}};
    return true;
}

bool reserveCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal)
{
    args = nullptr;
    if (text.trimmed().isEmpty()) {
        if (row.manualReserve) args = {{"line", row.key}, {"reset", "reserve"}};
        return true;
    }
    double value = 0.0;
    if (!parseAmount(text, value) || value > 100) {
        refusal = trq("Запас: процент от 0 до 100, например 7");
        return false;
    }
    args = {{"line", row.key}, {"reserve", value}};
    return true;
}

void EstimateView::editInline(const QString& label, const QString& placeholder, const QString& initial,
                              const QPoint& point, const InlineCommit& commit, bool selectAll,
                              const std::function<QString(const QString&)>& noteOf, const QString& title)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QWidget(menu);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    // The popup stands inside the window, as wide as the add dialog's card at most: a long line name
    // is cut with "…", the unit after it kept; the whole label is the caption's tooltip.
    const QRect frame(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    const int captionWidth = std::min(18 * Theme::instance().metrics().rowHeight, frame.width() - 24);
    auto* caption = new QLabel(box);
    caption->setTextFormat(Qt::PlainText);
    caption->setText(elidedTitleLabel(label, title, caption->fontMetrics(), captionWidth));
    if (caption->text() != label) caption->setToolTip(label);
    layout->addWidget(caption);
    auto* edit = new QLineEdit(initial, box);
    edit->setPlaceholderText(placeholder);
    if (selectAll)
        edit->selectAll();
    else
        edit->deselect();
    layout->addWidget(edit);
    // Why a text was not taken shows at the field itself, wrapped to the popup's width: the status
    // line behind a popup is out of the way and too short for it.
    auto* reason = new QLabel(box);
    reason->setTextFormat(Qt::PlainText);
    reason->setWordWrap(true);
    reason->setObjectName(QStringLiteral("popupReason"));
    setRole(reason, QStringLiteral("error"));
    reason->setFixedWidth(std::max(box->sizeHint().width() - 24, 20 * reason->fontMetrics().averageCharWidth()));
    reason->hide();
    layout->addWidget(reason);
    // What the text typed will do, said under the field as it is typed.
    auto* note = new QLabel(box);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("popupNote"));
    setRole(note, QStringLiteral("hint"));
    note->setFixedWidth(reason->width());
    note->hide();
    layout->addWidget(note);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(box);
    menu->addAction(action);
    menu->installEventFilter(new EstimateEditorKeys(edit, menu));
    if (noteOf) {
        const auto sync = [menu, action, note, noteOf, frame](const QString& text) {
            const QString said = noteOf(text);
            if (said != note->text()) showPopupText(*menu, *action, *note, said, frame);
        };
        sync(initial);
        connect(edit, &QLineEdit::textChanged, note, sync);
    }
    const auto apply = [edit, menu, action, reason, commit, frame] {
        QString refusal;
        if (commit(edit->text(), refusal))
            menu->close();
        else
            showPopupText(*menu, *action, *reason, refusal, frame);
    };
    connect(edit, &QLineEdit::returnPressed, menu, apply);
    // The cell's text typed is taken, as Enter takes it, when a save or the window closing comes first.
    joinTypedText(edit, [edit, apply] {
        if (edit->isModified()) apply();
    });
    connect(edit, &QLineEdit::textEdited, menu, [menu, action, reason, frame] {
        if (reason->isVisible()) showPopupText(*menu, *action, *reason, QString(), frame);
    });
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    menu->exec(popupPlaceInside(table->viewport()->mapToGlobal(point), menu->sizeHint(), frame));
}

bool EstimateView::runEditLine(const nlohmann::json& args, QString* refusal)
{
    if (!refusal) return workspace.run(cmd::api::Call{"estimate.editLine", args}, QString(), true).ok;
    const TypedValueScope sent(QString(), true);
    const bool ok = workspace.run(cmd::api::Call{"estimate.editLine", args}, QString(), true).ok;
    *refusal = sent.refusal();
    return ok;
}

// The commit of an editor: a refusal, the reading's or the estimate's, keeps the popup open with it;
// arguments are sent.
EstimateView::InlineCommit EstimateView::committer(
    bool (*read)(const desktop::EstimateRow&, const QString&, nlohmann::json&, QString&), const desktop::EstimateRow& row)
{
    return [this, read, row](const QString& text, QString& refusal) {
        nlohmann::json args;
        if (!read(row, text, args, refusal)) return false;
        if (args.is_null()) return true;
        if (!runEditLine(args, &refusal)) return false;
        // An own line of quantity 0 is kept, but its row goes: said, as the own-line dialog says it.
        if (row.custom && args.contains("qty") && args["qty"].get<double>() <= 0)
            Q_EMIT workspace.message(zeroOwnLineText(QString::fromStdString(row.title)), 0);
        // A price is remembered for the article only when the estimate took it.
        if (args.contains("price")) rememberPrice(row, args["price"].get<std::int64_t>());
        return true;
    };
}

void EstimateView::editPrice(const desktop::EstimateRow& row, const QPoint& point)
{
    // The amount without any currency sign, which the reader takes back unchanged.
    const QString initial = QString::fromStdString(formatAmount(row.price, "")).trimmed();
    const QString title = QString::fromStdString(row.title);
    editInline(trq2("Цена «%1» за %2, ₽", title, QString::fromStdString(row.priceUnit)),
               trq("пусто — по каталогу и расценкам"), initial, point, committer(&priceCommit, row), true, {}, title);
}

void EstimateView::editQty(const desktop::EstimateRow& row, const QPoint& point)
{
    const QString unit = entryUnit(row);
    const QString suffix = row.manualQty ? trq2(" (расчёт — %1 %2)", editNumberText(row.calcQty), unit) : QString();
    const QString title = QString::fromStdString(row.title);
    editInline(trq3("Количество «%1», %2%3", title, unit, suffix), trq("пусто — по расчёту"),
               editNumberText(row.qty), point, committer(&qtyCommit, row), true,
               row.custom ? std::function<QString(const QString&)>(&zeroOwnQuantityNote) : nullptr, title);
}

void EstimateView::editReserve(const desktop::EstimateRow& row, const QPoint& point)
{
    const QString title = QString::fromStdString(row.title);
    editInline(trq1("Запас «%1», %", title), trq("пусто — без запаса"), editNumberText(row.reservePct), point,
               committer(&reserveCommit, row), true, {}, title);
}

void EstimateView::rememberPrice(const desktop::EstimateRow& row, std::int64_t price)
{
    if (row.group != "group:tiles" && row.group != "group:objects") return;
    desktop::Session& session = workspace.session;
    desktop::UserPrice own = session.ownPrice(row.key).value_or(desktop::UserPrice{});
    (isTextOfKey("м²", row.priceUnit) || row.priceUnit == "м²" ? own.perM2 : own.perPiece) = price;
    std::string error;
    if (!session.setOwnPrice(row.key, own, error)) {
        workspace.tellWriteFailed(QString::fromStdString(error));
        return;
    }
    workspace.announceRecordedCatalogChange();
    Q_EMIT workspace.documentChanged();
    Q_EMIT workspace.message(trq("Цена запомнена: подставится и в следующих проектах"), 0);
}

void EstimateView::resetRow(const desktop::EstimateRow& row) { runEditLine({{"line", row.key}, {"reset", "all"}}); }

void EstimateView::toggleExcluded(const desktop::EstimateRow& row)
{
    runEditLine({{"line", row.key}, {"excluded", !row.excluded}});
}

void EstimateView::removeOwnLine(const desktop::EstimateRow& row)
{
    if (row.key.rfind("custom:", 0) != 0) return;
    workspace.run(cmd::api::Call{"estimate.removeLine", {{"id", row.key.substr(7)}}}, QString(), true);
}

}  // namespace qor::ui
