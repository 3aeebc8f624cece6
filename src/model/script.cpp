#include "model/script.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace model {

namespace {
constexpr std::size_t kFirstChunk = 8, kMaxChunk = 4096;

std::size_t SlotsFor(std::size_t keys) {
    std::size_t n = 16;
    while (n < keys * 2) n *= 2;
    return n;
}

// n when key is the number n in plain decimal (digits only, no leading zero)
// and fits 32 bits; 0 otherwise.
std::size_t NumberKey(std::string_view key) {
    if (key.empty() || key.size() > 10 || key[0] == '0') return 0;
    std::uint64_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n <= 0x7FFFFFFF ? static_cast<std::size_t>(n) : 0;
}

std::string Describe(std::int32_t position) {
    return "No element at position " + std::to_string(position) + " of this collection";
}
std::string Describe(std::string_view key) {
    return "No element with key \"" + std::string(key) + "\" in this collection";
}
}  // namespace

template <class T>
std::uint32_t KeyedCollection<T>::Hash(std::string_view key) noexcept {
    // A polynomial over the upper case: keys are short, and row numbers that
    // enter the table land on neighbouring slots, which keeps it in cache.
    std::uint32_t h = 0;
    for (char c : key) h = h * 31u + static_cast<unsigned char>(text::UpperChar(c));
    return h;
}

template <class T>
std::size_t KeyedCollection<T>::Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::int32_t s = slots_[i];
        if (s == 0) return i;
        auto k = static_cast<std::size_t>(s - 1) - numbered_;
        if (hashes_[k] == hash && text::IEquals(keys_[k], key)) return i;
    }
}

template <class T>
std::size_t KeyedCollection<T>::PositionOf(std::string_view key) const {
    if (key.empty()) return 0;
    const std::size_t n = numbered_ == 0 ? 0 : NumberKey(key);
    if (n >= 1 && n <= numbered_) return n;
    if (keyed_ == 0) return 0;
    return static_cast<std::size_t>(slots_[Probe(key, Hash(key))]);
}

template <class T>
void KeyedCollection<T>::Refill(std::vector<std::int32_t>& slots) const noexcept {
    std::fill(slots.begin(), slots.end(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (keys_[k].empty()) continue;
        std::size_t i = hashes_[k] & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = static_cast<std::int32_t>(numbered_ + k + 1);
    }
}

template <class T>
void KeyedCollection<T>::Rehash(std::size_t slotCount) {
    std::vector<std::int32_t> slots(slotCount, 0);
    Refill(slots);
    slots_.swap(slots);
}

template <class T>
void KeyedCollection<T>::Reserve(std::size_t n) {
    std::size_t spare = chunkSize_ - chunkUsed_ + free_.size();
    if (n > spare) {
        // Whatever is left of the current chunk is given up; it holds only
        // empty elements.
        chunks_.push_back(std::make_unique<T[]>(n));
        chunkSize_ = n;
        chunkUsed_ = 0;
    }
    items_.reserve(items_.size() + n);
}

template <class T>
T& KeyedCollection<T>::NewElement() {
    if (!free_.empty()) {
        T* e = free_.back();
        free_.pop_back();
        return *e;
    }
    if (chunkUsed_ == chunkSize_) {
        std::size_t size = chunkSize_ == 0 ? kFirstChunk : std::min(chunkSize_ * 2, kMaxChunk);
        chunks_.push_back(std::make_unique<T[]>(size));
        chunkSize_ = size;
        chunkUsed_ = 0;
    }
    return chunks_.back()[chunkUsed_++];
}

template <class T>
void KeyedCollection<T>::Discard(T& element) {
    element = T{};
    try {
        free_.push_back(&element);
    } catch (...) {
        // The chunk still owns it; it is only not reused.
    }
}

template <class T>
T& KeyedCollection<T>::Insert(T& element, std::string_view key) {
    // While every element so far sits at its number, a key that is the next
    // number needs no table entry (and cannot be held yet).
    const bool numbered = numbered_ == items_.size() && NumberKey(key) == items_.size() + 1;
    const bool tabled = !key.empty() && !numbered;
    const std::uint32_t hash = tabled ? Hash(key) : 0;
    std::string keyCopy;
    try {
        // Everything that can fail happens before the collection changes.
        if (tabled) keyCopy.assign(key);
        auto makeRoom = [](auto& v) {
            if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(kFirstChunk, v.size() * 2));
        };
        makeRoom(items_);
        if (!numbered) {
            makeRoom(keys_);
            makeRoom(hashes_);
        }
        if (tabled && (keyed_ + 1) * 2 > slots_.size()) Rehash(SlotsFor(keyed_ + 1));
    } catch (...) {
        Discard(element);
        throw;
    }
    std::size_t slot = 0;
    if (tabled) {
        slot = Probe(key, hash);
        const std::size_t n = NumberKey(key);
        if (slots_[slot] != 0 || (n >= 1 && n <= numbered_)) {
            Discard(element);
            throw DuplicateKeyError("Key is already associated with an element of this collection: " +
                                    std::string(key));
        }
    }
    items_.push_back(&element);
    if (numbered) {
        ++numbered_;
    } else {
        keys_.push_back(std::move(keyCopy));
        hashes_.push_back(hash);
    }
    if (tabled) {
        slots_[slot] = static_cast<std::int32_t>(items_.size());
        ++keyed_;
    }
    return element;
}

