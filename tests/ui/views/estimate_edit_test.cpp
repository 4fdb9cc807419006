// Editing the estimate in place: what the price, quantity and reserve editors make of a text (the
// calls are kept for the tool-schema check), the numbers as the editors read and write them, and
// the editors over a real session: own prices only for tiles and objects and only after the
// estimate took the price, refusals that keep the popup open, and the row actions.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "test_data.h"
#include "ui/kit/theme.h"
#include "ui/qt_print.h"
#include "ui/views/estimate_edit.h"
#include "ui/kit/typed_text.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {
namespace {

using nlohmann::json;
using Commit = bool (*)(const desktop::EstimateRow&, const QString&, json&, QString&);

TEST(EstimateEditNumbers, ReadOnlyFiniteAmountsAndWriteThemBack)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c : std::vector<Case>{{"1 850,50", true, 1850.5}, {"1 850.5 ₽", true, 1850.5}, {"1850,5", true, 1850.5},
                                           {"2,5", true, 2.5}, {"0", true, 0}, {"-3", false, 0}, {"1,850.50", false, 0},
                                           {"7 %", false, 0}, {"", false, 0}, {"₽", false, 0}, {"inf", false, 0},
                                           {"nan", false, 0}, {"1e400", false, 0}, {"1e9", false, 0},
                                           {"12 000", true, 12000}, {"1 0000", false, 0}}) {
        double value = -1;
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(editNumberText(2.5), QString("2,50"));
    EXPECT_EQ(editNumberText(12 + 1e-10), QString("12"));
    EXPECT_EQ(editNumberText(0), QString("0"));
}

