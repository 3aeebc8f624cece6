#include "model/script.h"

#include "model/text.h"

namespace model {

template <class T>
std::size_t KeyedCollection<T>::KeyHash::operator()(std::string_view key) const noexcept {
    // FNV-1a over the upper case: keys are short ("1".."32767", variable names).
    std::uint64_t h = 1469598103934665603ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(text::UpperChar(c))) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

template <class T>
bool KeyedCollection<T>::KeyEq::operator()(std::string_view a, std::string_view b) const noexcept {
    return text::IEquals(a, b);
}

template <class T>
void KeyedCollection<T>::Reserve(std::size_t n) {
    items_.reserve(n);
    keys_.reserve(n);
    byKey_.reserve(n);
}

template <class T>
T* KeyedCollection<T>::Find(std::int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return items_[static_cast<std::size_t>(position - 1)].get();
}

template <class T>
T* KeyedCollection<T>::Find(std::string_view key) const {
    if (key.empty() || byKey_.empty()) return nullptr;
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

template <class T>
T& KeyedCollection<T>::Insert(std::unique_ptr<T> item, std::string_view key) {
    T* raw = item.get();
    if (!key.empty()) {
        auto [it, added] = byKey_.emplace(std::string(key), raw);
        if (!added) throw DuplicateKeyError("Key is already associated with an element of this collection: " +
                                            std::string(key));
        try {
            items_.push_back(std::move(item));
            keys_.emplace_back(key);
        } catch (...) {
            if (items_.size() > keys_.size()) items_.pop_back();
            byKey_.erase(it);
            throw;
        }
    } else {
        items_.push_back(std::move(item));
        try {
            keys_.emplace_back();
        } catch (...) {
            items_.pop_back();
            throw;
        }
    }
    return *raw;
}

template <class T>
T& KeyedCollection<T>::Get(std::int32_t position) const {
    T* p = Find(position);
    if (!p) throw NotFoundError("No element at position " + std::to_string(position) + " of this collection");
    return *p;
}

template <class T>
T& KeyedCollection<T>::Get(std::string_view key) const {
    T* p = Find(key);
    if (!p) throw NotFoundError("No element with key \"" + std::string(key) + "\" in this collection");
    return *p;
}

template <class T>
void KeyedCollection<T>::Remove(std::int32_t position) {
    if (position < 1 || position > Count())
        throw NotFoundError("No element at position " + std::to_string(position) + " of this collection");
    auto i = static_cast<std::size_t>(position - 1);
    if (!keys_[i].empty()) byKey_.erase(keys_[i]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
}

template <class T>
void KeyedCollection<T>::Remove(std::string_view key) {
    T* p = Find(key);
    if (!p) throw NotFoundError("No element with key \"" + std::string(key) + "\" in this collection");
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == p) {
            Remove(static_cast<std::int32_t>(i + 1));
            return;
        }
}

template <class T>
void KeyedCollection<T>::Clear() {
    byKey_.clear();
    keys_.clear();
    items_.clear();
}

template class KeyedCollection<DuzavuzRow>;
template class KeyedCollection<IndexEntry>;
template class KeyedCollection<CustVar>;

DuzavuzRow& DuzavuzRows::Add(std::string wtext, bool isEnabled, bool isComment, std::string_view key) {
    auto row = std::make_unique<DuzavuzRow>();
    row->WText = std::move(wtext);
    row->IsEnabled = isEnabled;
    row->IsComment = isComment;
    row->IndexPointer = -1;
    return Insert(std::move(row), key);
}

IndexEntry& IndexEntries::Add(std::string itext, std::int32_t scriptPointer, std::int32_t listPointer,
                              std::string_view key) {
    auto e = std::make_unique<IndexEntry>();
    e->IText = std::move(itext);
    e->ScriptPointer = scriptPointer;
    e->ListPointer = listPointer;
    return Insert(std::move(e), key);
}

CustVar& CustVars::Add(std::string varName, std::string varValue, std::string_view key) {
    auto v = std::make_unique<CustVar>();
    v->VarName = std::move(varName);
    v->VarValue = std::move(varValue);
    return Insert(std::move(v), key);
}

}  // namespace model
