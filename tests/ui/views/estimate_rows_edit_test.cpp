// Visibility, own lines and the row menu of the estimate page over a real session: the popup's
// entries, hiding in this estimate and in all the salon's estimates (the profile read back by
// python), the own-line form and its two ways out, and the entries each row shape offers.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "model/deal.h"
#include "ui/qt_print.h"
#include "ui/views/estimate_own_lines.h"
#include "ui/views/estimate_view.h"
#include "estimate_fixture.h"

namespace qor::ui::testing {
namespace {

using R = EstimateView::Role;

// Drives the editing paths of the estimate page and reads back what they leave in the project's
// deal, in the salon profile and in its JSON file. Menus, dialogs and cell editors hold the
// calling code until they close. So a test first queues a zero timer and then opens the widget;
// the timer fires inside that wait, reads or fills the widget and closes it. Rows are found by key
// through rowOf of the base fixture, and make() has to run before the view is used.
class EstimateEditRows : public EstimateViewFixture {
protected:
    /// The entries of the menu that opens at the point, separators as "-".
    QStringList menuAt(const QPoint& point)
    {
        QStringList entries;
        // Queued before the menu opens, because showRowMenu does not come back until the menu is
        // closed. The reference to `entries` holds for the same reason.
        QTimer::singleShot(0, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no menu open the list stays empty, so a missing menu fails the comparison in
            // the test.
            if (!menu) return;
            for (QAction* a : menu->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Closing the menu is what lets showRowMenu return.
            menu->close();
        });
        view->showRowMenu(point);
        return entries;
    }
    // Gives the middle of the row's cell in column 3, in viewport coordinates, which is what
    // showRowMenu is handed.
    QPoint pointOf(int row) const { return view->table->visualRect(view->model->index(row, 3)).center(); }
    // The profile lies in the test's own folder, so saving it does not touch a real user's file.
    std::string profileFile() const { return folder.file("user") + "/salon_profile.json"; }
};

TEST_F(EstimateEditRows, VisibilityListHasTenEntriesPlusTheSalonWorks)
{
    make();
    model::SalonProfile profile;
    EXPECT_EQ(visibilityItems(profile).size(), 10u);
    // A salon work with id "s1" becomes the key "custom:s1" under the works group. It is appended
    // after the ten fixed entries, so it lands at index 10 and the others keep their places.
    profile.works.extra = {{"s1", "Демонтаж", "шт", "", 1, 100}};
    const std::vector<VisibilityItem> items = visibilityItems(profile);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[9].title, QString("Установка декоров и панно"));
    EXPECT_EQ(items[10].key, "custom:s1");
    EXPECT_EQ(items[10].parent, "group:works");
    EXPECT_EQ(items[4].title, QString("Работы и услуги"));
}

TEST_F(EstimateEditRows, HidingInAllEstimatesSavesTheProfileAndOneEstimateCanShowItAgain)
{
    make();
    view->setSalonHidden("work:cuts", true);
    // Hiding the same key twice must leave it in the list once.
    view->setSalonHidden("work:cuts", true);
    EXPECT_EQ(session.salonProfile.hidden, std::vector<std::string>{"work:cuts"});
    // A second parser reads the file; shell() gives "<failed>" when the command does not succeed.
    EXPECT_NE(shell("python3 -m json.tool '" + profileFile() + "'"), "<failed>");
    const nlohmann::json saved = nlohmann::json::parse(TempFolder::read(profileFile()));
    EXPECT_EQ(saved["format"], "qor-salon-profile");
    EXPECT_EQ(saved["hidden"], nlohmann::json::array({"work:cuts"}));
    EXPECT_FALSE(view->isShownHere("work:cuts", "group:works"));
    // A hidden work keeps its row and is marked as excluded, so the user can still find it and
    // turn it on again.
    ASSERT_NE(rowOf("work:cuts"), -1);
    EXPECT_TRUE(view->rowAt(rowOf("work:cuts"))->excluded) << "the hidden work is listed as left out";
    // Taken before the two calls that show the line; the first adds one undo step, the second
    // finds it shown already and adds none.
    const std::size_t steps = session.history->undoCount();
    view->setShownHere("work:cuts", "group:works", true);
    cmd::testing::recordCall({"estimate.editLine", {{"line", "work:cuts"}, {"excluded", false}}});
    // The project's own mark wins over the salon's hidden list, which still holds this key.
    EXPECT_TRUE(session.project.deal.edits.at("work:cuts").included);
    EXPECT_TRUE(view->isShownHere("work:cuts", "group:works"));
    view->setShownHere("work:cuts", "group:works", true);
    EXPECT_EQ(session.history->undoCount(), steps + 1) << "showing what is shown sends nothing";
    // Hiding the group hides its works unless they are included on their own.
    view->setShownHere("group:works", "", false);
    // lay_wall has no mark of its own and follows its group, while cuts keeps the `included` set
    // above.
    EXPECT_FALSE(view->isShownHere("work:lay_wall", "group:works"));
    EXPECT_TRUE(view->isShownHere("work:cuts", "group:works"));
    // A key twice in the list goes at once.
    model::SalonProfile twice = session.salonProfile;
    // The doubled key is put in through a saved profile, since setSalonHidden would not add it
    // twice. Showing the work must then remove both copies and keep work:cuts.
    twice.hidden = {"work:holes", "work:cuts", "work:holes"};
    std::string error;
    ASSERT_TRUE(session.saveSalonProfile(twice, error)) << error;
    view->setSalonHidden("work:holes", false);
    EXPECT_EQ(session.salonProfile.hidden, std::vector<std::string>{"work:cuts"});
}

TEST_F(EstimateEditRows, OwnLineFormReadsAndRefuses)
{
    QWidget parent;
    const OwnLineForm form = buildOwnLineForm(&parent, nullptr, QString());
    EXPECT_EQ(form.unit->currentText(), QString("шт"));
    EXPECT_EQ(form.qty->text(), QString("1"));
    ASSERT_TRUE(form.toSalon);
    // `invalid` is the field that read() must point to, and null means that the input is accepted.
    // `quantity` and `kopecks` are compared for accepted rows, `refusal` for refused ones.
    struct Case {
        const char* name;
        const char* qty;
        const char* price;
        QLineEdit* invalid;
        double quantity;
        std::int64_t kopecks;
        const char* refusal;
    };
    // Prices are read into whole kopecks: "1 850,50 ₽" loses its spaces and sign and gives 185050,
    // and "12,345" is 1234.5 kopecks, rounded to 1235. A typed 0 is accepted, but a number that
    // would only round to 0 is refused, as with 0,0000001 in quantity or 0.0001 in price. Both the
    // hyphen and the U+2212 minus count as a sign. The upper limits are tried just past the edge:
    // one unit over for quantity, one kopeck over for price.
    const std::vector<Case> cases = {
        {"  Доставка ", "2,5", "0", nullptr, 2.5, 0, ""},
        {"  Доставка ", "2", "0", nullptr, 2, 0, ""},
        {"Доставка", "1 000", "1 850,50 ₽", nullptr, 1000, 185050, ""},
        {"Доставка", "3", "12,345", nullptr, 3, 1235, ""},
        {"   ", "1", "", form.name, 0, 0, "Название: напишите, что это за строка, например «Доставка»"},
        {"Доставка", "0", "100", nullptr, 0, 10000, ""},
        {"Доставка", "0,0000001", "100", form.qty, 0, 0,
         "Количество: 0,0000001 шт округляется в смете до 0 (с точностью до 0,000001) — введите 0 или не меньше "
         "0,000001"},
        {"Доставка", "0,0001", "100", nullptr, 0.0001, 10000, ""},
        {"Доставка", "0,005", "100", nullptr, 0.005, 10000, ""},
        {"Доставка", "2,455", "100", nullptr, 2.455, 10000, ""},
        {"Доставка", "-100", "", form.qty, 0, 0, "Количество: не меньше 0, а введено «-100»"},
        {"Доставка", "\u2212100", "", form.qty, 0, 0, "Количество: не меньше 0, а введено «\u2212100»"},
        {"Доставка", "abc", "", form.qty, 0, 0, "Количество: число, например 12 или 2,5"},
        {"Доставка", "1,2,3", "", form.qty, 0, 0, "Количество: число, например 12 или 2,5"},
        {"Доставка", "", "", form.qty, 0, 0, "Количество: число, например 12 или 2,5"},
        {"Доставка", "1000000001", "", form.qty, 0, 0, "Количество: не больше 1 000 000 000 шт"},
        {"Доставка", "1", "", nullptr, 1, 0, ""},
        {"Доставка", "1", "  ", nullptr, 1, 0, ""},
        {"Доставка", "1", "abc", form.price, 0, 0, "Цена: число в рублях, например 1850 или 1 850,50"},
        {"Доставка", "1", "-5", form.price, 0, 0, "Цена: не меньше 0, а введено «-5»"},
        {"Доставка", "1", "\u22125", form.price, 0, 0, "Цена: не меньше 0, а введено «\u22125»"},
        {"Доставка", "1", "0.0001", form.price, 0, 0,
         "Цена: 0.0001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01"},
        {"Доставка", "1", "0,01", nullptr, 1, 1, ""},
        {"Доставка", "1", "100000000000,01", form.price, 0, 0, "Цена: не больше 100 000 000 000 ₽"}};
    for (const Case& c : cases) {
        // One form serves the whole table, so a failure has to name the row it came from.
        SCOPED_TRACE(std::string(c.name) + " | " + c.qty + " | " + c.price);
        form.name->setText(QString::fromUtf8(c.name));
        form.qty->setText(QString::fromUtf8(c.qty));
        form.price->setText(QString::fromUtf8(c.price));
        // Declared anew for each row, so that an accepted one is seen to leave it null.
        QLineEdit* invalid = nullptr;
        QString refusal;
        const std::optional<model::CustomLine> line = form.read("", invalid, refusal);
        EXPECT_EQ(invalid, c.invalid);
        if (c.invalid) {
            EXPECT_EQ(refusal.toStdString(), c.refusal);
            continue;
        }
        // The optional is dereferenced below, so an unexpected refusal must stop the test here.
        ASSERT_TRUE(line);
        EXPECT_EQ(line->name, "Доставка");
        EXPECT_DOUBLE_EQ(line->qty, c.quantity);
        EXPECT_EQ(line->price, c.kopecks);
    }
    // A line that follows the tiled walls takes its quantity from their area: the unit turns to
    // square metres and the field is locked. Going back to the first basis unlocks it.
    form.basis->setCurrentIndex(form.basis->findData("wall"));
    EXPECT_EQ(form.unit->currentText(), QString("м²"));
    EXPECT_FALSE(form.qty->isEnabled());
    form.basis->setCurrentIndex(0);
    EXPECT_TRUE(form.qty->isEnabled());
}

TEST_F(EstimateEditRows, OwnLinesGoToTheProjectOrToTheSalon)
{
    make();
    model::CustomLine line{"", "Демонтаж", "шт", "", 2, 150000};
    // The first flag sends the line to the salon and not to the project; the second says that the
    // line exists already and is to be changed.
    ASSERT_TRUE(view->addLine(line, false, false));
    cmd::testing::recordCall({"estimate.addLine", {{"name", "Демонтаж"}, {"unit", "шт"}, {"qty", 2.0}, {"price", 150000}, {"basis", "none"}}});
    ASSERT_EQ(session.project.deal.custom.size(), 1u);
    // The line went in without an id, so the one it was given is read back from the project.
    const std::string id = session.project.deal.custom[0].id;
    EXPECT_TRUE(view->hasOwnLine("custom:" + id));
    line.id = id;
    line.basis = "wall";
    // With the id filled in and the second flag set, the call changes the stored line in place, so
    // entry 0 now has the new basis.
    ASSERT_TRUE(view->addLine(line, false, true));
    cmd::testing::recordCall({"estimate.addLine", {{"name", "Демонтаж"}, {"unit", "шт"}, {"qty", 2.0}, {"price", 150000}, {"basis", "wall"}, {"id", id}}});
    EXPECT_EQ(session.project.deal.custom[0].basis, "wall");
    line.id = "c99";
    EXPECT_FALSE(view->addLine(line, false, true)) << "an own line that is gone";
    // Salon works get fresh ids past the ones in the list, with the message of the works switch.
    model::SalonProfile profile = session.salonProfile;
    profile.works.enabled = false;
    // The ids leave a gap at s2. The next one is s4, past the highest; a number taken from the
    // list's length, s3, would clash with an existing work.
    profile.works.extra = {{"s1", "A", "шт", "", 1, 1}, {"s3", "B", "шт", "", 1, 1}};
    std::string error;
    ASSERT_TRUE(session.saveSalonProfile(profile, error)) << error;
    // Earlier calls may have posted messages, so the list is emptied before the one under test.
    messages.clear();
    // Works are switched off in the salon, yet the line is saved, and the message says that they
    // must be turned on.
    ASSERT_TRUE(view->addLine({"", "Вынос мусора", "услуга", "", 1, 500000}, true, false));
    EXPECT_EQ(session.salonProfile.works.extra.back().id, "s4");
    EXPECT_TRUE(posted("Работа сохранена; включите работы в настройках салона", 0));
    profile = session.salonProfile;
    profile.works.enabled = true;
    ASSERT_TRUE(session.saveSalonProfile(profile, error)) << error;
    ASSERT_TRUE(view->addLine({"", "Доставка", "услуга", "", 1, 500000}, true, false));
    EXPECT_EQ(session.salonProfile.works.extra.back().id, "s5");
    EXPECT_TRUE(posted("Работа добавлена во все сметы салона", 0));
    const nlohmann::json saved = nlohmann::json::parse(TempFolder::read(profileFile()));
    // Four works are in the file: s1 and s3 from the setup, s4 and s5 from the two calls.
    EXPECT_EQ(saved["works"]["extra"].size(), 4u);
    EXPECT_FALSE(view->hasOwnLine("custom:s5")) << "a salon work is no line of the project";
}

TEST_F(EstimateEditRows, TheDialogRefusesThenAdds)
{
    make();
    // Queued first, since addLineDialog blocks until the dialog is closed; the steps run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        // The first line edit found is the name field; the price field is picked out by its
        // placeholder.
        auto* name = dialog->findChild<QLineEdit*>();
        QLineEdit* price = nullptr;
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            if (field->placeholderText() == QString("за единицу, ₽")) price = field;
        ASSERT_TRUE(price);
        name->setText("  ");
        // The steps run on a later turn of the event loop, when this lambda has returned, so the
        // pointers are captured by value.
        QMetaObject::invokeMethod(dialog, [dialog, name, price] {
            const auto add = [dialog] {
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text() == QString("Добавить")) b->click();
            };
            // The reason shows in the dialog, under the form, and not behind it in the status line.
            const auto reason = [dialog] {
                // The visibility check matters: an error label that is present but hidden must not
                // count as a shown reason.
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    if (label->property("role").toString() == "error" && label->isVisible()) return label->text();
                return QString();
            };
            add();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(reason(), QString("Название: напишите, что это за строка, например «Доставка»"));
            // The name is now valid, so the next refusal has to come from the price; the dialog
            // stays open after both.
            name->setText("Уборка");
            price->setText("-5");
            add();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(reason(), QString("Цена: не меньше 0, а введено «-5»"));
            price->setText("");
            // The third press is accepted and closes the dialog, which lets addLineDialog return.
            add();
        }, Qt::QueuedConnection);
    });
    view->addLineDialog(nullptr);
    EXPECT_FALSE(posted("Название: напишите, что это за строка, например «Доставка»", 2));
    ASSERT_EQ(session.project.deal.custom.size(), 1u);
    EXPECT_EQ(session.project.deal.custom[0].name, "Уборка");
    EXPECT_EQ(session.project.deal.custom[0].price, 0) << "an empty price is no price";
}