TEST(EstimateEditCommits, SendResetOrRefuse)
{
    desktop::EstimateRow row;
    row.key = "wall-300x600";
    row.calcQty = 306;
    desktop::EstimateRow manual = row;
    manual.manualPrice = manual.manualQty = manual.manualReserve = true;
    struct Case {
        const char* what;
        Commit commit;
        const desktop::EstimateRow* row;
        const char* text;
        bool ok;
        json args;
    };
    const json none;
    const std::vector<Case> cases = {
        {"price", &priceCommit, &row, "1 850,50", true, {{"line", row.key}, {"price", 185050}}},
        {"half kopeck", &priceCommit, &row, "0,005", true, {{"line", row.key}, {"price", 1}}},
        {"price rounding to 0", &priceCommit, &row, "0.0001", false, none},
        {"price with the minus sign", &priceCommit, &row, "\u2212100", false, none},
        {"empty price, not by hand", &priceCommit, &row, " ", true, none},
        {"empty price by hand", &priceCommit, &manual, "", true, {{"line", row.key}, {"reset", "price"}}},
        {"sign alone", &priceCommit, &row, "₽", false, none},
        {"price at the limit", &priceCommit, &row, "100000000000", true, {{"line", row.key}, {"price", 10000000000000}}},
        {"price beyond the limit", &priceCommit, &row, "100000000000,01", false, none},
        {"price beyond 64 bits", &priceCommit, &row, "1e30", false, none},
        {"zero quantity", &qtyCommit, &row, "0", true, {{"line", row.key}, {"qty", 0.0}, {"calc", 306.0}}},
        {"empty quantity by hand", &qtyCommit, &manual, "", true, {{"line", row.key}, {"reset", "qty"}}},
        {"bad quantity", &qtyCommit, &row, "12 шт", false, none},
        {"reserve 100", &reserveCommit, &row, "100", true, {{"line", row.key}, {"reserve", 100.0}}},
        {"reserve above", &reserveCommit, &row, "100,01", false, none},
        {"reserve below", &reserveCommit, &row, "-1", false, none},
        {"empty reserve by hand", &reserveCommit, &manual, "", true, {{"line", row.key}, {"reset", "reserve"}}},
    };
    for (const Case& c : cases) {
        json args = "unset";
        QString refusal;
        EXPECT_EQ(c.commit(*c.row, QString::fromUtf8(c.text), args, refusal), c.ok) << c.what;
        EXPECT_EQ(refusal.isEmpty(), c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(args, c.args) << c.what;
        if (!args.is_null()) cmd::testing::recordCall({"estimate.editLine", args});
    }
    QString refusal;
    json args;
    priceCommit(row, "100000000000,01", args, refusal);
    EXPECT_EQ(refusal, QString("Цена: не больше 100 000 000 000 ₽"));
    priceCommit(row, " 0.0001 ", args, refusal);
    EXPECT_EQ(refusal.toStdString(),
              "Цена: 0.0001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01");
    for (const char* typed : {"-100", "\u2212100"}) {
        priceCommit(row, QString::fromUtf8(typed), args, refusal);
        EXPECT_EQ(refusal.toStdString(), std::string("Цена: не меньше 0, а введено «") + typed + "»");
        qtyCommit(row, QString::fromUtf8(typed), args, refusal);
        EXPECT_EQ(refusal.toStdString(), std::string("Количество: не меньше 0, а введено «") + typed + "»");
    }
    reserveCommit(row, "101", args, refusal);
    EXPECT_EQ(refusal, QString("Запас: процент от 0 до 100, например 7"));
}

// A hand quantity the estimate would keep, and show, as 0 is refused with the rounding named: packs
// and pieces of a calculated line are whole, kilograms to 0,1, the rest to 0,01, an own line to its
// sixth decimal; a calculated count that is not whole is refused with the whole counts about it; the
// rest is sent as the row will show it, an own line's quantity as typed.
TEST(EstimateEditCommits, AQuantityThatWouldShowAsZeroIsRefusedNamingTheRounding)
{
    struct Case {
        const char* unit;
        const char* text;
        const char* refusal;  ///< empty when the quantity is sent
        double kept = 0;      ///< the quantity sent
        bool own = false;     ///< an own line of the estimate
    };
    const Case cases[] = {
        {"уп.", "0,4", "Количество: 0,4 уп. — штуки и упаковки в смете целые: введите 0 или 1"},
        {"уп.", "0,5", "Количество: 0,5 уп. — штуки и упаковки в смете целые: введите 0 или 1"},
        {"уп.", "3", "", 3},
        {"шт", "0.0001", "Количество: 0.0001 шт — штуки и упаковки в смете целые: введите 0 или 1"},
        {"шт", "2,4", "Количество: 2,4 шт — штуки и упаковки в смете целые: введите 2 или 3"},
        {"шт", "1 200", "", 1200},
        {"кг", "0,04", "Количество: 0,04 кг округляется в смете до 0 (с точностью до 0,1) — введите 0 или не меньше 0,1"},
        {"кг", "0,05", "", 0.1},
        {"кг", "2,34", "", 2.3},
        {"м²", "0.0001", "Количество: 0.0001 м² округляется в смете до 0 (с точностью до 0,01) — введите 0 или не меньше 0,01"},
        {"м²", "0,005", "", 0.01},
        {"м²", "0", "", 0},
        {"шт", "2,5", "", 2.5, true},
        {"уп.", "0,456", "", 0.456, true},
        {"шт", "2,455", "", 2.455, true},
        {"шт", "0,004", "", 0.004, true},
        {"шт", "0,0000004",
         "Количество: 0,0000004 шт округляется в смете до 0 (с точностью до 0,000001) — введите 0 или не меньше 0,000001", 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.text);
        desktop::EstimateRow row;
        row.key = c.own ? "custom:c1" : "wall-300x600";
        row.unit = c.unit;
        row.custom = c.own;
        row.calcQty = 4;
        json args;
        QString refusal;
        const bool sent = qtyCommit(row, QString::fromUtf8(c.text), args, refusal);
        EXPECT_EQ(refusal.toStdString(), c.refusal);
        EXPECT_EQ(sent, !*c.refusal);
        if (sent) {
            EXPECT_EQ(args, (json{{"line", row.key}, {"qty", c.kept}, {"calc", 4.0}}));
        } else {
            EXPECT_TRUE(args.is_null());
        }
    }
}

// The quantity editor takes what the tool takes, up to 1e9, and a larger text is refused with that
// limit, before any call.
TEST(EstimateEditCommits, QuantityBeyondTheToolsLimitIsRefusedNamingIt)
{
    desktop::EstimateRow row;
    row.key = "wall-300x600";
    row.calcQty = 4;
    struct Case {
        const char* text;
        bool ok;
        const char* refusal;
    };
    // "1e9" is no number here, as in every number field: no exponent is read.
    for (const Case& c : {Case{"1000000000", true, ""}, Case{"1 000 000 000", true, ""},
                          Case{"1e9", false, "Количество: число, например 12 или 2,5"},
                          Case{"1000000000,5", false, "Количество: не больше 1 000 000 000"},
                          Case{"99999999999999999999", false, "Количество: не больше 1 000 000 000"}}) {
        json args;
        QString refusal;
        EXPECT_EQ(qtyCommit(row, QString::fromUtf8(c.text), args, refusal), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(args, (json{{"line", row.key}, {"qty", 1e9}, {"calc", 4.0}})) << c.text;
            continue;
        }
        EXPECT_TRUE(args.is_null()) << c.text;
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.text;
    }
}

class EstimateEditView : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;

    void make(const char* currency = "RUB")
    {
        openRooms(1);
        session.project.currency = currency;
        ++session.documentVersion;
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        view->show();
    }
    desktop::EstimateRow row(const std::string& key) const
    {
        for (const desktop::EstimateRow& r : view->rows)
            if (r.key == key) return r;
        ADD_FAILURE() << "no row " << key;
        return {};
    }
    /// Answers the open popup: notes its label and initial text, types the texts with Return after
    /// each while it stays open, noting the refusal it then shows at the field and whether that
    /// stands whole inside the popup, then closes it.
    struct Popup {
        QString label, initial;
        QStringList reasons;
        bool whole = true;
        bool leftOpen = false;
    };
    void answer(std::vector<QString> texts)
    {
        auto popup = std::make_shared<Popup>();
        QTimer::singleShot(0, [popup, texts] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            popup->label = menu->findChild<QLabel*>()->text();
            auto* edit = menu->findChild<QLineEdit*>();
            popup->initial = edit->text();
            for (const QString& text : texts) {
                edit->setText(text);
                Q_EMIT edit->returnPressed();
                if (!menu->isVisible()) return;
                auto* reason = menu->findChild<QLabel*>("popupReason");
                if (!reason || !reason->isVisible()) continue;
                popup->reasons << reason->text();
                const QRect at(reason->mapTo(menu, QPoint()), reason->size());
                popup->whole = popup->whole && reason->wordWrap() && menu->rect().contains(at) &&
                               reason->height() >= reason->heightForWidth(reason->width());
            }
            popup->leftOpen = true;
            menu->close();
        });
        pending = popup;
    }
    std::shared_ptr<Popup> pending;
};

