// The drawing tools' pages and the own-tile form in the main window, at the default window size and at
// the minimum: a niche with shelves made over the shipped catalogue with the material its page shows,
// sizes a tool or a tile cannot have refused at their fields, empty taken where a field says it is
// automatic, a refusal scrolled into view, and texts that name things by their names.

#include <cstdlib>
#include <iostream>
#include <string_view>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "cmd/api/registry.h"
#include "platform/build_info.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/tile_preview.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class ToolFieldsTest : public WindowTest {
protected:
    // The section a test opens is remembered for the page in memory: the next test starts afresh.
    ~ToolFieldsTest() override { detail::resetRememberedSections(); }

    /// The window at the size over the catalogue of the data folder the sources ship, with a
    /// 2 000 × 1 500 mm room open; level-2 messages are kept.
    MainWindow& openAt(QSize size)
    {
        session.config.dataDir = platform::buildDataDir();
        session.loadLibraries(false);
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        QApplication::setActiveWindow(&w);
        QObject::connect(w.workspace, &Workspace::message, [this](const QString& text, int level) {
            if (level == 2) errors << text;
            last = text;
        });
        processPending();
        return w;
    }
    void useTool(int tool)
    {
        window->toolAction(tool)->trigger();
        processPending();
    }
    /// The value field of the property panel with the caption.
    ValueField* field(const QString& caption) const
    {
        for (ValueField* f : window->inspector->findChildren<ValueField*>())
            for (const QLabel* label : f->findChildren<QLabel*>())
                if (window->inspector->page && window->inspector->page->isAncestorOf(f))
                if (label != f->messageLabel() && label->text() == caption) return f;
        return nullptr;
    }
    /// The drop-down of the property panel under the caption.
    QComboBox* combo(const QString& caption) const
    {
        for (QComboBox* c : window->inspector->findChildren<QComboBox*>())
            for (const QLabel* label : c->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (window->inspector->page && window->inspector->page->isAncestorOf(c) && label->text() == caption) return c;
        return nullptr;
    }
    /// Picks the entry of the drop-down whose text it is, as a click on it does.
    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        processPending();
    }
    /// Types the text into the field as the user does and presses Enter.
    static void enter(ValueField* f, const QString& text)
    {
        f->editor()->setFocus(Qt::MouseFocusReason);
        f->editor()->setText(text);
        Q_EMIT f->editor()->textEdited(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f->editor(), &press);
        processPending();
    }
    static QString refusal(const ValueField* f)
    {
        return f->editor()->property("error").toBool() ? f->messageLabel()->text() : QString();
    }
    /// Leaves the field for the plan, as a click on it does.
    void leave()
    {
        window->planView->setFocus(Qt::MouseFocusReason);
        processPending();
    }
    /// A left click at a point of the plan in mm.
    void clickPlan(geom::Vec2 mm)
    {
        PlanView* plan = window->planView;
        const QPointF at = plan->toScreen(mm);
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, plan->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(plan, &event);
        }
        processPending();
    }
    /// Grabs the window into the pictures' folder, when one is named.
    void shot(const char* name, QSize size) const
    {
        const char* dir = std::getenv("QOR_SHOT_DIR");
        if (!dir) return;
        const QString path = QStringLiteral("%1/%2-%3.png").arg(QString::fromUtf8(dir), QString::fromUtf8(name)).arg(size.width());
        window->grab().save(path);
        std::cout << "screenshot: " << path.toStdString() << '\n';
    }

    QStringList errors;
    QString last;
};

