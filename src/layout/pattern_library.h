#pragma once
// The pattern library: the built-in patterns, the patterns of pattern folders and the custom
// patterns of projects, looked up by id from any thread.

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "layout/pattern.h"
#include "layout/sheet_shape.h"

namespace qor::layout {

/// The pattern with this id (built-ins first, then the registry), or null.
const Pattern* findPattern(std::string_view id);
/// Every pattern: the built-ins in library order, then the registry in order of addition.
std::vector<const Pattern*> allPatterns();
/// Validates and adds a pattern; refuses an id that is already known.
bool addPattern(Pattern pattern, std::string* error);
/// Adds a pattern unless the same pattern is already known; refuses another pattern of a known id.
bool installPattern(Pattern pattern, std::string* error);
/// The largest pattern file a folder's reading takes.
inline constexpr std::uint64_t kLargestPatternFileBytes = std::uint64_t{16} << 20;
/// Reads the pattern files of one folder into the registry, each up to kLargestPatternFileBytes;
/// returns how many were accepted. A refused file adds a message naming it and its cause, and a
/// given `refused` gets the file's path with that message.
int loadPatternFolder(const std::string& folder, std::vector<std::string>& messages,
                      std::map<std::string, std::string>* refused = nullptr);
/// The pattern that lays the chips of a mosaic sheet picture.
Pattern sheetPhotoPattern(const SheetShape& sheet, double joint);
/// A block of n × m copies of a pattern's motif as one new motif, for module sizes L and W.
Pattern patternBlock(const Pattern& pattern, int n, int m, double L, double W, bool flip);

/// The fourteen built-in pattern files, in alphabetical order of their ids.
std::vector<std::string_view> builtinPatternTexts();
/// Reads the built-in texts with translated names, sorted by order; throws when a text is broken,
/// which can only be a fault of the build.
std::vector<Pattern> loadBuiltinPatterns();

/// The patterns added at run time. Entries are only appended and never change or move, so
/// pointers to them stay valid until the process ends.
struct PatternRegistry {
    std::mutex mutex;
    std::deque<Pattern> patterns;  ///< guarded by mutex
};

/// The one registry of the process.
PatternRegistry& patternRegistry();

}  // namespace qor::layout

namespace qor::model {

/// The built-in patterns in library order, read once on first use and never changed.
const std::vector<layout::Pattern>& builtinPatterns();

}  // namespace qor::model
