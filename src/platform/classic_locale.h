#pragma once
// The classic "C" number format for the calling thread while a library that prints numbers with the
// C library's printf writes a file format: under the user's locale it would write decimal commas.

namespace qor::platform {

/// Holds the calling thread in the "C" locale for its lifetime and restores the thread's own after.
class ClassicLocaleScope {
public:
    ClassicLocaleScope();
    ~ClassicLocaleScope();
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    void* classic_ = nullptr;   // the "C" locale made for this scope
    void* previous_ = nullptr;  // the thread's locale before it
    int previousMode_ = 0;      // Windows: the thread's locale mode before it
};

}  // namespace qor::platform
