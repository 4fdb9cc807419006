// The offer panel over a real session: deal fields and their calls, the note, frames, frozen prices,
// the PDF and the print through their seams, the salon settings and the page preview.
#include <filesystem>
#include <fstream>
#include <ostream>

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "cmd/history.h"
#include "ui/documents_folder.h"
#include "offer_fixture.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_pages.h"
#include "ui/offer/offer_render.h"
#include "offer/offer_format.h"
#include "ui/offer/offer_view.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Builds a workspace on the fixture's session, puts an offer panel on it, and checks the panel by
// committing fields, clicking buttons and calling its methods, then reading back the session, the
// widgets and the files written. Dialogs are replaced by assigning functions to OfferView and
// EstimateView, so a test decides what the user would have chosen. Messages the workspace emits
// are collected with their level, where 0 goes with success, 1 with a warning and 2 with a
// failure. The date comes from a clock that reads a member, so a test moves to another day by
// assigning it. The panel is created after the workspace is reset and deleted before the workspace
// goes.
class OfferViewTest : public OfferFixture {
protected:
    Workspace ws{session, nullptr};
    std::vector<std::pair<QString, int>> messages;
    QDate date{2025, 9, 1};
    OfferView* view = nullptr;

    OfferViewTest()
    {
        // Qt then resolves its standard locations to test directories, which keeps the user's own
        // settings and data out of the run.
        QStandardPaths::setTestModeEnabled(true);
        // The lambda reads the member at each call, so a later assignment to date takes effect
        // without setting the clock again.
        setOfferClock([this] { return date; });
        openRooms(1);
        ws.reset();
        view = new OfferView(ws, nullptr);
        // Connected before the rebuild, so messages sent while the panel is first filled would be
        // collected too.
        QObject::connect(&ws, &Workspace::message, [this](const QString& t, int level) { messages.push_back({t, level}); });
        // The panel has to be shown, because isVisible() on a child label is false while its
        // parent is hidden.
        view->show();
        view->rebuild();
    }
    ~OfferViewTest() override
    {
        // Members are destroyed after this body, so the panel goes while the workspace and session
        // it refers to still exist.
        delete view;
        // The clock's lambda holds this fixture's address and must not outlive it.
        setOfferClock({});
    }

    /// Types the text into the field and commits it.
    static void type(ValueField* field, const QString& text)
    {
        // Setting the text alone stores nothing; the explicit commit stands in for Enter or
        // leaving the field, so no real keyboard focus is needed.
        field->editor()->setText(text);
        field->commit();
    }
    // A failed command gives an empty string, in which the searches for page count and title find
    // nothing, so the test fails instead of passing unnoticed.
    std::string pdfInfo(const std::string& file) { return desktop::shellOutput("pdfinfo '" + file + "'", folder).value_or(""); }
};

// A percent and an amount come back through separate outputs, and the one not typed is expected to
// be zero. Empty text and a dash both count as no discount.
TEST(ParseDiscountTest, PercentsAmountsAndRefusals)
{
    const QString nb(QChar(0x00A0));
    struct Case {
        QString text;
        bool ok;
        double percent;
        // In hundredths of a rouble: «3 000 руб.» gives 300000, and 1500,50 gives 150050.
        std::int64_t amount;
    };
    // The edges are at both ends. 0,005 rounds up to 1 hundredth and is taken, while 0,004 would
    // round to nothing and is refused, though a plain 0 is fine. The largest amount here is
    // 100000000000, stored as 10000000000000. The tiny 0,0001 is refused as an amount but kept as
    // a percent.
    const std::vector<Case> cases = {
        {"5 %", true, 5, 0}, {"5%", true, 5, 0}, {"3 000 руб.", true, 0, 300000}, {"3000р.", true, 0, 300000},
        {"1" + nb + "500,50 ₽", true, 0, 150050}, {"0", true, 0, 0}, {"—", true, 0, 0}, {"", true, 0, 0},
        {"150 %", false, 0, 0}, {"-5", false, 0, 0}, {"1e19", false, 0, 0}, {"inf", false, 0, 0}, {"nan", false, 0, 0},
        {"1e12", false, 0, 0}, {"100000000000", true, 0, 10000000000000}, {"abc", false, 0, 0},
        {"0,0001", false, 0, 0}, {"0,004 руб.", false, 0, 0}, {"0,005", true, 0, 1}, {"0,0001 %", true, 0.0001, 0}};
    for (const Case& c : cases) {
        // Neither -1 is an expected result, so an accepted text whose output was never written is
        // caught.
        double percent = -1;
        std::int64_t amount = -1;
        EXPECT_EQ(parseDiscount(c.text, &percent, &amount), c.ok) << c.text.toStdString();
        // After a refusal the outputs are not checked: the table's zeros there are only fillers.
        if (!c.ok) continue;
        EXPECT_EQ(percent, c.percent) << c.text.toStdString();
        EXPECT_EQ(amount, c.amount) << c.text.toStdString();
    }
}