// Niche tool, «Полок» 2, a click on a wall: the shipped catalogue has no glass, so the page shows
// shelves tiled like the wall, and the niche is made with them.
TEST_F(ToolFieldsTest, ANicheWithShelvesIsMadeOverTheShippedCatalogueAsItsPageShowsOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        useTool(6);
        w.inspector->goToSection(w.inspector->sectionIndexByTitle(QString::fromUtf8("Полки и отделка")));
        processPending();
        QComboBox* shelves = combo(QString::fromUtf8("Полок"));
        ASSERT_NE(shelves, nullptr);
        choose(shelves, QStringLiteral("2"));
        QComboBox* material = combo(QString::fromUtf8("Материал полок"));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->currentText(), QString::fromUtf8("Плитка стены"));
        EXPECT_EQ(material->currentData().toString(), shelfMaterialInForce(w.workspace->toolSettings, session.catalog));
        clickPlan({60, 750});
        const std::vector<model::Niche>& niches = session.project.rooms.at(0).niches;
        ASSERT_EQ(niches.size(), 1u) << errors.join('\n').toStdString();
        EXPECT_EQ(niches[0].shelves, 2);
        EXPECT_TRUE(niches[0].shelfMaterial.empty() || niches[0].shelfMaterial == "none") << niches[0].shelfMaterial;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        window.reset();
    }
}

// «Шаг ряда» and the wall tool's «Высота» say in their placeholders what empty is: they take it. The
// column's side and the block's height and depth take no size the tools cannot make, and say the
// smallest they make.
TEST_F(ToolFieldsTest, EmptyIsTakenWhereItIsAutomaticAndTooSmallSizesAreRefusedAtTheFieldOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        ToolSettings& s = w.workspace->toolSettings;
        useTool(6);
        choose(combo(QString::fromUtf8("Ряд ниш")), QString::fromUtf8("Ряд из 3"));
        ValueField* step = field(QString::fromUtf8("Шаг ряда"));
        ASSERT_NE(step, nullptr);
        enter(step, QStringLiteral("900"));
        EXPECT_EQ(s.nicheRowStep, 900);
        enter(step, QString());
        EXPECT_EQ(refusal(step), QString());
        EXPECT_EQ(s.nicheRowStep, 0) << "empty is the automatic step";
        EXPECT_EQ(step->text(), QString());

        struct Case {
            int tool;
            const char* caption;
            double ToolSettings::*setting;
        };
        const Case cases[] = {{5, "Сторона (щелчком)", &ToolSettings::columnSide},
                              {4, "Высота", &ToolSettings::blockHeight},
                              {4, "Глубина от стены", &ToolSettings::blockDepth}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            useTool(c.tool);
            const double before = s.*c.setting;
            for (const char* typed : {"0,5", "19"}) {
                ValueField* f = field(QString::fromUtf8(c.caption));
                ASSERT_NE(f, nullptr);
                enter(f, QString::fromUtf8(typed));
                EXPECT_TRUE(refusal(f).contains(QString::fromUtf8("20 мм"))) << refusal(f).toStdString();
                EXPECT_TRUE(refusal(f).contains(QString::fromUtf8(typed))) << refusal(f).toStdString();
                EXPECT_EQ(s.*c.setting, before);
                leave();
            }
            enter(field(QString::fromUtf8(c.caption)), QStringLiteral("20"));
            EXPECT_EQ(s.*c.setting, 20);
            EXPECT_EQ(refusal(field(QString::fromUtf8(c.caption))), QString());
        }

        // The column of 20 mm, the smallest the tool takes, is made by a click.
        useTool(5);
        const std::size_t solids = session.project.rooms.at(0).solids.size();
        clickPlan({1000, 750});
        EXPECT_EQ(session.project.rooms.at(0).solids.size(), solids + 1) << last.toStdString();

        w.newProject(QStringLiteral("План"));
        processPending();
        useTool(1);
        ValueField* height = field(QString::fromUtf8("Высота"));
        ASSERT_NE(height, nullptr);
        enter(height, QStringLiteral("2400"));
        EXPECT_EQ(s.wallHeight, 2400);
        enter(height, QString());
        EXPECT_EQ(refusal(height), QString());
        EXPECT_EQ(s.wallHeight, 0) << "empty is the floor's height";
        window.reset();
    }
}

