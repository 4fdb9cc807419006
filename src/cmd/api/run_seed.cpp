// The hash of the project a run starts from and the seed derived from it and the script. Both are
// FNV-1a 64-bit over compact JSON texts from one start value of our own; the seed continues the
// project's hash over the script's text, so one serialisation of the project serves both.

#include <string_view>

#include "base/fnv_hash.h"
#include "base/json_io.h"
#include "cmd/api/runner.h"
#include "model/project.h"
#include "model/project_text.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

constexpr std::uint64_t kHashStart = 0x716f722d73637270ULL;  // "qor-scrp"

}  // namespace

std::uint64_t projectHash(const model::Project& project)
{
    // Built over the kept record texts: the same bytes as the project's compact JSON text.
    return model::projectTextHash(project, kHashStart);
}

std::uint64_t seedFromProjectHash(std::uint64_t hash, const Script& script)
{
    json text = scriptToJson(script);
    text.erase("seed");  // the seed being derived takes no part in it
    const std::uint64_t seed = fnv1a(hash, model::compactJsonText(text));
    return seed == 0 ? 1 : seed;
}

std::uint64_t deriveSeed(const model::Project& project, const Script& script)
{
    return seedFromProjectHash(projectHash(project), script);
}

}  // namespace qor::cmd::api
