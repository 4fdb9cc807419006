/*
 * Turns index text into vendor and package lists, all or nothing: the small readers throw on a
 * malformed element, and the one public function turns that into an error text and false. This is
 * stricter than catalogue files, where a bad record is merely skipped. The format and version are
 * settled before any element is read.
 */
#include "store/catalog_index.h"

#include <new>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/number_format.h"
#include "base/translation.h"

namespace qor::store {
namespace {

using nlohmann::json;

// The fallback covers an absent member only. One that is present but not a string, null included,
// makes get throw and so refuses the index.
std::string text(const json& j, const char* key, const std::string& fallback = {})
{
    const auto it = j.find(key);
    return it == j.end() ? fallback : it->get<std::string>();
}

// An integer member; a value of another type (true included) is an error of the index.
std::int64_t integer(const json& j, const char* key, std::int64_t lowest, std::int64_t highest)
{
    const auto it = j.find(key);
    if (it == j.end()) return 0;
    // A number written with a fraction is not an integer to the JSON library, so 1.0 is refused
    // here although the catalogue file's header accepts it.
    if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + ": ожидается целое число");
    // The parser stores non-negative numbers as unsigned, so those are compared unsigned:
    // 9223372036854775808 would turn negative if read as int64 first. That branch skips `lowest`,
    // which holds because callers pass zero or less.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > std::uint64_t(highest)
                                 : it->get<std::int64_t>() < lowest || it->get<std::int64_t>() > highest)
        throw std::runtime_error(std::string(key) + ": число вне допустимого");
    return it->get<std::int64_t>();
}

CatalogIndex::Vendor readVendor(const json& j)
{
    if (!j.is_object()) throw std::runtime_error("vendors: ожидается объект");
    CatalogIndex::Vendor v;
    // at throws when the id is missing; the other members are optional.
    v.id = j.at("id").get<std::string>();
    v.name = text(j, "name");
    v.logo = text(j, "logo");
    if (const auto it = j.find("awaitingConsent"); it != j.end()) v.awaitingConsent = it->get<bool>();
    return v;
}

CatalogIndex::Package readPackage(const json& j)
{
    if (!j.is_object()) throw std::runtime_error("packages: ожидается объект");
    CatalogIndex::Package p;
    p.id = j.at("id").get<std::string>();
    p.url = j.at("url").get<std::string>();
    // Falls back to the id, so the id has to be read before this line.
    p.name = text(j, "name", p.id);
    p.vendor = text(j, "vendor");
    p.category = text(j, "category");
    p.collection = text(j, "collection");
    p.version = text(j, "version", "0.0.0");
    p.sha256 = text(j, "sha256");
    p.preview = text(j, "preview");
    p.size = integer(j, "size", 0, INT64_MAX);
    p.skuCount = static_cast<std::int32_t>(integer(j, "skuCount", INT32_MIN, INT32_MAX));
    if (const auto it = j.find("types"); it != j.end() && it->is_object()) {
        for (const auto& [name, count] : it->items()) {
            // Counts are treated leniently, unlike the rest: a count of 0, -3 or "5" drops that
            // entry and the index stays valid. The upper bound keeps the cast below lossless.
            const bool positive = count.is_number_unsigned() && count.get<std::uint64_t>() > 0 &&
                                  count.get<std::uint64_t>() <= std::uint64_t(INT32_MAX);
            if (positive) p.types.emplace_back(name, static_cast<std::int32_t>(count.get<std::int64_t>()));
        }
    }
    return p;
}

}  // namespace

bool parseCatalogIndex(const std::string& indexText, CatalogIndex& index, std::string& error)
{
    // Only the parsed part is reset; load counters and messages stay. After a false return the
    // lists may hold elements read before the bad one.
    index.generated.clear();
    index.vendors.clear();
    index.packages.clear();
    try {
        json j;
        std::string problem;
        if (!model::parseJsonText(indexText, j, problem)) throw std::runtime_error(problem);
        const bool object = j.is_object();
        const auto format = object ? j.find("format") : j.end();
        if (format != j.end() && !format->is_string()) throw std::runtime_error("format: ожидается строка");
        if (format == j.end() || format->get<std::string>() != "qor-catalog-index") {
            error = tr("не индекс каталога (format)");
            return false;
        }
        // A missing version reads as 0 and is therefore reported as unsupported.
        const std::int64_t version = integer(j, "version", INT64_MIN, INT64_MAX);
        if (version != 1) {
            error = trArgs("версия индекса %1 не поддерживается", integerText(version));
            return false;
        }
        index.generated = text(j, "generated");
        // Vendors may be absent, packages may not. get_ref throws when the member is not an array,
        // where plain iteration would accept an object.
        if (const auto it = j.find("vendors"); it != j.end())
            for (const json& vendor : it->get_ref<const json::array_t&>()) index.vendors.push_back(readVendor(vendor));
        for (const json& package : j.at("packages").get_ref<const json::array_t&>())
            index.packages.push_back(readPackage(package));
        return true;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, to give the shared memory text in place
        // of what().
        error = trArgs("индекс каталога: %1", model::jsonMemoryText());
        return false;
    } catch (const std::exception& e) {
        error = trArgs("индекс каталога: %1", e.what());
        return false;
    }
}

}  // namespace qor::store
