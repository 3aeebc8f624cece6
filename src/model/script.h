// The script model: the loaded script, its rows, its paragraph index and the
// named text variables, with the program-wide instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// Failures of the keyed collections.
class CollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Item (rows, index) or Remove of a position or key that is not held.
class NotFoundError : public CollectionError {
public:
    using CollectionError::CollectionError;
};
// Add with a key already held in any letter case; nothing was added.
class DuplicateKeyError : public CollectionError {
public:
    using CollectionError::CollectionError;
};

// Ordered elements, each optionally filed under a text key compared without
// regard to case. Elements are owned by the collection and never move: a
// reference stays valid until that element is removed or the collection dies.
// Elements live in chunks and keys in an open-addressing table, so that a
// script of 32,767 rows loads without a heap block per row or per key. Keys
// that are the element's own position in decimal (the rows' "1", "2", ...) are
// known from the position alone and stay out of the table.
template <class T>
class KeyedCollection {
public:
    class iterator {
    public:
        using Inner = typename std::vector<T*>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        iterator() = default;
        explicit iterator(Inner it) : it_(it) {}
        T& operator*() const { return **it_; }
        T* operator->() const { return *it_; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

    private:
        Inner it_{};
    };

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Room for n more elements without further allocation (keys other than
    // position numbers may still grow the table).
    void Reserve(std::size_t n);

    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

    // nullptr when not held (position 0 included).
    T* Find(std::int32_t position) const;
    T* Find(std::string_view key) const;

    // Throws NotFoundError when not held.
    void Remove(std::int32_t position);
    void Remove(std::string_view key);
    void Clear();

protected:
    // A fresh element, not yet in the collection.
    T& NewElement();
    // Appends the element from NewElement under key (none when empty); throws
    // DuplicateKeyError, discarding the element, when the key is held.
    T& Insert(T& element, std::string_view key);
    T& Get(std::int32_t position) const;
    T& Get(std::string_view key) const;

private:
    static std::uint32_t Hash(std::string_view key) noexcept;
    // Slot index of key, or of the empty slot where it would go.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const;
    // 1-based position of the element filed under key; 0 when none.
    std::size_t PositionOf(std::string_view key) const;
    // Elements from 0-based position `from` on lose their place among the
    // numbered ones; their keys go into the table.
    void Unnumber(std::size_t from);
    void Rehash(std::size_t slotCount);
    void Refill(std::vector<std::int32_t>& slots) const noexcept;
    void Discard(T& element);

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t chunkSize_ = 0, chunkUsed_ = 0;
    std::vector<T*> free_;             // discarded or removed elements, reused first
    std::vector<T*> items_;            // in order
    // The first numbered_ elements are keyed by their position. keys_ and
    // hashes_ cover the positions after them: item numbered_ + k has key
    // keys_[k] ("" = none), which the table holds.
    std::size_t numbered_ = 0;
    std::vector<std::string> keys_;
    std::vector<std::uint32_t> hashes_;
    std::vector<std::int32_t> slots_;  // position + 1 per slot; 0 = empty
    std::size_t keyed_ = 0;            // keys in the table
};

// One non-empty line of the script file.
struct DuzavuzRow {
    std::int32_t IndexPointer = 0;  // index entries defined up to this row; -1 from Add
    std::int32_t Delay = 0;         // milliseconds, 0 to 30000; 0 = none
    std::string OriginalText;       // as read, blanks and delay prefix removed
    bool IsComment = false;         // begins with "@" or "&"
    bool IsEnabled = false;
    std::string WText;              // OriginalText with custom variables expanded
};

// One paragraph-index entry, made from an "@!" row.
struct IndexEntry {
    std::int32_t ListPointer = 0;    // 0-based script-list line of the index row
    std::int32_t ScriptPointer = 0;  // 1-based row number of the index row
    std::string IText;
};

// One named text variable.
struct CustVar {
    std::string VarValue;
    std::string VarName;
};

extern template class KeyedCollection<DuzavuzRow>;
extern template class KeyedCollection<IndexEntry>;
extern template class KeyedCollection<CustVar>;

// Rows in file order, keyed by the row number as text ("1", "2", ...).
class DuzavuzRows : public KeyedCollection<DuzavuzRow> {
public:
    // Sets WText, IsEnabled, IsComment, then IndexPointer = -1.
    DuzavuzRow& Add(std::string wtext, bool isEnabled, bool isComment, std::string_view key = {});
    // Throws NotFoundError when not held.
    DuzavuzRow& Item(std::int32_t position) const { return Get(position); }
    DuzavuzRow& Item(std::string_view key) const { return Get(key); }
};

class IndexEntries : public KeyedCollection<IndexEntry> {
public:
    IndexEntry& Add(std::string itext, std::int32_t scriptPointer, std::int32_t listPointer,
                    std::string_view key = {});
    // Throws NotFoundError when not held.
    IndexEntry& Item(std::int32_t position) const { return Get(position); }
    IndexEntry& Item(std::string_view key) const { return Get(key); }
};

// Variables keyed by name without regard to case.
class CustVars : public KeyedCollection<CustVar> {
public:
    // Sets VarName, VarValue. Throws DuplicateKeyError when the key is held.
    CustVar& Add(std::string varName, std::string varValue, std::string_view key = {});
    // nullptr when not held; never throws.
    CustVar* Item(std::int32_t position) const { return Find(position); }
    CustVar* Item(std::string_view key) const { return Find(key); }
};

// The loaded script.
struct DuzavuzScript {
    bool Dirty = false;              // learning mode changed a delay since load or save
    std::string sFileName;           // full path; empty = no script
    std::int32_t CurrentRow = 0;     // 1-based row under the list cursor; 0 = none
    std::shared_ptr<DuzavuzRows> Rows;  // null = no rows object (no script)
    std::string LanguageString;      // title: file name up to the first ".TXT"
};

}  // namespace model

// Program-wide instances. They exist from the start of the process:
// gScript and gIndexEntries are plain objects that the loader refills in place;
// gCustomVars and gDynamicVars always hold a collection (empty at start) and
// are replaced by assigning a new one: gDynamicVars = std::make_shared<CustVars>().
using model::CustVar;
using model::CustVars;
using model::DuzavuzRow;
using model::DuzavuzRows;
using model::DuzavuzScript;
using model::IndexEntries;
using model::IndexEntry;

inline DuzavuzScript gScript;
inline std::shared_ptr<CustVars> gCustomVars = std::make_shared<CustVars>();
inline std::shared_ptr<CustVars> gDynamicVars = std::make_shared<CustVars>();
inline IndexEntries gIndexEntries;