TEST_F(EstimateEditRows, ALineOfNoQuantityIsKeptAndSaidToShowNoRow)
{
    make();
    ASSERT_TRUE(view->addLine({"", "Вынос мусора", "шт", "", 0, 50000}, false, false));
    ASSERT_EQ(session.project.deal.custom.size(), 1u);
    EXPECT_EQ(session.project.deal.custom[0].qty, 0);
    EXPECT_TRUE(posted("Строка «Вынос мусора» сохранена с количеством 0 — в смете её не видно, пока количество 0", 0));
    // Drops the message about the first line, so the loop below sees just what the second one
    // posted.
    messages.clear();
    ASSERT_TRUE(view->addLine({"", "Доставка", "шт", "", 1, 50000}, false, false));
    for (const auto& [text, level] : messages) EXPECT_FALSE(text.contains(QString("количеством 0"))) << text.toStdString();
}

// The form says under the quantity, while it reads as 0, that the line is kept but shows no row;
// nothing while it is another number or follows the tiled area; the dialog then adds the line of 0.
TEST_F(EstimateEditRows, AQuantityOf0IsSaidAtItsFieldAndTheLineKept)
{
    QWidget parent;
    const OwnLineForm form = buildOwnLineForm(&parent, nullptr, QString());
    const QString said = "Количество 0: строка сохранится, но в смете её не видно, пока количество 0";
    struct Case {
        const char* qty;
        const char* basis;
        bool noted;
    };
    // The rows share one form and their order counts. "0,00" and "-0" read as zero, "abc" is no
    // number, and 0,005 is small but not zero. The last two rows keep the text "0" and change the
    // basis alone, so the note must return without an edit of the quantity.
    const Case cases[] = {{"1", "none", false},     {"0", "none", true},  {"0,00", "none", true},
                          {"0,005", "none", false}, {"abc", "none", false}, {"-0", "none", true},
                          {"0", "wall", false},     {"0", "none", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " " + c.basis);
        form.basis->setCurrentIndex(form.basis->findData(QString::fromLatin1(c.basis)));
        form.qty->setText(QString::fromUtf8(c.qty));
        // The parent is never shown, so isVisible() would be false throughout; isHidden() reads
        // the label's own flag.
        EXPECT_EQ(!form.qtyNote->isHidden(), c.noted);
        if (c.noted) {
            EXPECT_EQ(form.qtyNote->text(), said);
        }
    }
    make();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>()->setText("Вынос мусора");
        // The quantity is recognised by the "1" it starts with, and setting it to 0 should bring
        // up the note.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            if (field->text() == QString("1")) field->setText("0");
        // The note is read before the button is pressed, while the dialog is still open.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->property("role").toString() == "hint" && label->isVisible() && label->text().startsWith("Количество 0"))
                shown = label->text();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QString("Добавить")) b->click();
    });
    view->addLineDialog(nullptr);
    EXPECT_EQ(shown, said) << "said in the dialog before the line is added";
    ASSERT_EQ(session.project.deal.custom.size(), 1u);
    EXPECT_EQ(session.project.deal.custom[0].qty, 0.0);
}

