// A refused value of a field left by Tab or a click goes back to the value in force, and the status
// line says, whole, what was refused, why and what stays: a wall's thickness in the property panel,
// the wall tool's thickness and the offer's validity, at the default window size and at the minimum.
// The offer's 0 days, which stands for the salon's term, is said as such. The estimate's popups say
// their refusals at their field.

#include <iostream>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_view.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class FieldRefusalTest : public WindowTest {
protected:
    /// A click at a point of the widget: the focus it gives, as the window system's press gives it,
    /// then the press and release of the left button.
    static void click(QWidget* widget, QPoint at)
    {
        widget->setFocus(Qt::MouseFocusReason);
        const QPointF global = widget->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    /// Types the text into the field's editor, replacing what it holds, as keys.
    static void type(ValueField* field, const QString& text)
    {
        field->editor()->setFocus(Qt::MouseFocusReason);
        field->editor()->selectAll();
        key(Qt::Key_Backspace);
        for (const QChar c : text) key(0, QString(c));
        processPending();
    }
    /// The window at the size with the focus in it.
    MainWindow& open(QSize size)
    {
        MainWindow& w = make();
        w.resize(size);
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        processPending();
        return w;
    }
    ValueField* panelField(const char* argName) const
    {
        for (ValueField* f : window->inspector->page->findChildren<ValueField*>())
            if (f->argName == argName && f->isVisible()) return f;
        return nullptr;
    }
    /// Whether the status line's message stands whole: in the pill uncut, or on a visible label of
    /// its own (the bubble) that no line of it is cut from.
    bool readable(const QString& text) const
    {
        if (window->statusPill->isVisible() && window->statusLabel->text() == text) return true;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label != window->statusLabel && label->isVisible() && label->text() == text &&
                label->height() >= label->heightForWidth(label->width()) &&
                window->rect().contains(QRect(label->mapTo(window.get(), QPoint()), label->size())))
                return true;
        return false;
    }
    /// A room whose floor lays the tile T at 1 850,50 ₽ per m², and the estimate tab open on it: the
    /// tile's row, and in `modelRow` its row of the table (−1 when the table has none).
    desktop::EstimateRow estimateOfATile(int& modelRow)
    {
        openRoom();
        addTiles({{"T", "#b0c4de"}});
        session.catalog.skus["T"].price.perM2 = 185050;
        ++session.catalogVersion;
        session.project.rooms.at(0).finishes["floor"].skuSlots = {"T"};
        ++session.documentVersion;
        Q_EMIT window->workspace->documentChanged();
        window->setTab(4);
        processPending();
        const EstimateView* view = window->estimateView;
        modelRow = -1;
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (view->model->index(r, 0).data(EstimateView::KeyRole).toString() == "T") modelRow = r;
        for (const desktop::EstimateRow& r : view->rows)
            if (r.key == "T") return r;
        modelRow = -1;
        return {};
    }
    struct Case {
        const char* typed;
        const char* told;
    };
    /// Types each case into the field `find` gives and leaves it by Tab, then by a click on the plan
    /// away from the room: the value in force comes back and the status line says the case's text.
    void leaveEach(const std::function<ValueField*()>& find, const char* inForce, std::initializer_list<Case> cases,
                   const std::function<QWidget*()>& away)
    {
        for (const Case& c : cases)
            for (const bool byTab : {true, false}) {
                SCOPED_TRACE(std::string(c.typed) + (byTab ? " by Tab" : " by a click"));
                ValueField* field = find();
                ASSERT_NE(field, nullptr);
                type(field, QString::fromUtf8(c.typed));
                if (byTab) {
                    key(Qt::Key_Tab);
                } else {
                    QWidget* target = away();
                    click(target, QPoint(8, target->height() - 8));
                }
                processPending();
                field = find();
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->text().toStdString(), inForce);
                EXPECT_FALSE(field->editor()->property("error").toBool());
                const QString told = QString::fromUtf8(c.told);
                EXPECT_EQ(window->statusLabel->fullText().toStdString(), c.told);
                EXPECT_TRUE(readable(told)) << "shown: " << window->statusLabel->text().toStdString();
                // The next action takes the message away, as any refusal's.
                key(Qt::Key_F20);
                processPending();
            }
    }
};

TEST_F(FieldRefusalTest, AWallsThicknessLeftRefusedIsToldInTheStatusLineOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = open(size);
        openRoom();
        const std::string room = session.project.rooms.at(0).id;
        const auto wallField = [this, &w, room] {
            if (!panelField("thickness")) {
                w.workspace->select({3, room, "", "", 0});
                processPending();
            }
            return panelField("thickness");
        };
        leaveEach(wallField, "100",
                  {{"-100", "Толщина: -100 мм — должно быть не меньше 20 мм; оставлено 100 мм"},
                   {"abc", "Толщина: «abc» — ожидалось число, а не «a»; оставлено 100 мм"}},
                  [&w] { return static_cast<QWidget*>(w.planView); });
        EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), 100);
        for (const int theme : {1, 2}) {
            w.applyTheme(theme);
            processPending();
            type(wallField(), QStringLiteral("-100"));
            key(Qt::Key_Tab);
            processPending();
            shot("field-refusal", size);
            key(Qt::Key_F20);
        }
        w.applyTheme(1);
        window.reset();
    }
}

