#pragma once
// Appending many computed values to a list in one step: each is written once into the list's room,
// where a resize first writes zeros over it and appending one at a time stores the list's end after
// every value.

#include <cstddef>
#include <iterator>
#include <vector>

namespace qor {

namespace detail {

// The values make(0), make(1), … as a forward iterator, which lets the list size itself once.
template <typename T, typename Make>
struct MadeIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;

    const Make* make = nullptr;
    std::size_t at = 0;

    T operator*() const { return (*make)(at); }
    MadeIterator& operator++()
    {
        ++at;
        return *this;
    }
    MadeIterator operator++(int)
    {
        MadeIterator before = *this;
        ++at;
        return before;
    }
    bool operator==(const MadeIterator& other) const { return at == other.at; }
};

}  // namespace detail

/// Appends make(0) … make(count − 1) to the list, in that order; `make` has no side effects.
template <typename T, typename Make>
void appendMade(std::vector<T>& list, std::size_t count, const Make& make)
{
    using Iterator = detail::MadeIterator<T, Make>;
    list.insert(list.end(), Iterator{&make, 0}, Iterator{&make, count});
}

}  // namespace qor