TEST_F(EstimateEditRows, RowMenuEntriesFollowTheRowShape)
{
    make();
    const int tile = rowOf(fixtures::bathroom::kWallTile);
    EXPECT_EQ(menuAt(pointOf(tile)), QStringList({"Изменить количество…", "Изменить цену…", "Изменить запас…",
                                                  "Скидка на позицию…", "Показать на плане", "-", "Не включать в смету",
                                                  "Скрывать во всех сметах салона", "-", "Добавить строку…"}));
    // A point just above the lower edge of the viewport lies below the last row, so the menu has
    // nothing but the entry for adding a line.
    EXPECT_EQ(menuAt(QPoint(10, view->table->viewport()->height() - 2)), QStringList({"Добавить строку…"}));
    // Row 0 is the header of the tile group, and its menu speaks of the group, with no quantity or
    // price.
    EXPECT_EQ(menuAt(pointOf(0)), QStringList({"Скрыть «Плитка» в этой смете", "Скрывать во всех сметах салона", "-",
                                               "Что показывать в смете…"}));
    ASSERT_TRUE(view->addLine({"", "Демонтаж", "шт", "", 2, 150000}, false, false));
    const std::string own = "custom:" + session.project.deal.custom[0].id;
    // Gives the tile a changed reserve and then leaves it out. The menu now offers a return to the
    // calculated values and putting the tile back, and drops the entries for quantity, price,
    // reserve and discount.
    ASSERT_TRUE(view->runEditLine({{"line", fixtures::bathroom::kWallTile}, {"reserve", 5.0}}));
    ASSERT_TRUE(view->runEditLine({{"line", fixtures::bathroom::kWallTile}, {"excluded", true}}));
    // The row is looked up again, because the edits may have moved it.
    EXPECT_EQ(menuAt(pointOf(rowOf(fixtures::bathroom::kWallTile))),
              QStringList({"Вернуть расчёт", "Включить в смету", "Скрывать во всех сметах салона", "-", "Добавить строку…"}));
    // An own line can be rewritten or deleted, and has no entries for the reserve, the plan or
    // hiding across the salon.
    EXPECT_EQ(menuAt(pointOf(rowOf(own))), QStringList({"Изменить количество…", "Изменить цену…", "Скидка на позицию…",
                                                        "Изменить строку…", "-", "Удалить строку", "-", "Добавить строку…"}));
}