TEST_F(EstimateEditView, PriceOfATileIsSentAndRememberedPerSquareMetre)
{
    make();
    // Storing an own price reloads the libraries, which drops the test's catalogue: put it back.
    const model::Catalog catalog = session.catalog;
    const auto restore = [&] {
        session.catalog = catalog;
        ++session.catalogVersion;
        ++session.documentVersion;
        Q_EMIT ws.documentChanged();
    };
    std::string error;
    ASSERT_TRUE(session.setOwnPrice(fixtures::bathroom::kWallTile, {0, 777}, error)) << error;
    restore();
    const desktop::EstimateRow tile = row(fixtures::bathroom::kWallTile);
    answer({"1 234,5"});
    view->editPrice(tile, QPoint(5, 5));
    EXPECT_EQ(pending->label, QString("Цена «wall-300x600» за м², ₽"));
    EXPECT_EQ(pending->initial, QString("1 850,50"));
    cmd::testing::recordCall({"estimate.editLine", {{"line", tile.key}, {"price", 123450}}});
    ASSERT_TRUE(session.project.deal.edits.count(tile.key));
    EXPECT_EQ(session.project.deal.edits.at(tile.key).price, 123450);
    restore();
    EXPECT_EQ(session.ownPrice(tile.key), (desktop::UserPrice{123450, 777})) << "the per-piece price keeps its value";
    EXPECT_TRUE(posted("Цена запомнена: подставится и в следующих проектах", 0));
    // A work's price is sent but never remembered; a refused text keeps the popup open.
    const desktop::EstimateRow work = row("work:lay_wall");
    messages.clear();
    answer({"abc", "2000"});
    view->editPrice(work, QPoint(5, 5));
    EXPECT_EQ(pending->reasons, QStringList{"Цена: число в рублях, например 1850 или 1 850,50"});
    EXPECT_TRUE(pending->whole);
    EXPECT_FALSE(posted("Цена: число в рублях, например 1850 или 1 850,50", 2)) << "at the popup, not behind it";
    EXPECT_FALSE(pending->leftOpen);
    EXPECT_FALSE(session.ownPrice("work:lay_wall").has_value());
    EXPECT_FALSE(posted("Цена запомнена: подставится и в следующих проектах", 0));
}

