#include "cmd/tools/tool_detail.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <memory>
#include <utility>

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "model/catalog.h"
#include "model/enums.h"
#include "model/room.h"
#include "room/plan_sync.h"
#include "room/surface_kinds.h"
#include "surface/room_validation.h"

namespace qor::cmd::api::detail {

std::vector<std::string> substrateNames()
{
    constexpr int kSubstrateCount = 8;
    std::vector<std::string> names;
    for (int kind = 0; kind < kSubstrateCount; ++kind)
        names.emplace_back(model::substrateName(static_cast<model::BaseMaterial>(kind)));
    return names;
}

bool buildPlanEdit(std::string label, PlanEditFunction edit, Built& built, const model::Catalog* catalog)
{
    built.sync = std::make_shared<model::SyncReport>();
    model::SyncOptions options;
    options.catalog = catalog;
    built.command = planEdit(std::move(label), std::move(edit), built.sync, options);
    return true;
}

void refineTypeInCommand(const model::Room& room, const Context& context, Built& built,
                         std::function<void(model::Room&)> edit)
{
    if (!context.catalog || !built.command) return;
    model::Room refined = room;
    if (!refined.adoptGuessedKind(*context.catalog)) return;
    const model::RoomKind kind = refined.type;
    const std::string title = model::roomKindTitle(kind);
    built.result["roomType"] = title;
    std::string label = trArgs("%1 · тип «%2»", built.command->label(), title);
    built.command = editRoom(room.id, std::move(label), [edit = std::move(edit), kind](model::Room& target) {
        edit(target);
        target.type = kind;
    });
}

void buildAddObject(const model::Room& room, const model::Object& object, const Context& context, Built& built)
{
    model::Object placed = object;
    model::restOnBlock(room, placed);
    model::Room after = room;
    after.objects.push_back(placed);
    warnNewConflicts(room, after, context, built);
    built.result["objectId"] = object.id;
    built.command = addObject(room.id, placed);
    refineTypeInCommand(after, context, built, [placed](model::Room& target) { target.objects.push_back(placed); });
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A room check message taken apart: its words with every figure in it turned into one '#', the
// figures that name something (a wall's number, a figure in a name) kept in the words, and the
// figures that measure how far the problem goes (a length in millimetres, a slope in per cent) set
// aside in their order.
struct ProblemText {
    std::string words;
    std::vector<double> measures;
};

// A figure followed by " мм" or " %" measures the problem; any other names its subject.
bool measuresAt(const std::string& message, std::size_t after)
{
    const std::string_view rest = std::string_view(message).substr(after);
    return rest.starts_with(" мм") || rest.starts_with(" %");
}

ProblemText problemText(const std::string& message)
{
    ProblemText text;
    for (std::size_t k = 0; k < message.size(); ++k) {
        if (!isDigit(message[k])) {
            text.words += message[k];
            continue;
        }
        // Digits with a decimal comma or point between them make one figure.
        std::string figure(1, message[k]);
        while (k + 1 < message.size() &&
               (isDigit(message[k + 1]) ||
                (k + 2 < message.size() && (message[k + 1] == ',' || message[k + 1] == '.') && isDigit(message[k + 2]))))
        {
            const char c = message[++k];
            figure += c == ',' ? '.' : c;
        }
        double value = 0.0;
        std::from_chars(figure.data(), figure.data() + figure.size(), value);
        if (measuresAt(message, k + 1)) {
            text.words += '#';
            text.measures.push_back(value);
        } else {
            text.words += figure;
        }
    }
    return text;
}

// Whether `after` is the problem `before` was, made no worse: the same words about the same
// subject, and no measure of it grown.
bool sameProblemNoWorse(const ProblemText& before, const ProblemText& after)
{
    if (before.words != after.words || before.measures.size() != after.measures.size()) return false;
    for (std::size_t k = 0; k < after.measures.size(); ++k)
        if (after.measures[k] > before.measures[k]) return false;
    return true;
}

}  // namespace

std::string firstNewProblem(const model::Room& before, const model::Room& after, ProblemMatch match)
{
    // Counted, not only looked up: a third twin of two niches that already overlap repeats their
    // message word for word, and is still a new problem. Each old problem excuses one new one.
    std::vector<std::string> old = model::checkRoom(before);
    for (const std::string& message : model::checkRoom(after)) {
        auto seen = std::find(old.begin(), old.end(), message);
        if (seen == old.end() && match == ProblemMatch::NoWorse) {
            const ProblemText now = problemText(message);
            seen = std::find_if(old.begin(), old.end(),
                                [&now](const std::string& was) { return sameProblemNoWorse(problemText(was), now); });
        }
        if (seen == old.end()) return message;
        old.erase(seen);
    }
    return {};
}

std::string firstGivenKeyPath(const Args& args, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        if (args.has(key)) return keyPath(args, key);
    return keyPath(args, keys.front());
}

}  // namespace qor::cmd::api::detail
