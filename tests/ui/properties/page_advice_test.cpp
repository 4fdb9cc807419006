// What a length field of the property panel advises when it refuses a typed size is a value the same
// field takes: over every length field of the page of every selection of the furnished bathroom, a
// refusal's figure typed again goes through, following a fixed range that answers before the thing's
// own limit to that limit; where it advises 0 or the least length kept, neither is refused by a limit.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>

#include <rapidcheck/gtest.h>

#include "ui/kit/fold_section.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/workspace/advice_fixture.h"

namespace qor::ui::testing {
namespace {

/// A length field of a page: the selection that shows it, the page's section it stands in (-1 on a
/// page of one), its argument and its place among the section's fields of that argument.
struct PageField {
    desktop::Selection pick;
    int section = -1;
    QString arg;
    int nth = 0;
};

class PageAdvice : public AdviceFixture {
protected:
    std::unique_ptr<Inspector> panel;

    PageAdvice()
    {
        // The sections an earlier test of the run opened or folded stay so for the process.
        detail::resetRememberedSections();
        detail::foldedTitles().clear();
        panel = std::make_unique<Inspector>(&ws, nullptr);
        panel->resize(360, 900);
        panel->show();
        settle();
    }
    ~PageAdvice() override
    {
        panel.reset();
        detail::resetRememberedSections();
        QSettings().clear();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    /// The page's length fields open to typing, in the page's order.
    std::vector<ValueField*> lengthFieldsShown() const
    {
        std::vector<ValueField*> out;
        if (!panel->page) return out;
        for (ValueField* f : panel->page->findChildren<ValueField*>())
            if (f->editor()->suffix() == QStringLiteral("мм") && f->isVisibleTo(panel.get()) && f->editor()->isEnabled() &&
                !f->editor()->isReadOnly())
                out.push_back(f);
        return out;
    }
    /// The page of the selection, at the section when it has several (each shown by itself).
    void show(const desktop::Selection& pick, int section = -1)
    {
        if (ws.selection != pick || !panel->page) {
            ws.select(pick);
            panel->scheduleRebuild();
            settle();
        }
        if (section >= 0 && panel->currentSection != section) {
            panel->goToSection(section);
            settle();
        }
    }
    /// The length fields of every selection's page.
    std::vector<PageField> pageFields()
    {
        std::vector<PageField> out;
        std::set<std::string> wallsOf;
        for (const desktop::Selection& pick : picks()) {
            // The walls of a room share one page and its limits: the first one stands for them all.
            if (pick.kind == 3 && !wallsOf.insert(pick.roomId).second) continue;
            show(pick);
            // A page of several sections shows one at a time.
            std::vector<int> sections = {-1};
            if (panel->sections.size() >= 2) {
                sections.clear();
                for (int i = 0; i < static_cast<int>(panel->sections.size()); ++i) sections.push_back(i);
            }
            for (const int section : sections) {
                show(pick, section);
                std::vector<QString> seen;
                for (ValueField* f : lengthFieldsShown()) {
                    const int nth = static_cast<int>(std::count(seen.begin(), seen.end(), f->argName));
                    seen.push_back(f->argName);
                    out.push_back({pick, section, f->argName, nth});
                }
            }
        }
        return out;
    }
    ValueField* find(const PageField& field) const
    {
        int nth = 0;
        for (ValueField* f : lengthFieldsShown())
            if (f->argName == field.arg && nth++ == field.nth) return f;
        return nullptr;
    }
    /// Types the text into the field on its page and commits it as Enter does: empty when it is taken,
    /// else the refusal under the field. A size taken is undone, and a drawing tool's setting (a
    /// face's belt), which the field writes in place with no step to undo, is set back as it was.
    std::string typeIntoField(const PageField& field, const QString& text)
    {
        show(field.pick, field.section);
        ValueField* f = find(field);
        if (!f) {
            ADD_FAILURE() << "no field " << field.arg.toStdString();
            return {};
        }
        const std::size_t steps = session.history->undoCount();
        const ToolSettings settings = ws.toolSettings;
        f->editor()->setText(text);
        f->editor()->setModified(true);
        f->commit();
        const bool refused = f->editor()->property("error").toBool();
        const std::string why = refused ? f->messageLabel()->text().toStdString() : std::string();
        // Undone before the page is built again for the change: it is built once, for the undo.
        if (session.history->undoCount() > steps) ws.undo();
        ws.toolSettings = settings;
        settle();
        if (refused && why.empty()) return "(refused without a reason)";
        return why;
    }
    std::string adviceNotTaken(const PageField& field, double typed)
    {
        const bool ceiling = field.pick.kind == 1 && field.arg == QStringLiteral("height");
        return testing::adviceNotTaken(
            typed, ceiling, [&](const QString& text) { return typeIntoField(field, text); }, unadvised);
    }
    int unadvised = 0;  ///< refusals that named no value to type
};

using PageAdviceProperties = PageAdvice;

// Every length field of every page, at every kind of selection, takes what its refusals advise: for a
// size under the tenth a field keeps, then for whatever size is typed at whichever field. One project
// serves every case, each case undoing what it changed: a project and its panel built anew for each
// would take most of the time.
TEST_F(PageAdviceProperties, ARefusalsAdviceIsTakenAtTheSameField)
{
    const std::vector<PageField> fields = pageFields();
    std::set<int> kinds;
    for (const PageField& field : fields) {
        kinds.insert(field.pick.kind);
        SCOPED_TRACE(pickName(field.pick) + " §" + std::to_string(field.section) + " " + field.arg.toStdString() + "#" +
                     std::to_string(field.nth));
        EXPECT_EQ(adviceNotTaken(field, 0.0001), "");
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12})) << "every kind with length fields is reached";
    std::printf("%zu fields; %d refusals named no value to type\n", fields.size(), unadvised);
    rc::detail::checkGTest([this, &fields] {
        const PageField field = *rc::gen::elementOf(fields);
        const double typed = *typedSizes();
        RC_TAG(field.pick.kind);
        const int before = unadvised;
        const std::string trail = adviceNotTaken(field, typed);
        RC_CLASSIFY(unadvised > before, "a refusal names no value to type");
        RC_LOG() << pickName(field.pick) << " §" << field.section << " " << field.arg.toStdString() << "#" << field.nth
                 << " " << typedSizeText(typed).toStdString() << "\n"
                 << trail;
        RC_ASSERT(trail.empty());
    });
}

}  // namespace
}  // namespace qor::ui::testing
