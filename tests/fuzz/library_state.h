#pragma once
// Keeps the pattern library of a fuzzing process as it was at start: the registry only grows in the
// program, so every input's patterns are taken out again after the input, which keeps each run as
// if in a fresh process (reproducible, and of bounded memory over millions of inputs).

#include <cstddef>
#include <mutex>

#include "layout/pattern_library.h"

namespace fuzz {

class PatternLibraryScope {
public:
    PatternLibraryScope() : size_(registrySize()) {}
    ~PatternLibraryScope()
    {
        auto& registry = qor::layout::patternRegistry();
        std::lock_guard lock(registry.mutex);
        registry.patterns.resize(size_);
    }
    PatternLibraryScope(const PatternLibraryScope&) = delete;
    PatternLibraryScope& operator=(const PatternLibraryScope&) = delete;

private:
    static std::size_t registrySize()
    {
        auto& registry = qor::layout::patternRegistry();
        std::lock_guard lock(registry.mutex);
        return registry.patterns.size();
    }

    std::size_t size_;
};

}  // namespace fuzz
