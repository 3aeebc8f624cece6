// The script model: the loaded script, its rows, its paragraph index and the
// named text variables, with the program-wide instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// Failures of the variables collection.
class CollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Remove of a position or key that is not held.
class NotFoundError : public CollectionError {
public:
    using CollectionError::CollectionError;
};
// Add with a key already held in any letter case; nothing was added.
class DuplicateKeyError : public CollectionError {
public:
    using CollectionError::CollectionError;
};

// Elements reached by their 1-based position only, as the rows and the index
// are: a plain vector with the program's way of counting.
template <class T>
class ByPosition : public std::vector<T> {
public:
    using std::vector<T>::vector;
    using std::vector<T>::operator=;

    std::int32_t Count() const { return static_cast<std::int32_t>(this->size()); }
    // nullptr outside 1..Count.
    T* Find(std::int32_t position) {
        return position >= 1 && position <= Count() ? &(*this)[static_cast<std::size_t>(position - 1)] : nullptr;
    }
    const T* Find(std::int32_t position) const { return const_cast<ByPosition*>(this)->Find(position); }
    // Throws std::out_of_range outside 1..Count.
    T& Item(std::int32_t position) { return this->at(static_cast<std::size_t>(position) - 1); }
    const T& Item(std::int32_t position) const { return this->at(static_cast<std::size_t>(position) - 1); }
};

// One non-empty line of the script file.
struct DuzavuzRow {
    std::int32_t IndexPointer = -1;  // index entries defined up to this row
    std::int32_t Delay = 0;          // milliseconds, 0 to 30000; 0 = none
    std::string OriginalText;        // as read, blanks and delay prefix removed
    bool IsComment = false;          // begins with "@" or "&"
    std::string WText;               // OriginalText with custom variables expanded
};

// One paragraph-index entry, made from an "@!" row. Its script-list line is
// ScriptPointer - 1.
struct IndexEntry {
    std::int32_t ScriptPointer = 0;  // 1-based row number of the index row
    std::string IText;
};

// One named text variable.
struct CustVar {
    std::string VarValue;
    std::string VarName;
};

using DuzavuzRows = ByPosition<DuzavuzRow>;
using IndexEntries = ByPosition<IndexEntry>;

// Variables in insertion order, each optionally filed under a key compared
// without regard to case. Elements never move: a pointer stays valid until
// that variable is removed or the collection dies.
class CustVars {
public:
    CustVars() = default;
    CustVars(const CustVars&) = delete;
    CustVars& operator=(const CustVars&) = delete;

    // Sets VarName, VarValue. Throws DuplicateKeyError when the key is held.
    CustVar& Add(std::string varName, std::string varValue, std::string_view key = {});
    // nullptr when not held; never throws.
    CustVar* Item(std::int32_t position) const;
    CustVar* Item(std::string_view key) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Throws NotFoundError when not held.
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    class iterator {
    public:
        using Inner = std::vector<std::unique_ptr<CustVar>>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = CustVar;
        using difference_type = std::ptrdiff_t;
        using pointer = CustVar*;
        using reference = CustVar&;
        iterator() = default;
        explicit iterator(Inner it) : it_(it) {}
        CustVar& operator*() const { return **it_; }
        CustVar* operator->() const { return it_->get(); }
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
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    struct ILess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    void Erase(const CustVar* var);

    std::vector<std::unique_ptr<CustVar>> items_;
    std::map<std::string, CustVar*, ILess> keys_;
};

// The loaded script.
struct DuzavuzScript {
    bool Dirty = false;              // learning mode changed a delay since load or save
    std::string sFileName;           // full path; empty = no script (and no rows)
    std::int32_t CurrentRow = 0;     // 1-based row under the list cursor; 0 = none
    DuzavuzRows Rows;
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