template <class T>
T* KeyedCollection<T>::Find(std::int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return items_[static_cast<std::size_t>(position - 1)];
}

template <class T>
T* KeyedCollection<T>::Find(std::string_view key) const {
    const std::size_t position = PositionOf(key);
    return position == 0 ? nullptr : items_[position - 1];
}

template <class T>
T& KeyedCollection<T>::Get(std::int32_t position) const {
    T* p = Find(position);
    if (!p) throw NotFoundError(Describe(position));
    return *p;
}

template <class T>
T& KeyedCollection<T>::Get(std::string_view key) const {
    T* p = Find(key);
    if (!p) throw NotFoundError(Describe(key));
    return *p;
}

template <class T>
void KeyedCollection<T>::Unnumber(std::size_t from) {
    const std::size_t count = numbered_ - from;
    // The steps that can fail come first.
    std::vector<std::int32_t> slots(std::max(slots_.size(), SlotsFor(keyed_ + count)), 0);
    keys_.reserve(keys_.size() + count);
    hashes_.reserve(hashes_.size() + count);
    keys_.insert(keys_.begin(), count, std::string());
    hashes_.insert(hashes_.begin(), count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, from + k + 1);
        (void)ec;
        keys_[k].assign(digits, end);  // short enough to need no heap
        hashes_[k] = Hash(keys_[k]);
    }
    keyed_ += count;
    numbered_ = from;
    Refill(slots);
    slots_.swap(slots);
}

template <class T>
void KeyedCollection<T>::Remove(std::int32_t position) {
    if (position < 1 || position > Count()) throw NotFoundError(Describe(position));
    const auto i = static_cast<std::ptrdiff_t>(position - 1);
    // The elements after it move up, away from their numbers.
    if (static_cast<std::size_t>(i) < numbered_) Unnumber(static_cast<std::size_t>(i));
    T* element = items_[static_cast<std::size_t>(i)];
    const auto k = i - static_cast<std::ptrdiff_t>(numbered_);
    if (!keys_[static_cast<std::size_t>(k)].empty()) --keyed_;
    items_.erase(items_.begin() + i);
    keys_.erase(keys_.begin() + k);
    hashes_.erase(hashes_.begin() + k);
    // Positions after it moved up; the table refers to positions.
    if (!slots_.empty()) Refill(slots_);
    Discard(*element);
}

template <class T>
void KeyedCollection<T>::Remove(std::string_view key) {
    const std::size_t position = PositionOf(key);
    if (position == 0) throw NotFoundError(Describe(key));
    Remove(static_cast<std::int32_t>(position));
}

template <class T>
void KeyedCollection<T>::Clear() {
    slots_.clear();
    hashes_.clear();
    keys_.clear();
    items_.clear();
    free_.clear();
    chunks_.clear();
    chunkSize_ = chunkUsed_ = 0;
    keyed_ = 0;
    numbered_ = 0;
}

template class KeyedCollection<DuzavuzRow>;
template class KeyedCollection<IndexEntry>;
template class KeyedCollection<CustVar>;

DuzavuzRow& DuzavuzRows::Add(std::string wtext, bool isEnabled, bool isComment, std::string_view key) {
    DuzavuzRow& row = NewElement();
    row.WText = std::move(wtext);
    row.IsEnabled = isEnabled;
    row.IsComment = isComment;
    row.IndexPointer = -1;
    return Insert(row, key);
}

IndexEntry& IndexEntries::Add(std::string itext, std::int32_t scriptPointer, std::int32_t listPointer,
                              std::string_view key) {
    IndexEntry& e = NewElement();
    e.IText = std::move(itext);
    e.ScriptPointer = scriptPointer;
    e.ListPointer = listPointer;
    return Insert(e, key);
}

CustVar& CustVars::Add(std::string varName, std::string varValue, std::string_view key) {
    CustVar& v = NewElement();
    v.VarName = std::move(varName);
    v.VarValue = std::move(varValue);
    return Insert(v, key);
}

}  // namespace model
