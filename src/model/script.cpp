#include "model/script.h"

#include <algorithm>

#include "base/text.h"

namespace model {

namespace {
std::string Describe(std::int32_t position) {
    return "No element at position " + std::to_string(position) + " of this collection";
}
std::string Describe(std::string_view key) {
    return "No element with key \"" + std::string(key) + "\" in this collection";
}
}  // namespace

bool CustVars::ILess::operator()(std::string_view a, std::string_view b) const noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(text::UpperChar(x)) < static_cast<unsigned char>(text::UpperChar(y));
    });
}

CustVar& CustVars::Add(std::string varName, std::string varValue, std::string_view key) {
    auto var = std::make_unique<CustVar>(CustVar{std::move(varValue), std::move(varName)});
    CustVar* added = var.get();
    // Room first, so that a failed key leaves nothing half done; doubling
    // keeps a long variables file linear.
    if (items_.size() == items_.capacity()) items_.reserve(std::max<std::size_t>(8, items_.size() * 2));
    if (!key.empty() && !keys_.emplace(std::string(key), added).second)
        throw DuplicateKeyError("Key is already associated with an element of this collection: " +
                                std::string(key));
    items_.push_back(std::move(var));  // cannot throw: room was made
    return *added;
}

CustVar* CustVars::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return items_[static_cast<std::size_t>(position - 1)].get();
}

CustVar* CustVars::Item(std::string_view key) const {
    if (key.empty()) return nullptr;
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : it->second;
}

void CustVars::Remove(std::int32_t position) {
    CustVar* var = Item(position);
    if (!var) throw NotFoundError(Describe(position));
    Erase(var);
}

void CustVars::Remove(std::string_view key) {
    CustVar* var = Item(key);
    if (!var) throw NotFoundError(Describe(key));
    Erase(var);
}

void CustVars::Erase(const CustVar* var) {
    std::erase_if(keys_, [&](const auto& k) { return k.second == var; });
    std::erase_if(items_, [&](const auto& p) { return p.get() == var; });
}

}  // namespace model