// A size a tool field takes is held to the tenth of a millimetre its field shows, and the field, the
// status line and what the tool makes say one value: the window's sill of 0,5 is 0,5 everywhere, one
// of 0.0001, which would show as 0, is refused with the rounding named, and the window made with a
// sill of 0 stands on the floor. A size under the smallest the tool makes is refused at the field with
// that smallest: a niche is never cut shallower than 10 mm. The face's joint of 0.0001 is refused as
// the sill is.
TEST_F(ToolFieldsTest, ToolSizesAreTakenAsTheirFieldsShowThemOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        ToolSettings& s = w.workspace->toolSettings;
        struct Case {
            int tool;
            const char* caption;
            double ToolSettings::*setting;
            const char* typed;
            double taken;         ///< the setting after it; NaN: refused, the setting as it was
            const char* shown;    ///< the field's text after it, or a part of the refusal
        };
        const double refused = std::nan("");
        const Case cases[] = {
            {3, "Низ от пола", &ToolSettings::windowSill, "0,5", 0.5, "0,5"},
            {3, "Низ от пола", &ToolSettings::windowSill, "12,34", 12.3, "12,3"},
            {3, "Низ от пола", &ToolSettings::windowSill, "0.0001", refused, "округляется до 0 мм"},
            {3, "Низ от пола", &ToolSettings::windowSill, "0", 0, "0"},
            {6, "Глубина", &ToolSettings::nicheDepth, "0,5", refused, "не меньше 10 мм"},
            {6, "Глубина", &ToolSettings::nicheDepth, "9,9", refused, "не меньше 10 мм"},
            {6, "Глубина", &ToolSettings::nicheDepth, "10", 10, "10"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
            useTool(c.tool);
            const double before = s.*c.setting;
            ValueField* f = field(QString::fromUtf8(c.caption));
            ASSERT_NE(f, nullptr);
            last.clear();
            enter(f, QString::fromUtf8(c.typed));
            if (std::isnan(c.taken)) {
                EXPECT_TRUE(refusal(f).contains(QString::fromUtf8(c.shown))) << refusal(f).toStdString();
                EXPECT_TRUE(refusal(f).contains(QString::fromUtf8(c.typed))) << refusal(f).toStdString();
                EXPECT_EQ(s.*c.setting, before);
                leave();
                continue;
            }
            EXPECT_EQ(refusal(f), QString());
            EXPECT_DOUBLE_EQ(s.*c.setting, c.taken);
            EXPECT_EQ(f->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(last, QString::fromUtf8("Инструмент: %1 мм").arg(QString::fromUtf8(c.shown)));
            leave();
        }
        // The window made with the sill of 0 stands on the floor.
        useTool(3);
        ASSERT_EQ(s.windowSill, 0);
        clickPlan({1000, 40});
        const std::vector<model::Opening>& openings = session.project.rooms.at(0).openings;
        ASSERT_EQ(openings.size(), 1u) << last.toStdString() << errors.join('\n').toStdString();
        EXPECT_EQ(openings[0].y, 0);
        w.workspace->setTool(0);
        processPending();

        // The floor's joint, on the face's page.
        session.project.rooms.edit(0).finishes["floor"].skuSlots = {"T"};
        addTiles({{"T", "#b0c4de"}});
        ++session.catalogVersion;
        ++session.documentVersion;
        Q_EMIT w.workspace->documentChanged();
        w.workspace->select({2, session.project.rooms.at(0).id, "floor", {}, -1});
        processPending();
        ValueField* joint = nullptr;
        for (ValueField* v : w.inspector->page->findChildren<ValueField*>())
            if (v->argName == "joint") joint = v;
        ASSERT_NE(joint, nullptr);
        const double laid = session.project.rooms.at(0).finishes.at("floor").params.joint;
        ASSERT_NE(laid, 0);
        enter(joint, QStringLiteral("0.0001"));
        processPending();
        EXPECT_EQ(session.project.rooms.at(0).finishes.at("floor").params.joint, laid);
        for (ValueField* v : w.inspector->page->findChildren<ValueField*>()) {
            if (v->argName == "joint") {
                EXPECT_TRUE(refusal(v).contains(QString::fromUtf8("значение 0.0001 мм округляется до 0 мм")))
                    << refusal(v).toStdString();
            }
        }
        window.reset();
    }
}

// «Длина» and «Толщина» of the own tile refuse what no tile has on Enter and keep saying it once
// left, with the limits the save holds the card to; sound sizes and an empty thickness pass.
TEST_F(ToolFieldsTest, TheOwnTileFormRefusesSizesNoTileHasAtTheFieldOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        w.inspector->openPage(QStringLiteral("newTile"));
        processPending();
        struct Case {
            const char* caption;
            const char* typed;
            const char* reason;  ///< empty: taken
        };
        const Case cases[] = {
            {"Длина", "-100", "Размер должен быть больше нуля"},
            {"Длина", "0", "Размер должен быть больше нуля"},
            {"Длина", "0,5", "Сторона меньше 10 мм"},
            {"Длина", "99999999999999999999", "Размер больше 3600 мм"},
            {"Длина", "12 000", "Размер больше 3600 мм"},
            {"Длина", "4000", "Размер больше 3600 мм"},
            {"Длина", "1200", ""},
            {"Толщина", "-100", "Толщина -100 мм вне диапазона 3–40 мм"},
            {"Толщина", "0,5", "Толщина 0,5 мм вне диапазона 3–40 мм"},
            {"Толщина", "10000", "Толщина 10000 мм вне диапазона 3–40 мм"},
            {"Толщина", "12 000", "Толщина 12 000 мм вне диапазона 3–40 мм"},
            {"Толщина", "", ""},
            {"Толщина", "10", ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
            ValueField* f = field(QString::fromUtf8(c.caption));
            ASSERT_NE(f, nullptr);
            enter(f, QString::fromUtf8(c.typed));
            EXPECT_TRUE(f->editor()->hasFocus());
            const QString reason = QString::fromUtf8(c.reason);
            if (reason.isEmpty()) {
                EXPECT_EQ(refusal(f), QString());
            } else {
                EXPECT_TRUE(refusal(f).contains(reason)) << refusal(f).toStdString();
                EXPECT_TRUE(f->messageLabel()->isVisible());
            }
            if (std::string_view(c.typed) == "4000") shot("own-tile-length-refused", size);
            // Left, the refused text stays in the form with its reason, for the user to mend.
            leave();
            EXPECT_EQ(f->text(), QString::fromUtf8(c.typed));
            if (!reason.isEmpty()) { EXPECT_TRUE(refusal(f).contains(reason)) << refusal(f).toStdString(); }
        }
        EXPECT_EQ(w.inspector->tileDraft.length, "1200");
        EXPECT_EQ(w.inspector->tileDraft.thickness, "10");
        window.reset();
    }
}

// The own tile's form shows what is in force: the preview draws the last sides taken, never a
// refused one nor a number typed on the way to it, and a refused text keeps its mark while another
// tab hides the form or the page is built again.
TEST_F(ToolFieldsTest, TheOwnTileFormShowsWhatIsInForceOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        w.inspector->openPage(QStringLiteral("newTile"));
        processPending();
        const auto drawn = [&w] {
            const TilePreview* preview = w.inspector->page->findChild<TilePreview*>();
            return preview ? detail::previewSides(w.inspector->tileDraft) : std::pair(0.0, 0.0);
        };
        // Typed key by key over the field's text, then Enter: "12 000" passes "12" on its way.
        const auto typeKeys = [](ValueField* f, const char* text) {
            f->editor()->setFocus(Qt::MouseFocusReason);
            f->editor()->selectAll();
            for (const QChar c : QString::fromUtf8(text)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(f->editor(), &press);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(f->editor(), &enter);
            processPending();
        };
        enter(field(QString::fromUtf8("Длина")), QStringLiteral("1200"));
        EXPECT_EQ(drawn(), std::pair(1200.0, 600.0));
        const char* const refused[][3] = {
            {"Длина", "12 000", "Размер больше 3600 мм — таких плит не выпускают, проверьте единицы"},
            {"Ширина", "5", "Сторона меньше 10 мм"},
            {"Толщина", "-100", "Толщина -100 мм вне диапазона 3–40 мм"},
        };
        for (const auto& [caption, typed, reason] : refused) {
            typeKeys(field(QString::fromUtf8(caption)), typed);
            EXPECT_TRUE(refusal(field(QString::fromUtf8(caption))).startsWith(QString::fromUtf8(reason))) << typed;
            EXPECT_EQ(drawn(), std::pair(1200.0, 600.0)) << typed;
        }
        shot("own-tile-in-force", size);
        leave();
        for (const int tab : {4, 2, 3}) {
            SCOPED_TRACE(tab);
            w.setTab(tab);
            processPending();
            w.setTab(0);
            processPending();
            for (const auto& [caption, typed, reason] : refused) {
                const ValueField* f = field(QString::fromUtf8(caption));
                ASSERT_NE(f, nullptr) << caption;
                EXPECT_EQ(f->text().toStdString(), typed);
                EXPECT_TRUE(refusal(f).startsWith(QString::fromUtf8(reason))) << caption << ": " << refusal(f).toStdString();
                EXPECT_TRUE(f->messageLabel()->isVisible()) << caption;
            }
            EXPECT_EQ(drawn(), std::pair(1200.0, 600.0));
        }
        window.reset();
    }
}

// Light tool, a strip «Вертикально на стене», «Длина ленты» -100: the reason stands in view, clear of
// the panel's faded bottom edge, without a scroll by the user.
TEST_F(ToolFieldsTest, ARefusedFieldsReasonIsScrolledIntoViewOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        w.workspace->toolSettings.lightPreset = QStringLiteral("strip-4000-10w");
        useTool(11);
        choose(combo(QString::fromUtf8("Крепление ленты")), QString::fromUtf8("Вертикально на стене"));
        ValueField* length = field(QString::fromUtf8("Длина ленты"));
        ASSERT_NE(length, nullptr);
        enter(length, QStringLiteral("-100"));
        ASSERT_FALSE(refusal(length).isEmpty());
        shot("strip-length-refused", size);
        const QWidget* viewport = w.inspector->viewport();
        const QLabel* reason = length->messageLabel();
        const QRect at(reason->mapTo(viewport, QPoint(0, 0)), reason->size());
        EXPECT_TRUE(viewport->rect().contains(at)) << at.top() << "…" << at.bottom() << " of " << viewport->height();
        const QWidget* fade = w.inspector->fade;
        ASSERT_NE(fade, nullptr);
        if (fade->isVisible()) {
            EXPECT_LE(at.bottom(), fade->geometry().top())
                << "the reason ends at " << at.bottom() << " under the fade from " << fade->geometry().top() << " scroll " << w.inspector->verticalScrollBar()->value() << "/" << w.inspector->verticalScrollBar()->maximum() << " focus " << length->editor()->hasFocus();
        }
        window.reset();
    }
}

