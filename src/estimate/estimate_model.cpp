#include "estimate/estimate_model.h"

#include "base/translation.h"

namespace qor::model {
namespace {

// A group of the estimate: its key, the line kinds it holds and its source title.
struct GroupEntry {
    std::string_view key;
    std::string_view kind;  // empty: every kind no other group takes
    std::string_view title;
};

constexpr GroupEntry kGroups[] = {
    {"group:tiles", "tile", "Плитка"},
    {"group:materials", "", "Материалы"},
    {"group:objects", "object", "Сантехника и мебель"},
    {"group:profiles", "profile", "Профили и погонаж"},
    {"group:works", "work", "Работы и услуги"},
};

}  // namespace

std::string groupKeyOfKind(std::string_view kind)
{
    for (const GroupEntry& g : kGroups)
        if (!g.kind.empty() && g.kind == kind) return std::string(g.key);
    return "group:materials";
}

std::string groupTitle(std::string_view groupKey)
{
    for (const GroupEntry& g : kGroups)
        if (g.key == groupKey) return tr(g.title);
    return std::string(groupKey);
}

const std::vector<std::string>& estimateGroups()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const GroupEntry& g : kGroups) out.emplace_back(g.key);
        return out;
    }();
    return keys;
}

}  // namespace qor::model