TEST_F(EstimateEditView, APriceTheEstimateRefusedIsNotRemembered)
{
    make();
    desktop::EstimateRow gone = row(fixtures::bathroom::kWallTile);
    session.project.rooms.clear();
    session.project.deal.edits.clear();
    ++session.documentVersion;
    answer({"1500"});
    view->editPrice(gone, QPoint(5, 5));
    EXPECT_FALSE(session.ownPrice(gone.key).has_value()) << "the tool answered that the line is gone";
    // The tool's refusal stands at the popup, which stays open with it.
    EXPECT_TRUE(pending->leftOpen);
    ASSERT_EQ(pending->reasons.size(), 1);
    EXPECT_FALSE(pending->reasons.front().isEmpty());
}

TEST_F(EstimateEditView, PriceInAnotherCurrencyStartsFromItsBareAmount)
{
    make("EUR");
    const desktop::EstimateRow tile = row(fixtures::bathroom::kWallTile);
    answer({});
    view->editPrice(tile, QPoint(5, 5));
    EXPECT_EQ(pending->initial, QString("1 850,50"));
    double value = 0;
    EXPECT_TRUE(parseAmount(pending->initial, value));
}

TEST_F(EstimateEditView, QuantityAndReserveEditorsAndRowActions)
{
    make();
    desktop::EstimateRow tile = row(fixtures::bathroom::kWallTile);
    answer({"400"});
    view->editQty(tile, QPoint(5, 5));
    EXPECT_TRUE(pending->label.startsWith("Количество «wall-300x600», ")) << pending->label.toStdString();
    EXPECT_FALSE(pending->label.contains("расчёт"));
    tile = row(fixtures::bathroom::kWallTile);
    ASSERT_TRUE(tile.manualQty);
    answer({});
    view->editQty(tile, QPoint(5, 5));
    EXPECT_TRUE(pending->label.contains(" (расчёт — ")) << pending->label.toStdString();
    answer({"101", "7"});
    view->editReserve(tile, QPoint(5, 5));
    EXPECT_EQ(pending->reasons, QStringList{"Запас: процент от 0 до 100, например 7"});
    EXPECT_DOUBLE_EQ(session.project.deal.edits.at(tile.key).reserve.value_or(-1), 0.07);
    view->resetRow(row(fixtures::bathroom::kWallTile));
    cmd::testing::recordCall({"estimate.editLine", {{"line", tile.key}, {"reset", "all"}}});
    EXPECT_FALSE(session.project.deal.edits.count(tile.key));
    view->toggleExcluded(row(fixtures::bathroom::kWallTile));
    cmd::testing::recordCall({"estimate.editLine", {{"line", tile.key}, {"excluded", true}}});
    EXPECT_TRUE(row(fixtures::bathroom::kWallTile).excluded);
    view->toggleExcluded(row(fixtures::bathroom::kWallTile));
    EXPECT_FALSE(row(fixtures::bathroom::kWallTile).excluded);
}

