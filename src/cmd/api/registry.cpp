#include "cmd/api/registry.h"

#include <exception>
#include <string_view>
#include <utility>

#include "base/translation.h"
#include "cmd/api/args.h"
#include "cmd/api/labels.h"
#include "cmd/api/messages.h"
#include "cmd/tools/builtin_tools.h"

namespace qor::cmd::api {
namespace {

constexpr std::size_t kToolListLimit = 60;

// The call's own path from the path of its arguments: "calls[3].params" gives "calls[3]".
std::string callPath(const std::string& where)
{
    constexpr std::string_view kSuffix = ".params";
    return std::string_view(where).ends_with(kSuffix) ? where.substr(0, where.size() - kSuffix.size())
                                                      : where;
}

bool checkAndHandle(const Tool& tool, const nlohmann::json& args, const model::Project& project,
                    const Context& context, Built& built, Error& error, const std::string& where)
{
    nlohmann::json validated;
    if (!parseArgs(tool, args, validated, error, where)) return false;
    const Args view{&validated, where};
    built = Built{};
    if (!tool.handler(view, project, context, built, error)) {
        if (error.message.empty()) return fail(error, where, tr("команда не собрана"));
        return false;
    }
    if (!built.command) return fail(error, where, tr("команда не собрана"));
    return true;
}

}  // namespace

void Registry::add(Tool tool)
{
    fillParamLabels(tool);
    tools.push_back(std::move(tool));
}

const Tool* Registry::find(const std::string& name) const
{
    for (const Tool& tool : tools) {
        if (tool.name == name || toolUseName(tool) == name) return &tool;
    }
    return nullptr;
}

bool Registry::run(const std::string& name, const nlohmann::json& args, const model::Project& project,
                   const Context& context, Built& built, Error& error, const std::string& where) const
{
    const Tool* tool = find(name);
    if (!tool) {
        std::vector<std::string> names;
        for (const Tool& t : tools) names.push_back(t.name);
        const std::string known = joinLimited(names, kToolListLimit);
        return fail(error, where, trArgs("неизвестный инструмент «%1»; есть: %2", name, known));
    }
    // A handler that breaks its contract (an accessor asked for a key it does not hold, an empty
    // handler, a library error) fails this call instead of ending the program; the caller reverts.
    try {
        return checkAndHandle(*tool, args, project, context, built, error, where);
    } catch (const std::exception& e) {
        built = Built{};
        return fail(error, callPath(where),
                    trArgs("внутренняя ошибка инструмента «%1»: %2", tool->name, e.what()));
    }
}

const Registry& defaultRegistry()
{
    // A function-local static: its initialisation runs once even when threads race to the first use.
    static const Registry registry = [] {
        Registry built;
        registerBuiltinTools(built);
        return built;
    }();
    return registry;
}

}  // namespace qor::cmd::api
