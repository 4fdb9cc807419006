#pragma once
// A list of records that copies of it share. Copying a project happens for every preview, simulated
// drag and undo step, while an edit changes one record or a few: the list holds each element as a
// shared record, so a copy of the list costs one pointer per element, and an element is copied only
// when it is changed while another list (or a memo) still holds it.
//
// Const access never copies. Mutable access to an element (non-const operator[], at, front, back,
// the element under a mutable iterator, edit) first gives the element its own record when the record
// is shared, so a change through one list never shows in another. A memo may keep an element's
// record (`shared`) and later ask whether a list still holds that very record (`isRecord`): while
// the memo holds it the record is shared, so no change through any list can reach it.
//
// The one rule this needs: a `T&` obtained by mutable access stays the element's own record only
// until the list is copied or a memo takes the element's record; nobody keeps such a reference (or a
// pointer from it) across that moment and writes through it afterwards, since the write would reach
// the copies too. Take mutable access again after the copy instead.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qor::model {

template <typename T>
class SharedList {
    // Records are made by the list as non-const T and only handed out as const; one is changed in
    // place only when the slot is its one holder.
    using Slot = std::shared_ptr<const T>;
    using Slots = std::vector<Slot>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    /// An element's record as a memo keeps it: never changed while anybody holds it.
    using Record = std::shared_ptr<const T>;

    /// Iterates the elements read-only.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const { return **it_; }
        const T* operator->() const { return it_->get(); }
        const T& operator[](difference_type n) const { return *it_[n]; }
        const_iterator& operator++() { ++it_; return *this; }
        const_iterator operator++(int) { return const_iterator(it_++); }
        const_iterator& operator--() { --it_; return *this; }
        const_iterator operator--(int) { return const_iterator(it_--); }
        const_iterator& operator+=(difference_type n) { it_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { it_ -= n; return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.it_ - b.it_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.it_ <=> b.it_; }

    private:
        friend class SharedList;
        explicit const_iterator(typename Slots::const_iterator it) : it_(it) {}
        typename Slots::const_iterator it_;
    };

    /// Iterates the elements for change: the element under it gets its own record when read.
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        T& operator*() const { return own(*it_); }
        T* operator->() const { return &own(*it_); }
        T& operator[](difference_type n) const { return own(it_[n]); }
        iterator& operator++() { ++it_; return *this; }
        iterator operator++(int) { return iterator(it_++); }
        iterator& operator--() { --it_; return *this; }
        iterator operator--(int) { return iterator(it_--); }
        iterator& operator+=(difference_type n) { it_ += n; return *this; }
        iterator& operator-=(difference_type n) { it_ -= n; return *this; }
        friend iterator operator+(iterator a, difference_type n) { return a += n; }
        friend iterator operator+(difference_type n, iterator a) { return a += n; }
        friend iterator operator-(iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.it_ - b.it_; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.it_ <=> b.it_; }
        operator const_iterator() const { return const_iterator(it_); }