TEST_F(EstimateEditRows, DoubleClickOpensTheEditorOfTheColumn)
{
    make();
    QString label;
    // Queues a probe that stores the text of the first label in the open popup and closes it, or
    // stores an empty string when there is none. It must be called before the cell is activated.
    const auto opened = [&label] {
        QTimer::singleShot(0, [&label] {
            QWidget* popup = QApplication::activePopupWidget();
            label = popup ? popup->findChild<QLabel*>()->text() : QString();
            if (popup) popup->close();
        });
    };
    const int tile = rowOf(fixtures::bathroom::kWallTile);
    opened();
    // The label is compared right after this call, so the probe has to run while the editor is
    // open. Columns 3, 1 and 2 open price, reserve and quantity.
    view->activateCell(view->model->index(tile, 3));
    EXPECT_TRUE(label.startsWith("Цена «")) << label.toStdString();
    opened();
    view->activateCell(view->model->index(tile, 1));
    EXPECT_TRUE(label.startsWith("Запас «")) << label.toStdString();
    opened();
    view->activateCell(view->model->index(tile, 2));
    EXPECT_TRUE(label.startsWith("Количество «")) << label.toStdString();
    // A marker replaces the last label, so text left from the quantity editor cannot be taken for
    // a new one.
    label = "none";
    opened();
    view->activateCell(view->model->index(tile, 4));
    // No editor blocks here, so the queued probe gets its turn from this call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(label.isEmpty() || label == "none");
    label = "none";
    opened();
    // Row 0 is a group header; column 2, which opens the quantity on a tile row, must do nothing
    // here.
    view->activateCell(view->model->index(0, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(label.isEmpty() || label == "none") << "a group row opens nothing";
}

}  // namespace
}  // namespace qor::ui::testing
