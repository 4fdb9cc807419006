#include "layout/pattern_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/fail.h"
#include "base/translation.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"
#include "layout/search_cache.h"

namespace qor::layout {
namespace {

const Pattern* findBuiltin(std::string_view id)
{
    for (const Pattern& p : model::builtinPatterns())
        if (p.id == id) return &p;
    return nullptr;
}

// The caller holds the registry mutex.
const Pattern* findRegistered(const PatternRegistry& registry, std::string_view id)
{
    for (const Pattern& p : registry.patterns)
        if (p.id == id) return &p;
    return nullptr;
}

// The known pattern of the id, or null after appending the pattern. Looking up and appending
// under one lock keeps two threads from adding the same id twice.
const Pattern* appendUnlessKnown(Pattern& pattern)
{
    if (const Pattern* known = findBuiltin(pattern.id)) return known;
    PatternRegistry& registry = patternRegistry();
    std::lock_guard lock(registry.mutex);
    if (const Pattern* known = findRegistered(registry, pattern.id)) return known;
    registry.patterns.push_back(std::move(pattern));
    noteLayoutInputsChanged();
    return nullptr;
}

// Whether two patterns lay the same tiles. Custom patterns compare as they are stored, so a pattern
// read back from its own text (rounded to 0.001 mm, an empty name replaced by the id) still counts
// as the one the editor built.
bool sameContent(const Pattern& a, const Pattern& b)
{
    if (!a.custom || !b.custom) return a == b;
    auto stored = [](const Pattern& p) {
        nlohmann::json j = customPatternJson(p);
        if (p.name.empty()) j["name"] = p.id;
        return j;
    };
    return stored(a) == stored(b);
}

bool acceptKnown(const Pattern& known, const Pattern& pattern, std::string* error)
{
    if (sameContent(known, pattern)) return true;
    return fail(error, trArgs("схема с id «%1» уже есть и отличается — сохраните свою под другим id", pattern.id));
}

std::string duplicateMessage(const std::string& id)
{
    return trArgs("схема с id «%1» уже есть — выберите другой id", id);
}

}  // namespace

PatternRegistry& patternRegistry()
{
    static PatternRegistry registry;
    return registry;
}

const Pattern* findPattern(std::string_view id)
{
    if (const Pattern* p = findBuiltin(id)) return p;
    PatternRegistry& registry = patternRegistry();
    std::lock_guard lock(registry.mutex);
    return findRegistered(registry, id);
}

std::vector<const Pattern*> allPatterns()
{
    std::vector<const Pattern*> out;
    for (const Pattern& p : model::builtinPatterns()) out.push_back(&p);
    PatternRegistry& registry = patternRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Pattern& p : registry.patterns) out.push_back(&p);
    return out;
}

bool addPattern(Pattern pattern, std::string* error)
{
    std::string problem = checkPattern(pattern);
    if (!problem.empty()) return fail(error, std::move(problem));
    if (appendUnlessKnown(pattern)) return fail(error, duplicateMessage(pattern.id));
    return true;
}

bool installPattern(Pattern pattern, std::string* error)
{
    // A known id is answered without validating again: projects install their patterns every time
    // they are opened.
    if (const Pattern* known = findPattern(pattern.id)) return acceptKnown(*known, pattern, error);
    std::string problem = checkPattern(pattern);
    if (!problem.empty()) return fail(error, std::move(problem));
    if (const Pattern* known = appendUnlessKnown(pattern)) return acceptKnown(*known, pattern, error);
    return true;
}

int loadPatternFolder(const std::string& folder, std::vector<std::string>& messages,
                      std::map<std::string, std::string>* refused)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(std::u8string(folder.begin(), folder.end())), ec);
    if (ec) {
        messages.push_back(trArgs("Папка схем недоступна: %1", ec.message()));
        return 0;
    }
    std::vector<fs::path> files;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;  // an entry that cannot be examined is skipped, not the folder
        if (it->is_regular_file(entryError) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());

    int accepted = 0;
    const auto refuse = [&](const fs::path& file, std::string message) {
        if (refused) (*refused)[utf8Text(file)] = message;
        messages.push_back(std::move(message));
    };
    for (const fs::path& file : files) {
        // A pattern file is a few kilobytes of JSON; a giant, or a link to a file without a size, is
        // refused by its name before it fills the memory at start.
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readWholeFile(utf8Text(file), kLargestPatternFileBytes, bytes, error)) {
            refuse(file, error);
            continue;
        }
        const std::string text(bytes.begin(), bytes.end());
        Pattern pattern;
        const bool ok = parsePattern(text, pattern, &error) &&
                        (pattern.custom ? installPattern(std::move(pattern), &error)
                                        : addPattern(std::move(pattern), &error));
        if (ok) {
            ++accepted;
            continue;
        }
        refuse(file, utf8Text(file.filename()) + ": " + error);
    }
    return accepted;
}

}  // namespace qor::layout

namespace qor::model {

const std::vector<layout::Pattern>& builtinPatterns()
{
    // A function-local static is created once even under concurrent first use.
    static const std::vector<layout::Pattern> list = layout::loadBuiltinPatterns();
    return list;
}

}  // namespace qor::model