    private:
        friend class SharedList;
        explicit iterator(typename Slots::iterator it) : it_(it) {}
        typename Slots::iterator it_;
    };

    SharedList() = default;
    SharedList(std::initializer_list<T> values) : SharedList(values.begin(), values.end()) {}
    SharedList(const std::vector<T>& values) : SharedList(values.begin(), values.end()) {}
    SharedList(std::vector<T>&& values)
    {
        items_.reserve(values.size());
        for (T& v : values) items_.push_back(std::make_shared<T>(std::move(v)));
    }
    template <typename It>
    SharedList(It first, It last)
    {
        for (; first != last; ++first) items_.push_back(std::make_shared<T>(*first));
    }

    /// A copy of every element, for code that wants a plain vector.
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) { items_.reserve(n); }
    void clear() { items_.clear(); }
    /// Cuts the list to n elements or appends default elements up to n.
    void resize(std::size_t n)
    {
        if (n <= items_.size()) {
            items_.resize(n);
            return;
        }
        items_.reserve(n);
        while (items_.size() < n) items_.push_back(std::make_shared<T>());
    }

    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& operator[](std::size_t i) { return own(items_[i]); }
    const T& at(std::size_t i) const { return *items_.at(i); }
    T& at(std::size_t i) { return own(items_.at(i)); }
    const T& front() const { return *items_.front(); }
    T& front() { return own(items_.front()); }
    const T& back() const { return *items_.back(); }
    T& back() { return own(items_.back()); }
    /// The element for change, as non-const operator[] gives it.
    T& edit(std::size_t i) { return own(items_[i]); }

    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }

    /// The record of element i, which a memo may keep; holding it makes the element shared.
    Record shared(std::size_t i) const { return items_[i]; }
    /// Whether element i is that very record.
    bool isRecord(std::size_t i, const Record& record) const { return items_[i] == record; }
    /// Whether element i of this list and element j of the other are the very same record.
    bool sameRecord(std::size_t i, const SharedList& other, std::size_t j) const { return items_[i] == other.items_[j]; }
    /// Whether element i is held by this list alone, so that changing it copies nothing.
    bool ownsRecord(std::size_t i) const { return items_[i].use_count() == 1; }

    void push_back(const T& value) { items_.push_back(std::make_shared<T>(value)); }
    /// Makes element i a record that `shared` of a list gave, sharing it.
    void put(std::size_t i, Record record) { items_[i] = std::move(record); }
    /// Inserts a record that `shared` of a list gave before element i, sharing it.
    void insert(std::size_t i, Record record) { items_.insert(items_.begin() + static_cast<difference_type>(i), std::move(record)); }
    /// Makes this list hold the other's records, as assigning it would; a slot that already holds
    /// the other's record is left alone, so refreshing a list from one that differs in a few
    /// elements touches only those.
    void assignRecords(const SharedList& other)
    {
        if (items_.size() != other.items_.size()) {
            items_ = other.items_;
            return;
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] != other.items_[i]) items_[i] = other.items_[i];
    }
    /// Appends a record that `shared` of a list gave, sharing it.
    void push_back(Record record) { items_.push_back(std::move(record)); }
    void push_back(T&& value) { items_.push_back(std::make_shared<T>(std::move(value))); }
    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        auto record = std::make_shared<T>(std::forward<Args>(args)...);
        T& value = *record;
        items_.push_back(std::move(record));
        return value;
    }
    void pop_back() { items_.pop_back(); }

    iterator insert(const_iterator pos, const T& value) { return wrap(items_.insert(pos.it_, std::make_shared<T>(value))); }
    iterator insert(const_iterator pos, T&& value)
    {
        return wrap(items_.insert(pos.it_, std::make_shared<T>(std::move(value))));
    }
    template <typename It>
    iterator insert(const_iterator pos, It first, It last)
    {
        Slots fresh;
        for (; first != last; ++first) fresh.push_back(std::make_shared<T>(*first));
        return wrap(items_.insert(pos.it_, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end())));
    }
    template <typename... Args>
    iterator emplace(const_iterator pos, Args&&... args)
    {
        return wrap(items_.insert(pos.it_, std::make_shared<T>(std::forward<Args>(args)...)));
    }
    iterator erase(const_iterator pos) { return wrap(items_.erase(pos.it_)); }
    iterator erase(const_iterator first, const_iterator last) { return wrap(items_.erase(first.it_, last.it_)); }

    /// Removes the elements the predicate holds for, read through const access; how many it removed.
    template <typename Pred>
    friend std::size_t erase_if(SharedList& list, Pred pred)
    {
        return std::erase_if(list.items_, [&](const Slot& slot) { return pred(std::as_const(*slot)); });
    }

    /// Equal sizes and equal elements, as the plain vector of the elements would be.
    friend bool operator==(const SharedList& a, const std::vector<T>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    /// Equal sizes and equal elements; an element that is the same record is not compared.
    friend bool operator==(const SharedList& a, const SharedList& b)
    {
        if (a.items_.size() != b.items_.size()) return false;
        for (std::size_t i = 0; i < a.items_.size(); ++i)
            if (a.items_[i] != b.items_[i] && !(*a.items_[i] == *b.items_[i])) return false;
        return true;
    }

private:
    // The slot's record for change: copied first when anybody else holds it. A count of one read
    // after another holder let go is made to see that holder's last reads of the record by the
    // fence, so the change cannot race them.
    static T& own(Slot& slot)
    {
        if (slot.use_count() != 1) slot = std::make_shared<T>(*slot);
        std::atomic_thread_fence(std::memory_order_acquire);
        return const_cast<T&>(*slot);
    }
    iterator wrap(typename Slots::iterator it) { return iterator(it); }

    Slots items_;
};

/// Calls `edit` with every element the predicate holds for, taken for change. The others are read
/// through const access only, so they keep the records they share.
template <typename T, typename Pred, typename Edit>
void editEach(SharedList<T>& list, Pred pred, Edit edit)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (pred(std::as_const(list)[i])) edit(list.edit(i));
}

/// The first element the predicate holds for, taken for change, or null. The elements passed over
/// are read through const access, so they keep the records they share.
template <typename T, typename Pred>
T* editFirst(SharedList<T>& list, Pred pred)
{
    const SharedList<T>& seen = list;
    const auto it = std::find_if(seen.begin(), seen.end(), pred);
    return it == seen.end() ? nullptr : &list.edit(static_cast<std::size_t>(it - seen.begin()));
}

}  // namespace qor::model