// The status line names the chosen light by its name; the palette's niche row names its fields by
// their labels, not by the names of the call's arguments.
TEST_F(ToolFieldsTest, TextsNameLightsAndFieldsByTheirNamesOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        useTool(11);
        ClickCard* strip = nullptr;
        for (ClickCard* card : w.inspector->findChildren<ClickCard*>())
            for (const QLabel* label : card->findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8("Лента 4000K 10 Вт/м")) strip = card;
        ASSERT_NE(strip, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
        QApplication::sendEvent(strip, &release);
        processPending();
        EXPECT_EQ(w.workspace->toolSettings.lightPreset, QStringLiteral("strip-4000-10w"));
        EXPECT_EQ(last, QString::fromUtf8("Светильник: Лента 4000K 10 Вт/м"));

        w.openCommandPalette(QString::fromUtf8("Ряд ниш"));
        ASSERT_GE(w.palette->rowCount(), 1);
        EXPECT_EQ(w.palette->rowText(0), QString::fromUtf8("Ряд ниш"));
        for (int row = 0; row < w.palette->rowCount(); ++row)
            for (const char* name : {"count", "step"})
                EXPECT_FALSE(w.palette->rowText(row).contains(QString::fromLatin1(name))) << w.palette->rowText(row).toStdString();
        w.palette->hide();
        window.reset();
    }
}

}  // namespace
}  // namespace qor::ui::testing