// An amount past the sum the discount comes off is told that sum, however far past it it is typed;
// without a sum, the largest amount the tool takes.
TEST(ParseDiscountTest, AnAmountPastItsSumIsToldThatSum)
{
    // Hundredths again: 1234567 is 12 345,67. That exact amount is taken in the table below, and
    // 12 345,68, one hundredth more, is refused.
    const std::int64_t sum = 1234567;
    const QString told = QString::fromStdString("не больше " + offer::formatMoney(sum, "₽") + " — суммы сметы");
    struct Case {
        const char* typed;
        // The sum in hundredths, or -1 when there is none to compare with.
        std::int64_t most;
        QString refusal;  ///< empty: taken
    };
    const Case cases[] = {
        {"12 345,68", sum, told},
        {"99999", sum, told},
        {"99999999999999999999", sum, told},
        {"100000000001", sum, told},
        {"12 345,67", sum, QString()},
        {"99999999999999999999", -1, QString::fromUtf8("не больше 100 000 000 000 ₽")},
    };
    for (const Case& c : cases) {
        double percent = -1;
        std::int64_t amount = -1;
        QString refusal;
        // The return value and the refusal text must agree: true comes with an empty refusal,
        // false with the exact wording.
        EXPECT_EQ(parseDiscount(QString::fromUtf8(c.typed), &percent, &amount, &refusal, c.most, QString::fromUtf8("суммы сметы")),
                  c.refusal.isEmpty())
            << c.typed;
        EXPECT_EQ(refusal, c.refusal) << c.typed;
    }
}

