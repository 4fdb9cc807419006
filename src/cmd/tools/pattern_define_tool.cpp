// "pattern.define": an own tile pattern (a version 2 "qor-pattern" drawn in millimetres) joins the
// pattern library at once, so layout.setPattern can lay it by the returned id, and its canonical
// text joins the project's pattern list, so it travels with the project file.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/project_commands.h"
#include "cmd/tools/layout_start_helpers.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// The stored text of the project whose pattern has the id, or null.
const std::string* storedPatternText(const model::Project& project, const std::string& id)
{
    for (const std::string& text : project.patterns) {
        layout::Pattern stored;
        if (layout::parsePattern(text, stored, nullptr) && stored.id == id) return &text;
    }
    return nullptr;
}

bool defineHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const std::string where = keyPath(args, "pattern");
    layout::Pattern pattern;
    std::string problem;
    if (!layout::parsePattern(args.params->at("pattern").dump(), pattern, &problem))
        return fail(error, where, problem.empty() ? tr("нужна своя схема (\"version\": 2)") : problem);
    if (!pattern.custom) return fail(error, where, tr("нужна своя схема (\"version\": 2)"));

    // The project's own definition of the id is the first one: it enters the library before the new
    // one, so that a pattern with other content under that id is refused rather than shadowed.
    const std::string* stored = storedPatternText(project, pattern.id);
    if (stored) {
        layout::Pattern first;
        if (layout::parsePattern(*stored, first, nullptr)) layout::installPattern(std::move(first), nullptr);
    }
    if (!layout::installPattern(pattern, &problem)) return fail(error, where, problem);

    std::vector<std::string> list = project.patterns;
    if (!stored) {
        // The program's own writing of the pattern just read: a few levels deep, safe for the plain parser.
        const nlohmann::json canonical = nlohmann::json::parse(layout::customPatternText(pattern), nullptr, false);
        list.push_back(canonical.dump());
    }
    built.result["patternId"] = pattern.id;
    built.command = setPatterns(std::move(list), trArgs("Своя схема «%1»", pattern.name));
    return true;
}

}  // namespace

void addPatternDefine(Registry& registry)
{
    registry.add(Tool{"pattern.define",
                      tr("Добавить в проект свою схему раскладки (qor-pattern версии 2: плитки в мм, шов, "
                         "повтор a/b, артикулы слотов). Возвращает id схемы для layout.setPattern."),
                      {Param("pattern", ParamType::Object, tr("Схема qor-pattern v2."), true)}, defineHandler});
}

}  // namespace qor::cmd::api::detail