// A refusal that quotes a number of twenty digits typed into the room's height, the right half of
// its row, breaks inside the number and stays in that half: the field keeps its share of the row and
// no line of the refusal runs out of it.
TEST_F(FieldRefusalTest, ARefusalOfALongNumberStaysInItsHalfOfTheRowOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = open(size);
        openRoom();
        w.workspace->select({1, session.project.rooms.at(0).id, {}, {}, -1});
        processPending();
        ValueField* height = panelField("height");
        ASSERT_NE(height, nullptr);
        type(height, QStringLiteral("99999999999999999999"));
        key(Qt::Key_Return);
        processPending();
        height = panelField("height");
        ASSERT_NE(height, nullptr);
        const QLabel* reason = height->messageLabel();
        ASSERT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->text().toStdString(), "значение 99999999999999999999 мм должно быть не больше 10000 мм");
        shot("long-number-refusal", size);
        const QWidget* row = height->parentWidget();
        const QRect field(height->mapTo(row, QPoint()), height->size());
        const QRect line(reason->mapTo(row, QPoint()), reason->size());
        EXPECT_LE(field.width(), (row->width() - 8) / 2 + 1) << "the field takes more than its half of the row";
        EXPECT_LE(field.right(), row->rect().right());
        EXPECT_TRUE(field.contains(line)) << "the refusal runs out of its field";
        EXPECT_LE(reason->minimumSizeHint().width(), reason->width());
        EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << "a line of the refusal is cut off";
        window.reset();
    }
}

TEST_F(FieldRefusalTest, TheWallToolsThicknessLeftRefusedIsToldInTheStatusLineOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = open(size);
        w.newProject(QStringLiteral("План"));
        w.workspace->reset();
        w.startTool(1);
        processPending();
        const double before = w.workspace->toolSettings.wallThickness;
        ASSERT_DOUBLE_EQ(before, 120);
        leaveEach([this] { return panelField("thickness"); }, "120",
                  {{"-100", "Толщина: -100 мм — должно быть не меньше 20 мм; оставлено 120 мм"},
                   {"abc", "Толщина: «abc» — ожидалось число, а не «a»; оставлено 120 мм"}},
                  [&w] { return static_cast<QWidget*>(w.planView); });
        EXPECT_DOUBLE_EQ(w.workspace->toolSettings.wallThickness, before);
        window.reset();
    }
}

TEST_F(FieldRefusalTest, TheOffersValidityLeftRefusedIsToldInTheStatusLineOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = open(size);
        openRoom();
        w.setTab(3);
        w.sheetsView->showOffer();
        processPending();
        OfferView* offer = w.sheetsView->offerView();
        leaveEach([offer] { return offer->validity; }, "14",
                  {{"-100", "Действует: -100 дн. — должно быть не меньше 0; оставлено 14 дн."},
                   {"abc", "Действует: «abc» — ожидалось число, а не «a»; оставлено 14 дн."}},
                  [offer] { return static_cast<QWidget*>(offer->number->editor()); });
        // 0 days is taken as the salon's term, which the field then shows: that is said too.
        type(offer->validity, QStringLiteral("0"));
        key(Qt::Key_Tab);
        processPending();
        EXPECT_EQ(offer->validity->text(), "14");
        EXPECT_EQ(session.project.deal.validDays, 0);
        EXPECT_EQ(w.statusLabel->fullText(), "Действует: 0 — берётся срок салона, 14 дн.");
        EXPECT_TRUE(readable(w.statusLabel->fullText()));
        window.reset();
    }
}

