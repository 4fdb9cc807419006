#include "base/keyword_tables.h"

#include <cmath>

#include "base/translation.h"

namespace qor::model {
namespace {

struct SolidKindLabel {
    std::string_view kind;
    std::string_view source;
};

// Russian source texts: they are translated when read, so the labels follow the language loaded at
// start-up, which happens after static initialisation.
constexpr SolidKindLabel kSolidKindLabels[] = {
    {"installation", "Инсталляция"}, {"box", "Короб"},         {"podium", "Подиум"},
    {"bathScreen", "Экран ванны"},   {"step", "Ступень"},      {"countertop", "Столешница"},
    {"shelf", "Полка"},
};

// The vector divided by its length; a zero vector is kept as it is.
std::array<double, 3> unitOrSelf(std::array<double, 3> v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0)
        for (double& c : v) c /= length;
    return v;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> solidKindLabels()
{
    std::vector<std::pair<std::string, std::string>> labels;
    labels.reserve(std::size(kSolidKindLabels));
    for (const auto& entry : kSolidKindLabels) labels.emplace_back(entry.kind, tr(entry.source));
    return labels;
}

const std::array<double, 3> mainLightDefaultDirection = unitOrSelf({0.16, 1.0, 0.22});
const std::array<double, 3> secondLightDirection = unitOrSelf({-0.6, 0.45, -0.3});

}  // namespace qor::model
