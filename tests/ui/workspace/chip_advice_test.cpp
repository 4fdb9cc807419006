// What a length chip of the context bar advises when it refuses a typed size is a value the same
// chip takes: over every length chip of every selection of the furnished bathroom, a refusal's
// figure typed again goes through, following a fixed range that answers before the thing's own
// limit to that limit; where it advises 0 or the least length kept, neither is refused by a limit.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include <rapidcheck/gtest.h>

#include "advice_fixture.h"
#include "ui/kit/chip_edit.h"
#include "ui/workspace/context_fields.h"

namespace qor::ui::testing {
namespace {

class ChipAdvice : public AdviceFixture {
protected:
    QWidget bar;

    /// The length chips of every selection, by selection and caption.
    std::vector<std::pair<desktop::Selection, QString>> lengthChips()
    {
        std::vector<std::pair<desktop::Selection, QString>> out;
        for (const desktop::Selection& pick : picks())
            for (const ContextField& field : contextFields(ws, pick))
                if (field.kind == LengthKind) out.emplace_back(pick, field.label);
        return out;
    }
    /// Types the text into a chip of the caption built for the selection as the bar builds it and
    /// commits it: empty when it is taken, else the refusal at the chip. A size taken is undone.
    std::string typeIntoChip(const desktop::Selection& pick, const QString& label, const QString& text)
    {
        for (const ContextField& field : contextFields(ws, pick)) {
            if (field.label != label) continue;
            const std::size_t steps = session.history->undoCount();
            ChipEdit chip(field, &bar);
            chip.setText(text);
            if (chip.commit()) {
                if (session.history->undoCount() > steps) ws.undo();
                return {};
            }
            return chip.refusal().toStdString();
        }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return {};
    }
    std::string adviceNotTaken(const desktop::Selection& pick, const QString& label, double typed)
    {
        // A room's or a plan wall's height is the ceiling of what stands in the room.
        const bool ceiling = (pick.kind == 1 || pick.kind == 8) && label == QStringLiteral("В");
        return testing::adviceNotTaken(
            typed, ceiling, [&](const QString& text) { return typeIntoChip(pick, label, text); }, unadvised);
    }
    int unadvised = 0;  ///< refusals that named no value to type
};

// The sizes the table types: under the tenth a chip keeps, 0, a negative, past every wall and room.
TEST_F(ChipAdvice, EveryLengthChipTakesWhatItsRefusalAdvises)
{
    const auto chips = lengthChips();
    std::set<int> kinds;
    for (const auto& [pick, label] : chips) {
        kinds.insert(pick.kind);
        for (const double typed : {0.0001, -0.0001, 0.0, -100.0, 100000.0}) {
            SCOPED_TRACE(pickName(pick) + " «" + label.toStdString() + "» " + typedSizeText(typed).toStdString());
            EXPECT_EQ(adviceNotTaken(pick, label, typed), "");
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12})) << "every kind with length chips is reached";
    std::printf("%d refusals named no value to type\n", unadvised);
}

using ChipAdviceProperties = ChipAdvice;

// Whatever size is typed at whichever length chip, what its refusal advises is taken there. One
// project serves every case, each case undoing what it changed.
TEST_F(ChipAdviceProperties, ARefusalsAdviceIsTakenAtTheSameChip)
{
    const auto chips = lengthChips();
    rc::detail::checkGTest([this, &chips] {
        const auto [pick, label] = *rc::gen::elementOf(chips);
        const double typed = *typedSizes();
        RC_TAG(pick.kind);
        const int before = unadvised;
        const std::string trail = adviceNotTaken(pick, label, typed);
        RC_CLASSIFY(unadvised > before, "a refusal names no value to type");
        RC_LOG() << pickName(pick) << " «" << label.toStdString() << "» " << typedSizeText(typed).toStdString() << "\n"
                 << trail;
        RC_ASSERT(trail.empty());
    });
}

}  // namespace
}  // namespace qor::ui::testing