// Each step starts from what the previous one stored, so the order matters: the refusals in the
// middle are proved by the 300000 set before them still being there.
TEST_F(OfferViewTest, FieldCommitsAreDealCallsAndRefusalsShowUnderTheField)
{
    type(view->name, "Иван Петров");
    EXPECT_EQ(session.project.client.name, "Иван Петров");
    type(view->discount, "5 %");
    EXPECT_EQ(session.project.deal.total.pct, 5);
    type(view->discount, "12.5 %");
    EXPECT_EQ(session.project.deal.total.pct, 12.5);
    EXPECT_EQ(view->discount->text(), "12,5 %");  // shown back with the language's separator
    type(view->discount, "3 000 руб.");
    EXPECT_EQ(session.project.deal.total.amount, 300000);
    // The deal holds one kind of total discount at a time: storing the amount clears the 12.5
    // percent set just before.
    EXPECT_EQ(session.project.deal.total.pct, 0);
    type(view->discount, "150 %");
    EXPECT_EQ(view->discount->messageLabel()->text(), "Скидка: не больше 100 %, а введено «150 %»");
    // A refused commit leaves the deal alone, while the message quotes the text as it was typed.
    EXPECT_EQ(session.project.deal.total.amount, 300000);
    type(view->discount, "-100");
    EXPECT_EQ(view->discount->messageLabel()->text(), "Скидка: не меньше 0, а введено «-100»");
    // An amount beyond what the lines sum to is refused with that sum.
    const model::ProjectEstimate& estimate = session.estimate();
    // The total discount comes off what is left after the discounts on single lines, so its
    // ceiling is the subtotal less those.
    const std::int64_t most = estimate.subtotal - estimate.lineDiscounts;
    // Below the general limit of 100 000 000 000, so it is the estimate's own sum that refuses it.
    type(view->discount, "90 000 000 000");
    EXPECT_EQ(view->discount->messageLabel()->text().toStdString(),
              "Скидка: не больше " + offer::formatMoney(most, "₽") + " — суммы сметы");
    EXPECT_EQ(session.project.deal.total.amount, 300000);
    type(view->discount, "0");
    EXPECT_EQ(session.project.deal.total.amount, 0);

    session.salonProfile.validDays = 21;
    // Remembered instead of written as a number, so the check does not depend on what the
    // fixture's deal starts with.
    const int days = session.project.deal.validDays;
    type(view->validity, "400");
    EXPECT_FALSE(view->validity->messageLabel()->text().isEmpty());
    EXPECT_EQ(session.project.deal.validDays, days);
    // Refusals stay under their field: none of the commits above sent a message through the
    // workspace.
    EXPECT_TRUE(messages.empty());
}

