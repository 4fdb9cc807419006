// The warnings banner of the estimate page: none without warnings, the header's plural forms and
// narrow-cut count, folding kept in "estimate/warningsOpen" (read back by configparser), eight
// lines' height at most, and its look folded and open.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/fold_section.h"
#include "ui/qt_print.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/views/estimate_warnings.h"
#include "views_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// 1 and 21 take the first form, 2 and 22 the second, 5 and 11 the third: 11 ends in 1 and still
// does not take the singular.
TEST(EstimateWarningsPlural, RussianForms)
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    const char* forms = "%n предупреждение|%n предупреждения|%n предупреждений";
    const std::vector<std::pair<int, const char*>> cases = {{1, "1 предупреждение"}, {2, "2 предупреждения"},
                                                            {5, "5 предупреждений"}, {11, "11 предупреждений"},
                                                            {21, "21 предупреждение"}, {22, "22 предупреждения"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(trPlural(forms, n), QString::fromUtf8(text));
    // Narrow cuts get a line of their own only when there are no other warnings: three warnings
    // with 2 cuts stay three lines, while no warnings with 5 cuts give one.
    const EstimateWarnings three = buildEstimateWarnings({"a", "b", "c"}, 2);
    EXPECT_EQ(three.lines.size(), 3u);
    EXPECT_EQ(buildEstimateWarnings({}, 5).lines.front(), "Узких подрезок: 5. Сдвиньте старт раскладки на гранях, где они есть");
    EXPECT_TRUE(buildEstimateWarnings({}, 0).lines.empty());
}

class EstimateBannerTest : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;

    /// The page over a project whose estimate warns with the lines (its cached estimate replaced).
    void make(std::vector<std::string> warnings)
    {
        openRooms(1);
        model::ProjectEstimate estimate = session.estimate();
        estimate.warnings = std::move(warnings);
        // Must come before the page is shown, since showing fills it from the session's estimate.
        // The estimate is computed first and copied, so everything but the warnings stays real.
        session.estimateCache->estimate = estimate;
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        view->show();
        QCoreApplication::processEvents();
    }
    QFrame* banner() const { return view->findChild<QFrame*>(QString(), Qt::FindChildrenRecursively); }
    FoldHeader* header() const { return view->findChild<FoldHeader*>(); }
    // Finds the list by its place: a scroll area without the "banner" property whose parent has
    // it. Null when there is no banner. Ask again after each refresh or make(), because the banner
    // is rebuilt and an old pointer is no longer good.
    QScrollArea* rows() const
    {
        for (QScrollArea* area : view->findChildren<QScrollArea*>())
            if (area->property("banner").isNull() && area->parentWidget() && area->parentWidget()->property("banner").isValid())
                return area;
        return nullptr;
    }
};

TEST_F(EstimateBannerTest, NoWarningsNoBanner)
{
    make({});
    // The project may have narrow cuts of its own, and those alone raise the banner, so the
    // expected count depends on warningCount().
    EXPECT_EQ(view->warningsBox->count(), session.warningCount() > 0 ? 1 : 0);
}

TEST_F(EstimateBannerTest, HeaderCountsAndFoldingIsRemembered)
{
    make({"Нет в каталоге: a", "Клей тяжёл для стены", "Нет цены: b"});
    ASSERT_EQ(view->warningsBox->count(), 1);
    ASSERT_TRUE(header());
    const int cuts = session.warningCount();
    EXPECT_EQ(header()->text(), cuts > 0 ? QString("3 предупреждения, узких подрезок %1").arg(cuts) : QString("3 предупреждения"));
    ASSERT_TRUE(rows());
    // isHidden tells whether the list itself was hidden, whatever the state of the widgets around
    // it.
    EXPECT_TRUE(rows()->isHidden()) << "folded on a fresh installation";
    EXPECT_TRUE(header()->collapsed);
    view->grab().save(QString::fromStdString(shotFile("estimate-banner-folded.png")));
    Q_EMIT header()->clicked();
    EXPECT_FALSE(rows()->isHidden());
    EXPECT_FALSE(header()->collapsed);
    // Python reads the file from another process, so the setting has to be on disk by then.
    QSettings().sync();
    EXPECT_EQ(shell("python3 -c \"import configparser,sys; c=configparser.RawConfigParser(); c.read(sys.argv[1], "
                    "encoding='utf-8'); print(c.get('estimate', 'warningsOpen'))\" '" + QSettings().fileName().toStdString() + "'"),
              "true\n");
    // The list's height settles over a few layout passes.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    view->grab().save(QString::fromStdString(shotFile("estimate-banner-open.png")));
    // A refresh rebuilds it open.
    Q_EMIT ws.documentChanged();
    QCoreApplication::processEvents();
    ASSERT_TRUE(rows());
    EXPECT_FALSE(rows()->isHidden());
    Q_EMIT header()->clicked();
    // No sync is needed here: QSettings objects of one process see each other's changes at once.
    EXPECT_FALSE(QSettings().value("estimate/warningsOpen").toBool());
}

TEST_F(EstimateBannerTest, AtMostEightLinesHigh)
{
    // Set before make(), because the page takes the folding from the settings when it builds the
    // banner.
    QSettings().setValue("estimate/warningsOpen", true);
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("Предупреждение " + std::to_string(i));
    make(twelve);
    ASSERT_TRUE(rows());
    const int line = rows()->fontMetrics().lineSpacing();
    // Eight lines, each with a gap of 4 but none after the last: a line spacing of 16 would give 8
    // × 20 - 4 = 156.
    EXPECT_EQ(rows()->height(), 8 * (line + 4) - 4);
    make({"Одно", "Два", "Три"});
    ASSERT_TRUE(rows());
    EXPECT_LT(rows()->height(), 8 * (line + 4) - 4);
    EXPECT_EQ(rows()->height(), rows()->widget()->sizeHint().height());
}

}  // namespace
}  // namespace qor::ui::testing
