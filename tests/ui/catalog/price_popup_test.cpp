/*
 * Opens a price popup on one catalogue id, types an amount as a user would, and checks what the
 * session, the reloaded catalogue, the workspace's messages and prices.json then hold. The set-up
 * puts its prices into the salon library, and the checks read the catalogue after the session has
 * reloaded it. A popup that accepts an entry closes by deferred deletion, so a test calls settle()
 * before it asks whether the QPointer is null. A popup that refuses one stays open, and the test
 * deletes it.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include "panel_fixture.h"
#include "ui/catalog/price_popup.h"
#include "ui/kit/form_widgets.h"

namespace qor::ui::testing {
namespace {

// Prices go to a file and reload the libraries, so the tiles come from the salon library here.
class PricePopupTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        for (const auto& [id, sku] : session.catalog.skus) session.salonLibrary.catalog.skus[id] = sku;
        // Two price kinds the shared catalogue is given for these tests: a5 is priced by the
        // piece, 4000 kopecks shown as "40", and b1 has no price at all, which must open as an
        // empty field on m².
        session.salonLibrary.catalog.skus["a5"].price = {0, 4000, 0};
        session.salonLibrary.catalog.skus["b1"].price = {};
        session.salonLibrary.catalog.assets["wc"] = session.catalog.assets["wc"];
        // Comes last, since the session's catalogue is built from the library as it stands at this
        // call.
        session.loadLibraries(false);
    }
    QPointer<PricePopup> open(const char* id)
    {
        // The QPointer turns null by itself when the popup is destroyed, which is how the tests
        // tell a closed popup from an open one.
        QPointer<PricePopup> popup = new PricePopup(&ws, QString::fromUtf8(id), nullptr);
        popup->popupAt(QPoint(20, 30));
        return popup;
    }
    static QLineEdit* field(PricePopup* popup) { return popup->findChild<QLineEdit*>(); }
    // Matches the whole caption. Null is a valid result: a test uses it to show that the reset is
    // not offered.
    static QPushButton* button(PricePopup* popup, const char* text)
    {
        for (QPushButton* b : popup->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    // Delivers pending deleteLater() calls, which would otherwise wait for an event loop that a
    // test body does not run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    /// What python3's json reads in "prices.json": its format, then each key with its two amounts.
    std::string pricesAsPythonReads() const
    {
        const char* script = R"(
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
print(d["format"], json.dumps(d["prices"], sort_keys=True))
)";
        QProcess python;
        python.start(QStringLiteral(QOR_PYTHON3), {"-c", script, QString::fromStdString(folder.file("user/prices.json"))});
        // Python's error text takes the place of the result, so a failed run shows its reason in
        // the caller's comparison.
        if (!python.waitForFinished(20000) || python.exitCode() != 0) return python.readAllStandardError().toStdString();
        return python.readAllStandardOutput().trimmed().toStdString();
    }
};

TEST_F(PricePopupTest, TypedTextsAndWhatIsStored)
{
    // A comma or a point is the decimal mark, so "2,800" is 2.80 roubles, 280 kopecks, and not
    // 2800. A text with both marks, such as "1.234,56", is refused, as are zero and negative
    // amounts.
    const struct {
        const char* typed;
        std::int64_t stored;  // kopecks; 0: refused with the error mark
    } cases[] = {{"2 800", 280000},  {"2800", 280000}, {"2 800 ₽", 280000}, {"2800,00", 280000},
                 {"2800,50", 280050}, {"2800.5", 280050}, {"2,800", 280},    {"1.234,56", 0},
                 {"", 0},             {"abc", 0},         {"0", 0},          {"-5", 0},
                 {"12-5", 0}};
    for (const auto& c : cases) {
        QPointer<PricePopup> popup = open("a1");
        field(popup)->setText(QString::fromUtf8(c.typed));
        Q_EMIT field(popup)->returnPressed();
        settle();
        if (c.stored == 0) {
            ASSERT_FALSE(popup.isNull()) << c.typed;
            EXPECT_TRUE(field(popup)->property("error").toBool()) << c.typed;
            EXPECT_EQ(field(popup)->toolTip().toStdString(), "Нужна цена числом, например 2 800 или 2800,50");
            // The refused popup is still open; it goes by hand before the next case opens its own.
            delete popup.data();
            continue;
        }
        EXPECT_TRUE(popup.isNull()) << c.typed;
        ASSERT_TRUE(session.ownPrice("a1").has_value()) << c.typed;
        EXPECT_EQ(session.ownPrice("a1")->perM2, c.stored) << c.typed;
        EXPECT_EQ(session.ownPrice("a1")->perPiece, 0) << c.typed;
    }
}

TEST_F(PricePopupTest, UnitSwitchFollowsThePriceKind)
{
    const struct {
        const char* id;
        const char* unit;  // "" for an object
        const char* text;
    } cases[] = {{"a1", "m2", "1500"}, {"a5", "piece", "40"}, {"b1", "m2", ""}, {"wc", "", "30"}};
    for (const auto& c : cases) {
        QPointer<PricePopup> popup = open(c.id);
        auto* unit = popup->findChild<Segmented*>();
        // An object's popup has no unit switch; the missing widget reads as an empty string, so
        // one comparison serves tiles and objects.
        EXPECT_EQ(unit ? unit->current().toStdString() : std::string(), c.unit) << c.id;
        EXPECT_EQ(field(popup)->text().toStdString(), c.text) << c.id;
        EXPECT_EQ(button(popup, "Сбросить"), nullptr);
        // Focus is required just when the window is active, because a test platform may not
        // activate windows.
        EXPECT_TRUE(field(popup)->hasFocus() || !popup->isActiveWindow());
        delete popup.data();
    }
    // An object's amount is always per piece; a tile on "за шт" too.
    QPointer<PricePopup> popup = open("wc");
    field(popup)->setText("45,5");
    button(popup, "Сохранить")->click();
    settle();
    // "45,5" has one decimal digit, which counts as tens of kopecks: 45.50 roubles, 4550, in the
    // per-piece amount.
    EXPECT_EQ(session.ownPrice("wc"), (desktop::UserPrice{0, 4550}));
    popup = open("a5");
    field(popup)->setText("2800,05");
    button(popup, "Сохранить")->click();
    EXPECT_EQ(session.ownPrice("a5"), (desktop::UserPrice{0, 280005}));
    EXPECT_EQ(model::findSku(session.catalog, "a5")->price.perPiece, 280005);
}

TEST_F(PricePopupTest, SaveAnnouncesAndResetRemovesTheKey)
{
    std::vector<std::pair<std::string, int>> messages;
    std::vector<std::string> order;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
    QObject::connect(&ws, &Workspace::documentChanged, [&] { order.push_back("document"); });
    QObject::connect(&ws, &Workspace::catalogChanged, [&] { order.push_back("catalog"); });
    QPointer<PricePopup> popup = open("a1");
    field(popup)->setText("2800,50");
    button(popup, "Сохранить")->click();
    settle();
    // The exact list also proves that each signal came once, the document's before the
    // catalogue's.
    EXPECT_EQ(order, (std::vector<std::string>{"document", "catalog"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Цена сохранена — она останется и в следующих проектах", 0}));
    EXPECT_EQ(model::findSku(session.catalog, "a1")->price.perM2, 280050);
    // The per-piece amount is zero and is left out of the file.
    EXPECT_EQ(pricesAsPythonReads(), "qor-user-prices {\"id|a1\": {\"perM2\": 280050}}");
    // The second opening offers the edit text of the amount in force and the reset.
    popup = open("a1");
    EXPECT_EQ(field(popup)->text().toStdString(), "2800,50");
    EXPECT_EQ(popup->findChildren<QLabel*>()[1]->text().toStdString(), "Своя цена — сохраняется для будущих проектов");
    // An assertion that stops the test, as the next lines dereference the button.
    ASSERT_NE(button(popup, "Сбросить"), nullptr);
    EXPECT_EQ(button(popup, "Сбросить")->toolTip().toStdString(), "Вернуть цену из каталога фабрики");
    button(popup, "Сбросить")->click();
    settle();
    EXPECT_TRUE(popup.isNull());
    EXPECT_FALSE(session.ownPrice("a1").has_value());
    // 150000 is the library's own price, in force again once the user's is gone.
    EXPECT_EQ(model::findSku(session.catalog, "a1")->price.perM2, 150000);
    EXPECT_EQ(messages.back(), (std::pair<std::string, int>{"Цена возвращена к каталогу", 0}));
    EXPECT_EQ(pricesAsPythonReads(), "qor-user-prices {}");
}

TEST_F(PricePopupTest, AnItemGoneFromTheCatalogueIsAnError)
{
    std::vector<std::pair<std::string, int>> messages;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int level) { messages.emplace_back(text.toStdString(), level); });
    // An unknown id still opens a popup, headed by the id for want of a name; the refusal comes on
    // saving, at level 2 where a success has level 0.
    QPointer<PricePopup> popup = open("gone");
    EXPECT_EQ(popup->findChildren<QLabel*>()[0]->text().toStdString(), "gone");
    field(popup)->setText("100");
    button(popup, "Сохранить")->click();
    settle();
    ASSERT_FALSE(popup.isNull());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Нет такой позиции в каталоге", 2}));
    delete popup.data();
}

}  // namespace
}  // namespace qor::ui::testing