// The rows run in order on one deal. After «+30» is stored, the refused «1 000» must leave 30, not
// the starting value, so moving rows changes the expected numbers.
TEST_F(OfferViewTest, TheValidityIsACountOfDaysRefusedWithItsRangeAsTyped)
{
    session.salonProfile.validDays = 21;
    const int days = session.project.deal.validDays;
    struct Case {
        const char* typed;
        int stored;           ///< the deal's days afterwards
        const char* refusal;  ///< under the field; empty when accepted
    };
    // Numbers out of range are told the limit they crossed, even one of twenty digits that no
    // 64-bit integer holds. Exponents, fractions and words are told what could not be read.
    // Grouping spaces and a leading plus are understood, and 365 itself is allowed.
    const Case cases[] = {
        {"12 000", days, "значение 12 000 должно быть не больше 365"},
        {"-100", days, "значение -100 должно быть не меньше 0"},
        {"99999999999999999999", days, "значение 99999999999999999999 должно быть не больше 365"},
        {"1e20", days, "«1e20»: Непонятный символ «e»"},
        {"1e9", days, "«1e9»: Непонятный символ «e»"},
        {"14,5", days, "«14,5»: Нужно целое число"},
        {"abc", days, "«abc»: Ожидалось число, а не «a»"},
        {"", days, "Пустое значение"},
        {"+30", 30, ""},
        {"1 000", 30, "значение 1 000 должно быть не больше 365"},
        {"365", 365, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(view->validity, QString::fromUtf8(c.typed));
        EXPECT_EQ(session.project.deal.validDays, c.stored);
        // The label is read only while the editor is marked as wrong, so an accepted row passes
        // whatever text a hidden label may still hold.
        const bool refused = view->validity->editor()->property("error").toBool();
        EXPECT_EQ(refused ? view->validity->messageLabel()->text().toStdString() : std::string(), c.refusal);
    }
}

// A refusal under «Действует» leaves «Номер» in line with its caption, and goes when the page is left:
// back on the page, the field shows the days in force without it.
TEST_F(OfferViewTest, AValiditysRefusalKeepsTheRowInLineAndGoesWhenThePageIsLeft)
{
    // Stores a known value first, so the empty text that follows has something definite to fall
    // back to.
    type(view->validity, "14");
    ASSERT_EQ(session.project.deal.validDays, 14);
    type(view->validity, "");
    ASSERT_TRUE(view->validity->messageLabel()->isVisible());
    // The layout makes room for the message only when events are processed; measured earlier, the
    // positions would be the old ones.
    QApplication::processEvents();
    // Positions are taken in the panel's coordinates, since y() is relative to each widget's own
    // parent.
    const auto top = [this](QWidget* w) { return w->mapTo(view, QPoint(0, 0)).y(); };
    // Both the editors and the whole fields are compared: a row that centred its fields would push
    // the shorter «Номер» down once the message makes its neighbour taller.
    EXPECT_EQ(top(view->number->editor()), top(view->validity->editor()));
    EXPECT_EQ(top(view->number), top(view->validity));
    // To the sheets and back.
    view->hide();
    view->show();
    QApplication::processEvents();
    // The empty text that was refused is gone, and the field is filled again from the deal's 14.
    EXPECT_EQ(view->validity->text(), "14");
    EXPECT_FALSE(view->validity->editor()->property("error").toBool());
    EXPECT_FALSE(view->validity->messageLabel()->isVisible());
    EXPECT_EQ(session.project.deal.validDays, 14);
}

TEST_F(OfferViewTest, TheNoteIsSentWhenItLosesTheFocus)
{
    // The trailing space is deliberate: the note has to reach the deal exactly as typed, without
    // trimming.
    view->note->setPlainText("Доставка бесплатно ");
    QFocusEvent out(QEvent::FocusOut);
    // The event is delivered directly and handled before the call returns, so the check needs
    // neither window focus nor an event loop.
    QApplication::sendEvent(view->note, &out);
    EXPECT_EQ(session.project.deal.note, "Доставка бесплатно ");
}

// Starts with the empty list, then adds a wide and a narrow picture and removes one. The checks
// follow both the session's stored frames and the rows shown for them.
TEST_F(OfferViewTest, FramesAreStoredShownAndRemoved)
{
    // With no frames the list still has one row, a placeholder without flags, so a row count of 1
    // does not mean one frame.
    EXPECT_EQ(view->frames->count(), 1);
    EXPECT_EQ(view->frames->item(0)->flags(), Qt::NoItemFlags);
    view->frames->setCurrentRow(0);
    QPushButton* remove = nullptr;
    // The button is found by its caption; if the caption changes, the pointer stays null and the
    // assertion below stops the test before the click.
    for (QPushButton* b : view->findChildren<QPushButton*>()) if (b->text() == "Убрать") remove = b;
    ASSERT_NE(remove, nullptr);
    // The placeholder is the current row here, and removing it must do nothing.
    remove->click();
    EXPECT_TRUE(session.offerShots.empty());

    // A null image gives a warning and no frame. That it is the first message also shows that the
    // click on the placeholder was silent.
    view->addFrame(QImage(), "Вид 3D");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_pair(QString("3D-вид не готов — откройте вкладку «3D» и повторите"), 1));
    // One picture is wider than the 1920 limit and one is narrower: 4000 is scaled down to 1920,
    // while 1200 keeps its width and is not enlarged.
    for (const int width : {4000, 1200}) {
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        view->addFrame(image, "Вид");
    }
    ASSERT_EQ(session.offerShots.size(), 2u);
    EXPECT_EQ(session.offerShots[0].width, 1920);
    EXPECT_EQ(session.offerShots[1].width, 1200);
    // Decodes the stored JPEG, so the recorded width is checked against the picture itself.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(session.offerShots[0].jpeg), "JPG").width(), 1920);
    EXPECT_EQ(messages.back(), std::make_pair(QString("Кадр добавлен в коммерческое предложение"), 0));
    // Two frames and two rows: the placeholder has given way to them.
    EXPECT_EQ(view->frames->count(), 2);
    view->frames->setCurrentRow(0);
    remove->click();
    EXPECT_EQ(session.offerShots.size(), 1u);
    EXPECT_EQ(view->frames->count(), 1);
}