// The estimate row's price and discount popups show why a text was not taken at their field, whole
// and wrapped, inside the screen, and not in the status line behind them; an amount that rounds to no
// kopeck is refused, a discount's as a price's.
TEST_F(FieldRefusalTest, TheEstimatePopupsShowTheirRefusalWholeAtTheFieldOnAWideScreen)
{
    struct Case {
        bool discount;
        const char* typed;
        const char* reason;
        const char* shot;  ///< the name of its picture
    };
    const Case cases[] = {
        {false, "0,001", "Цена: 0,001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01",
         "price-popup"},
        {false, "abc", "Цена: число в рублях, например 1850 или 1 850,50", "price-popup-text"},
        {true, "0,0001", "Скидка: 0,0001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01",
         "discount-popup"},
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const int theme : {1, 2}) {
            if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
            SCOPED_TRACE(std::to_string(size.width()) + (theme == 2 ? " dark" : " light"));
            Theme::instance().apply(theme);
            MainWindow& w = open(size);
            int modelRow = -1;
            const desktop::EstimateRow row = estimateOfATile(modelRow);
            ASSERT_GE(modelRow, 0);
            EstimateView* view = w.estimateView;
            const std::int64_t price = row.price;
            // Low on the table, where a popup that grows has the least room under it.
            const QPoint at(view->table->viewport()->width() / 2, view->table->viewport()->height() - 20);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.typed);
                QString reason;
                bool whole = false;
                bool open = false;
                QTimer::singleShot(0, [&] {
                    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!menu) return;
                    auto* edit = menu->findChild<QLineEdit*>();
                    edit->setText(QString::fromUtf8(c.typed));
                    Q_EMIT edit->returnPressed();
                    processPending();
                    open = menu && menu->isVisible();
                    if (!open) return;
                    auto* label = menu->findChild<QLabel*>("popupReason");
                    if (label && label->isVisible()) {
                        reason = label->text();
                        const QRect inMenu(label->mapTo(menu, QPoint()), label->size());
                        const QRect screen = menu->screen()->availableGeometry();
                        whole = label->wordWrap() && menu->rect().contains(inMenu) &&
                                label->height() >= label->heightForWidth(label->width()) &&
                                screen.contains(menu->geometry());
                    }
                    if (const char* dir = std::getenv("QOR_SHOT_DIR")) {
                        // The window with the popup over it where the screen shows it.
                        QPixmap picture = w.grab();
                        QPainter painter(&picture);
                        painter.drawPixmap(menu->mapToGlobal(QPoint()) - w.mapToGlobal(QPoint()), menu->grab());
                        painter.end();
                        const QString path = QStringLiteral("%1/estimate-%2-%3-%4.png")
                                                 .arg(QString::fromUtf8(dir), QString::fromUtf8(c.shot),
                                                      QString::number(size.width()),
                                                      theme == 2 ? QStringLiteral("dark") : QStringLiteral("light"));
                        picture.save(path);
                        std::cout << "screenshot: " << path.toStdString() << '\n';
                    }
                    menu->close();
                });
                if (c.discount)
                    view->editDiscount(static_cast<unsigned>(modelRow), at);
                else
                    view->editPrice(row, at);
                processPending();
                EXPECT_TRUE(open) << "the popup stays open";
                EXPECT_EQ(reason.toStdString(), c.reason);
                EXPECT_TRUE(whole);
                EXPECT_NE(w.statusLabel->fullText().toStdString(), c.reason) << "not in the status line";
            }
            EXPECT_EQ(session.project.deal.lines.count("T"), 0u);
            EXPECT_EQ(session.project.deal.edits.count("T"), 0u);
            EXPECT_EQ(row.price, price);
            window.reset();
        }
    Theme::instance().apply(1);
}


// Refusals in a row, typed as keys: each stands at the price popup's field, which stays open with it,
// however many come before it; Ctrl+A takes the refused text for the next one, and a price the
// estimate takes closes the popup at last.
TEST_F(FieldRefusalTest, EveryRefusalInARowStandsAtThePricePopupOnAWideScreen)
{
    const char* const refused[][2] = {
        {"0.0001", "Цена: 0.0001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01"},
        {"-100", "Цена: не меньше 0, а введено «-100»"},
        {"abc", "Цена: число в рублях, например 1850 или 1 850,50"},
        {"-100", "Цена: не меньше 0, а введено «-100»"},
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = open(size);
        int modelRow = -1;
        const desktop::EstimateRow row = estimateOfATile(modelRow);
        ASSERT_GE(modelRow, 0);
        EstimateView* view = w.estimateView;
        std::vector<std::string> reasons;
        bool openAfterAll = false, closedByTheSoundPrice = false;
        QTimer::singleShot(0, [&] {
            const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            auto* edit = menu->findChild<QLineEdit*>();
            edit->setFocus(Qt::OtherFocusReason);
            processPending();
            const auto typeAndEnter = [&](const char* text) {
                QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
                QApplication::sendEvent(edit, &all);
                for (const QChar c : QString::fromUtf8(text)) key(0, QString(c));
                key(Qt::Key_Return, QStringLiteral("\r"));
                processPending();
            };
            for (const auto& [typed, reason] : refused) {
                typeAndEnter(typed);
                if (!menu || !menu->isVisible()) return;
                const auto* label = menu->findChild<QLabel*>("popupReason");
                reasons.push_back(label && label->isVisible() ? label->text().toStdString() : std::string());
            }
            openAfterAll = true;
            typeAndEnter("2000");
            closedByTheSoundPrice = !menu || !menu->isVisible();
            if (menu) menu->close();
        });
        view->editPrice(row, QPoint(view->table->viewport()->width() / 2, 40));
        processPending();
        EXPECT_TRUE(openAfterAll) << "closed after " << reasons.size() << " refusals";
        for (std::size_t i = 0; i < reasons.size(); ++i) EXPECT_EQ(reasons[i], refused[i][1]) << refused[i][0];
        EXPECT_TRUE(closedByTheSoundPrice);
        ASSERT_EQ(session.project.deal.edits.count("T"), 1u);
        EXPECT_EQ(session.project.deal.edits.at("T").price, 200000);
        window.reset();
    }
}

}  // namespace
}  // namespace qor::ui::testing
