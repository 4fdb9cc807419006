#pragma once
// What the estimate's cell editors make of a typed text: the arguments of "estimate.editLine" to
// send, nothing, or a refusal that keeps the popup open; and the numbers as the editors read and
// write them.

#include <QString>

class QFontMetrics;
class QPoint;
class QRect;
class QSize;

#include <nlohmann/json_fwd.hpp>

namespace qor::desktop {
struct EstimateRow;
}

namespace qor::ui {

/// The largest price the tools take, in kopecks.
inline constexpr double kMaxPriceKopecks = 1e13;

/// A number typed by the user: blanks, no-break spaces and "₽" dropped, commas read as points;
/// only a finite value of 0 or more is accepted.
bool parseAmount(const QString& text, double& value);
/// A typed quantity (0 up to the hand quantity's limit, which the refusal names in `unit` when one is
/// given) or price in roubles (0 up to kMaxPriceKopecks / 100). False with the refusal naming the
/// field ("Количество: …", "Цена: …") and the rule it breaks.
bool readQuantity(const QString& text, double& value, QString& refusal, const QString& unit = QString());
bool readPrice(const QString& text, double& roubles, QString& refusal);
/// Why a typed quantity is refused where the estimate keeps it to `decimals` (0: a whole count): it
/// is more than 0 and would be kept, and shown, as 0; empty when it would not.
QString quantityRoundsToZero(const QString& text, double quantity, const QString& unit, int decimals);
/// The decimals to which the estimate keeps a hand quantity in the unit: packs and pieces whole,
/// kilograms to the tenth, the rest to the hundredth, as the rows show them.
int quantityDecimals(const QString& unit);
/// A number as the editors show it: no decimals when whole (within 1e-9), else two or as many as it
/// holds (up to six), with the interface's decimal separator.
QString editNumberText(double value);
/// What the field of an own line's typed quantity says under it while its text reads as 0: such a
/// line is kept, but the estimate has no row for it, so it would seem lost; empty otherwise.
QString zeroOwnQuantityNote(const QString& text);
/// What the status line says once an own line named `name` is saved with a quantity of 0.
QString zeroOwnLineText(const QString& name);
/// The label with `title`, which it holds, cut at its end with "…" so that the label fits in `width`
/// pixels of the font; the label as it is when it fits or does not hold the title.
QString elidedTitleLabel(const QString& label, const QString& title, const QFontMetrics& metrics, int width);
/// Where a popup of the size opens, as near `wanted` as the frame (global coordinates) holds it whole.
QPoint popupPlaceInside(const QPoint& wanted, const QSize& size, const QRect& frame);

/// The commit of the price, quantity and reserve editors for the row. False with the refusal
/// message when the text cannot be taken; otherwise true with the call's arguments, which stay
/// null when there is nothing to send.
bool priceCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal);
bool qtyCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal);
bool reserveCommit(const desktop::EstimateRow& row, const QString& text, nlohmann::json& args, QString& refusal);

}  // namespace qor::ui