// An own line's quantity typed as 0 is taken as typed, and the popup says at its field, before it
// is taken, that the estimate then shows no row for the line; another quantity says nothing there.
TEST_F(EstimateEditView, AnOwnLinesQuantityOf0IsSaidAtItsFieldAndKept)
{
    make();
    ASSERT_TRUE(view->addLine({"", "Доставка", "шт", "", 2, 50000}, false, false));
    const std::string key = "custom:" + session.project.deal.custom.at(0).id;
    struct Seen {
        QString note;  ///< the note under the field, shown, as each text stood typed
        bool closed = false;
    };
    const auto typeInPopup = [](const std::vector<QString>& texts, std::vector<Seen>& seen) {
        QTimer::singleShot(0, [texts, &seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            auto* edit = menu->findChild<QLineEdit*>();
            auto* note = menu->findChild<QLabel*>("popupNote");
            for (const QString& text : texts) {
                edit->setText(text);
                Seen now;
                now.note = note && note->isVisible() ? note->text() : QString();
                if (text == texts.back()) {
                    Q_EMIT edit->returnPressed();
                    now.closed = !menu->isVisible();
                }
                seen.push_back(now);
            }
            if (menu->isVisible()) menu->close();
        });
    };
    std::vector<Seen> seen;
    typeInPopup({"1,5", "abc", "0"}, seen);
    view->editQty(row(key), QPoint(5, 5));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].note.isEmpty());
    EXPECT_TRUE(seen[1].note.isEmpty());
    EXPECT_EQ(seen[2].note.toStdString(), "Количество 0: строка сохранится, но в смете её не видно, пока количество 0");
    EXPECT_TRUE(seen[2].closed);
    ASSERT_EQ(session.project.deal.custom.size(), 1u) << "the line of quantity 0 is kept";
    EXPECT_EQ(session.project.deal.custom[0].qty, 0.0);
}

// Typed quantities of a tile row: one limit, named in the row's unit the same as the tool names
// it, and every accepted count shown exact and grouped like the sums beside it.
TEST_F(EstimateEditView, TypedTileQuantitiesShowGroupedCountsOrTheLimitInTheRowsUnit)
{
    make();
    struct Case {
        const char* typed;
        const char* refusal;  ///< empty when taken
        const char* shown;
        const char* detail;
    };
    // The tile is sold in packs of 6 pieces, 1,08 м² each.
    const std::vector<Case> cases = {
        {"1e20", "Количество: число, например 12 или 2,5", "", ""},
        {"99 999 999 999", "Количество: не больше 1 000 000 000 уп.", "", ""},
        {"1 000 000 000,5", "Количество: не больше 1 000 000 000 уп.", "", ""},
        {"500 000 000", "", "✎ 3 000 000 000", "500 000 000 упаковок · 540 000 000,00 м²"},
        {"195 225 786", "", "✎ 1 171 354 716", "195 225 786 упаковок · 210 843 848,88 м²"},
        {"12 000", "", "✎ 72 000", "12 000 упаковок · 12 960,00 м²"},
        {"1 000 000 000", "", "✎ 6 000 000 000", "1 000 000 000 упаковок · 1 080 000 000,00 м²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        answer({QString::fromUtf8(c.typed)});
        view->editQty(row(fixtures::bathroom::kWallTile), QPoint(5, 5));
        const desktop::EstimateRow tile = row(fixtures::bathroom::kWallTile);
        if (*c.refusal) {
            EXPECT_TRUE(pending->leftOpen);
            EXPECT_EQ(pending->reasons, QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(messages.empty());
            continue;
        }
        EXPECT_FALSE(pending->leftOpen);
        const QList<QStandardItem*> items = itemRowItems(session, tile, 0);
        EXPECT_EQ(items[2]->text().toStdString(), c.shown);
        EXPECT_EQ(items[2]->data(EstimateView::DetailRole).toString().toStdString(), c.detail);
        qDeleteAll(items);
    }
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        QCoreApplication::processEvents();
        view->grab().save(QString::fromStdString(shotFile(theme == 1 ? "estimate_huge_light.png" : "estimate_huge_dark.png")));
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