// The offer's PDF is proposed in the documents folder, in the home folder while there is none.
TEST_F(OfferViewTest, ThePdfIsProposedInTheDocumentsOrTheHomeFolder)
{
    QString proposed;
    OfferView::askPdfPath = [&](QWidget*, const QString&, const QString& p, const QString&) {
        proposed = p;
        // An empty path means the dialog was cancelled, so only the proposal is examined and no
        // file is written.
        return QString();
    };
    // The lambda opens the dialog anew at each call and returns the folder proposed at that
    // moment.
    expectDocumentsOrElseHome([&] {
        view->exportPdfDialog();
        return folderOf(proposed);
    });
}

// Follows one offer through four exports: a first on 1 September, a second four days later, a
// cancelled one after the prices are refreshed, and a last that is written.
TEST_F(OfferViewTest, ThePdfFreezesThePricesOnceAndProposesASafeName)
{
    EXPECT_EQ(view->priceNote->text(), "Цены по каталогу — зафиксируются при сохранении PDF или печати");
    EXPECT_TRUE(view->refreshButton->isHidden());
    // The slash here and the colon in the project's name cannot stand in a file name on every
    // system; both come out as underscores in the proposal, while the document's title keeps the
    // slash.
    type(view->number, "КП-0925/01");
    session.project.name = "Кухня: гость";
    QString proposed, filter;
    const std::string file = folder.file("offer.pdf");
    OfferView::askPdfPath = [&](QWidget*, const QString&, const QString& p, const QString& f) {
        proposed = p;
        filter = f;
        return QString::fromStdString(file);
    };
    view->exportPdfDialog();
    EXPECT_EQ(QFileInfo(proposed).fileName(), "КП-0925_01 — Кухня_ гость.pdf");
    EXPECT_EQ(filter, "PDF (*.pdf)");
    EXPECT_EQ(session.project.deal.pricesDate, "01.09.2025");
    EXPECT_EQ(view->priceNote->text(), "Цены КП на 01.09.2025");
    EXPECT_EQ(messages.back(), std::make_pair("PDF сохранён: " + QString::fromStdString(file), 0));
    const std::string info = pdfInfo(file);
    // The spaces are those pdfinfo pads its labels with and are part of the match.
    EXPECT_NE(info.find("Pages:           " + std::to_string(view->offer().pages.size())), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Коммерческое предложение КП-0925/01"), std::string::npos) << info;
    EXPECT_TRUE(desktop::shellOutput("qpdf --check '" + file + "'", folder).has_value());

    // A later day keeps the first date; after «Обновить цены по каталогу» a cancelled dialog leaves
    // the prices following the catalogue, and the next PDF freezes them at the new date.
    date = QDate(2025, 9, 5);
    view->exportPdfDialog();
    EXPECT_EQ(session.project.deal.pricesDate, "01.09.2025");
    view->refreshButton->click();
    EXPECT_TRUE(session.project.deal.prices.empty());
    // Keeps the function that chooses the file, so it can be put back after the cancelled dialog.
    const auto chosen = OfferView::askPdfPath;
    OfferView::askPdfPath = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    view->exportPdfDialog();
    EXPECT_TRUE(session.project.deal.prices.empty());
    OfferView::askPdfPath = chosen;
    view->exportPdfDialog();
    EXPECT_EQ(session.project.deal.pricesDate, "05.09.2025");
}

/// What issuing a document may change: the frozen prices, the changed flag, the undo and redo.
struct IssueState {
    // Read from whether the deal holds any prices, not from the date.
    bool frozen = false;
    std::string pricesDate;
    // The whole project as JSON, so a change to a field not listed here still makes two states
    // differ.
    std::string project;
    bool dirty = false;
    std::size_t undos = 0, redos = 0;
    std::string undoLabel, redoLabel;
    // Compares all members, so one added later is covered without more code here.
    friend bool operator==(const IssueState&, const IssueState&) = default;
};

// Used by the test framework when two states differ. The project's JSON is left out for its
// length, so states that differ only there print the same.
std::ostream& operator<<(std::ostream& out, const IssueState& s)
{
    return out << (s.frozen ? "frozen " + s.pricesDate : std::string("catalogue")) << (s.dirty ? ", changed" : "")
               << ", undo " << s.undos << " «" << s.undoLabel << "», redo " << s.redos << " «" << s.redoLabel << "»";
}

IssueState issueState(const desktop::Session& session)
{
    // The values are matched to the members by position and must stay in the order of their
    // declaration.
    return {!session.project.deal.prices.empty(), session.project.deal.pricesDate,
            model::writeProjectJson(session.project).dump(), session.dirty, session.history->undoCount(),
            session.history->redoCount(), session.history->undoLabel(), session.history->redoLabel()};
}

// The offer's PDF, its print and the estimate's workbook freeze the prices once the file is written
// whole (the pages printed), and only then: a cancelled dialog or a file that cannot be written leaves
// the prices following the catalogue, the project unchanged, and its undo and redo as they were.
TEST_F(OfferViewTest, ThePricesAreFrozenOnlyWithTheDocumentWritten)
{
    // Works on the same workspace as the offer panel, so a freeze made by the workbook also shows
    // in the panel's price note.
    EstimateView estimate(ws, nullptr);
    // A file where the document's folder would be: nothing is written under it, as root too.
    std::ofstream(folder.file("файл")) << "x";
    enum class Outcome { Cancelled, Failed, Written };
    struct Output {
        const char* name;
        const char* file;
        const char* failure;  ///< the message of a file not written
        std::function<void(const QString& path)> run;  ///< an empty path: the dialog cancelled
    };
    const Output outputs[] = {
        {"PDF", "КП.pdf", "PDF не сохранён: ",
         [&](const QString& path) {
             // The path is copied into the function, which stays assigned after run returns and
             // its reference parameter is gone.
             OfferView::askPdfPath = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
             view->exportPdfDialog();
         }},
        {"печать", "печать.pdf", "Принтер недоступен",
         [&](const QString& path) {
             OfferView::askPrinter = [path](QWidget*, QPrinter& printer) {
                 // Returning false is how the print dialog reports that the user declined.
                 if (path.isEmpty()) return false;
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(path);
                 return true;
             };
             view->print();
         }},
        {"XLSX", "смета.xlsx", "Смета не сохранена: ",
         [&](const QString& path) {
             EstimateView::askXlsxPath = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
             estimate.exportXlsxDialog();
         }},
    };
    for (const Output& output : outputs)
        for (const Outcome outcome : {Outcome::Cancelled, Outcome::Failed, Outcome::Written}) {
            SCOPED_TRACE(std::string(output.name) + (outcome == Outcome::Cancelled ? ", cancelled"
                                                     : outcome == Outcome::Failed  ? ", not written"
                                                                                   : ", written"));
            // Prices following the catalogue, a step to undo and one to redo, the project just saved.
            if (!session.project.deal.prices.empty()) view->refreshButton->click();
            // The previous round may have been a written one that froze the prices; the click
            // above unfreezes them, so each combination starts from the catalogue.
            ASSERT_TRUE(session.project.deal.prices.empty());
            ASSERT_TRUE(ws.run(cmd::api::Call{"deal.set", {{"client", "Анна"}}}, QString(), true).ok);
            ASSERT_TRUE(ws.run(cmd::api::Call{"deal.set", {{"client", "Борис"}}}, QString(), true).ok);
            // Two calls and one undo leave «Анна» to undo and «Борис» to redo, so a change to
            // either side of the history would show.
            ws.undo();
            ASSERT_EQ(session.history->redoCount(), 1u);
            // Cleared last, since the calls above change the project; otherwise a flag set by the
            // output could not be told apart.
            session.dirty = false;
            const std::string file = outcome == Outcome::Failed ? folder.file(std::string("файл/") + output.file)
                                                                : folder.file(output.file);
            std::error_code gone;
            // Removes what an earlier run left, so a file found afterwards was written by this
            // one. The error code keeps a missing file from throwing.
            std::filesystem::remove(file, gone);
            // Messages from the preparation are dropped, so what remains belongs to the output.
            messages.clear();
            const IssueState before = issueState(session);
            output.run(outcome == Outcome::Cancelled ? QString() : QString::fromStdString(file));
            const IssueState after = issueState(session);
            if (outcome != Outcome::Written) {
                // One comparison covers the prices, project, changed flag and history, including
                // the step still waiting to be redone.
                EXPECT_EQ(after, before);
                EXPECT_EQ(view->priceNote->text(), "Цены по каталогу — зафиксируются при сохранении PDF или печати");
                EXPECT_FALSE(std::filesystem::exists(file, gone));
                // Cancelling is silent, while a failure ends with a message of level 2 that begins
                // with the output's own wording.
                if (outcome == Outcome::Cancelled) EXPECT_TRUE(messages.empty());
                else EXPECT_TRUE(!messages.empty() && messages.back().first.startsWith(QString::fromUtf8(output.failure)) &&
                                 messages.back().second == 2);
                continue;
            }
            EXPECT_TRUE(after.frozen);
            EXPECT_EQ(after.pricesDate, "01.09.2025");
            EXPECT_TRUE(after.dirty);
            // The freeze adds exactly one step, named with its date, so a single undo can take it
            // back.
            EXPECT_EQ(after.undos, before.undos + 1);
            EXPECT_EQ(after.undoLabel, "Цены КП зафиксированы на 01.09.2025");
            EXPECT_EQ(after.redos, 0u) << "the freeze is a step of its own, after which there is nothing to redo";
            EXPECT_EQ(view->priceNote->text(), "Цены КП на 01.09.2025");
            EXPECT_GT(std::filesystem::file_size(file), 0u);
        }
}

// The printer is pointed at a PDF file, which lets the printed pages be counted and read without a
// device.
TEST_F(OfferViewTest, PrintingPaintsEveryPageOnThePrinterAndReportsAFailure)
{
    const std::string file = folder.file("print.pdf");
    OfferView::askPrinter = [&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        return true;
    };
    view->print();
    EXPECT_EQ(messages.back(), std::make_pair(QString("Предложение отправлено на печать"), 0));
    EXPECT_FALSE(session.project.deal.prices.empty());
    const std::string info = pdfInfo(file);
    EXPECT_NE(info.find("Pages:           " + std::to_string(view->offer().pages.size())), std::string::npos) << info;
    // The printed document's title is «КП» and the number, shorter than the title of the exported
    // PDF.
    EXPECT_NE(info.find("Title:           КП " + view->offer().number), std::string::npos) << info;
    // pdftotext returns only real text, so this also fails if the pages were painted as pictures.
    const std::string text = desktop::shellOutput("pdftotext '" + file + "' -", folder).value_or("");
    EXPECT_NE(text.find("Страница 1 из " + std::to_string(view->offer().pages.size())), std::string::npos);

    OfferView::askPrinter = [&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the printer cannot start its output file and the failure
        // is reported.
        printer.setOutputFileName(QString::fromStdString(folder.file("no/such/folder/print.pdf")));
        return true;
    };
    view->print();
    EXPECT_EQ(messages.back(), std::make_pair(QString("Принтер недоступен"), 2));
    // A declined dialog must add no message, neither a success nor a failure.
    const std::size_t count = messages.size();
    OfferView::askPrinter = [](QWidget*, QPrinter&) { return false; };
    view->print();
    EXPECT_EQ(messages.size(), count);
}

// The dialog edits the profile it is given by reference, and its return value decides whether the
// edit counts.
TEST_F(OfferViewTest, SalonSettingsAreSavedWhenTheDialogIsAccepted)
{
    int changes = 0;
    QObject::connect(&ws, &Workspace::documentChanged, [&] { ++changes; });
    OfferView::runSalonDialog = [](QWidget*, model::SalonProfile&) { return false; };
    view->salonSettings();
    // A dialog that was not accepted does not announce a change of the document.
    EXPECT_EQ(changes, 0);
    OfferView::runSalonDialog = [](QWidget*, model::SalonProfile& profile) {
        profile.name = "Плиточный дом";
        return true;
    };
    view->salonSettings();
    EXPECT_EQ(session.salonProfile.name, "Плиточный дом");
    // Accepting announces the change once, so views that listen refresh a single time.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(messages.back(), std::make_pair(QString("Настройки салона сохранены"), 0));
}

// Checks stepping by pages in a preview area the test sizes and shows itself, because no layout
// holds it here.
TEST_F(OfferViewTest, ThePreviewShowsTheBadgeAndStepsByPages)
{
    // Added straight to the project, not through a call, so the workspace is reset and the change
    // announced by hand; the second room helps the offer reach two pages.
    session.project.rooms.push_back(tiledRoom("r2", "Кухня"));
    ws.reset();
    Q_EMIT ws.documentChanged();
    QScrollArea* area = view->pagesArea();
    area->resize(1000, 800);
    area->show();
    QApplication::processEvents();
    const int n = static_cast<int>(view->offer().pages.size());
    // Stepping to page 2 below needs a second page, so the test stops here without one.
    ASSERT_GE(n, 2);
    EXPECT_EQ(view->pageIndicatorText(), QString("1/%1").arg(n));
    view->scrollPages(1);
    // The bar stands at 1312 for the second page and at 12 for the first, so one step moves it by
    // 1300.
    EXPECT_EQ(area->verticalScrollBar()->value(), 1328 - 16);
    EXPECT_EQ(view->pageIndicatorText(), QString("2/%1").arg(n));
    // Steps beyond either end stop at the last or the first page.
    view->scrollPages(100);
    EXPECT_EQ(view->pageIndicatorText(), QString("%1/%1").arg(n));
    view->scrollPages(-100);
    EXPECT_EQ(area->verticalScrollBar()->value(), 28 - 16);
    view->updatePageIndicator();
    EXPECT_TRUE(view->pageIndicator->isVisible());
    EXPECT_EQ(view->summary->text().count(" стр. · итог "), 1);

    view->resize(320, 900);
    // The pictures are saved for a person to look at; nothing is compared with them.
    view->grab().save(QString::fromStdString(shotFile("s4-offer-view.png")));
    area->grab().save(QString::fromStdString(shotFile("s4-offer-page.png")));
    // The area has no owner in this test, so it is deleted here, before the fixture deletes the
    // panel.
    delete area;
}

// The sheets page owns the page area and destroys it before the view: the view's event filter sees
// the area's viewport go without reaching into the half-destroyed area (the sanitizer build's
// type check fails on that), and a resize of the area while it lives still moves the badge.
TEST_F(OfferViewTest, ThePageAreaCanGoBeforeTheView)
{
    auto* owner = new QWidget;
    auto* layout = new QVBoxLayout(owner);
    QScrollArea* area = view->pagesArea();
    // The layout belongs to the owner widget, so adding the area makes it the owner's child, to be
    // destroyed with it.
    layout->addWidget(area);
    owner->resize(900, 700);
    owner->show();
    QApplication::processEvents();
    // Hidden first, so that seeing the badge again can only come from the resize that follows.
    view->pageIndicator->hide();
    owner->resize(900, 720);
    QApplication::processEvents();
    EXPECT_TRUE(view->pageIndicator->isVisible()) << "a resize of the area does not reach the view";
    delete owner;
    // The view must notice that the area is gone and return null instead of a dangling pointer;
    // the fixture then deletes the view without it.
    EXPECT_EQ(view->pagesArea(), nullptr);
}

}  // namespace
}  // namespace qor::ui::testing
