#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <utility>

#include "model/script.h"
#include "base/text.h"

namespace {
template <class C>
std::vector<std::string> Names(const C& c) {
    std::vector<std::string> v;
    for (auto& e : c) v.push_back(e.VarName);
    return v;
}
}  // namespace

TEST(Collections, CustVarsLookUpWithoutRegardToCaseAndYieldNothingWhenMissing) {
    CustVars vars;
    CustVar& groom = vars.Add("groom", "Bob", "groom");
    EXPECT_EQ(groom.VarName, "groom");
    EXPECT_EQ(groom.VarValue, "Bob");
    EXPECT_EQ(vars.Item("GROOM"), &groom);
    EXPECT_EQ(vars.Item("Groom"), &groom);
    EXPECT_EQ(vars.Item(1), &groom);
    EXPECT_EQ(vars.Item("bride"), nullptr);
    EXPECT_EQ(vars.Item(""), nullptr);
    EXPECT_EQ(vars.Item(0), nullptr);
    EXPECT_EQ(vars.Item(2), nullptr);
    EXPECT_EQ(vars.Item(-1), nullptr);
    // Code page 1252 letters fold too.
    CustVar& cafe = vars.Add("caf\xE9", "x", "caf\xE9");
    EXPECT_EQ(vars.Item("CAF\xC9"), &cafe);
}

TEST(Collections, DuplicateKeyInAnyCaseFailsAndAddsNothing) {
    CustVars vars;
    vars.Add("groom", "Bob", "groom");
    EXPECT_THROW(vars.Add("Groom", "Tom", "Groom"), model::DuplicateKeyError);
    EXPECT_EQ(vars.Count(), 1);
    EXPECT_EQ(vars.Item("groom")->VarValue, "Bob");
    // Without a key any number of equal names may be added.
    vars.Add("groom", "Tom");
    vars.Add("groom", "Sam");
    EXPECT_EQ(vars.Count(), 3);
    EXPECT_EQ(vars.Item("groom")->VarValue, "Bob");
}

TEST(Collections, RowsAndIndexAreReachedByPositionFromOne) {
    DuzavuzRows rows;
    EXPECT_EQ(rows.emplace_back().IndexPointer, -1);  // until the loader sets it
    rows.emplace_back().WText = "second";
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Item(2).WText, "second");
    EXPECT_EQ(rows.Find(2), &rows[1]);
    for (std::int32_t outside : {0, 3, -1}) {
        EXPECT_EQ(rows.Find(outside), nullptr) << outside;
        EXPECT_THROW(rows.Item(outside), std::out_of_range) << outside;
    }
    const IndexEntries index{{7, "Vows"}};
    EXPECT_EQ(index.Item(1).ScriptPointer, 7);
    EXPECT_EQ(index.Find(2), nullptr);
    EXPECT_THROW(index.Item(2), std::out_of_range);
}

TEST(Collections, RemoveMovesTheFollowingElementsUpAndKeepsReferences) {
    CustVars vars;
    vars.Add("a", "1", "a");
    CustVar& b = vars.Add("b", "2");  // no key: by position and enumeration only
    CustVar& c = vars.Add("c", "3", "c");
    EXPECT_EQ(vars.Item("b"), nullptr);

    vars.Remove(1);
    EXPECT_EQ(vars.Count(), 2);
    EXPECT_EQ(vars.Item(1), &b);
    EXPECT_EQ(vars.Item(2), &c);
    EXPECT_EQ(vars.Item("a"), nullptr);
    EXPECT_EQ(c.VarValue, "3");  // still the same object
    vars.Add("A", "again", "A");  // its key is free again

    vars.Remove("C");
    EXPECT_EQ(Names(vars), (std::vector<std::string>{"b", "A"}));
    EXPECT_THROW(vars.Remove("c"), model::NotFoundError);
    EXPECT_THROW(vars.Remove(0), model::NotFoundError);
    EXPECT_EQ(vars.Count(), 2);
}

TEST(Collections, ReferencesStayValidWhileManyAreAdded) {
    CustVars vars;
    CustVar& first = vars.Add("first", "1", "first");
    for (int i = 2; i <= 5000; ++i) vars.Add("v" + std::to_string(i), "x", "v" + std::to_string(i));
    EXPECT_EQ(first.VarValue, "1");
    EXPECT_EQ(vars.Item(1), &first);
    EXPECT_EQ(vars.Item("V4321"), vars.Item(4321));
    EXPECT_EQ(vars.Item(4321)->VarName, "v4321");
}

// Any sequence of adds and removes behaves like a plain list of (key, var)
// searched without regard to case.
TEST(Collections, AgreesWithAPlainListUnderRandomChanges) {
    const std::vector<std::string> keys = {"a", "A", "b", "B", "ab", "aB", "\xE9", "\xC9", "1", "01", ""};
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        CustVars vars;
        std::vector<std::pair<std::string, CustVar*>> model;
        for (int step = 0; step < 40; ++step) {
            const int op = static_cast<int>(rng() % 10);
            if (op < 6) {
                const std::string key = keys[rng() % keys.size()];
                bool held = false;
                for (auto& [k, v] : model) held = held || (!key.empty() && text::IEquals(k, key));
                if (held) {
                    ASSERT_THROW(vars.Add("dup", "", key), model::DuplicateKeyError);
                } else {
                    CustVar& v = vars.Add("v" + std::to_string(step), "", key);
                    model.emplace_back(key, &v);
                }
            } else if (!model.empty()) {
                const auto at = rng() % model.size();
                if (op < 8 || model[at].first.empty())
                    vars.Remove(static_cast<std::int32_t>(at + 1));
                else
                    vars.Remove(model[at].first);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ASSERT_EQ(vars.Count(), static_cast<std::int32_t>(model.size()));
            for (std::size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(vars.Item(static_cast<std::int32_t>(i + 1)), model[i].second);
            for (const std::string& key : keys) {
                CustVar* expected = nullptr;
                for (auto& [k, v] : model)
                    if (!key.empty() && text::IEquals(k, key)) expected = v;
                ASSERT_EQ(vars.Item(key), expected) << "round " << round << " step " << step << " key " << key;
            }
        }
    }
}

TEST(Collections, ProgramWideVariablesStartEmptyAndCanBeReplaced) {
    ASSERT_TRUE(gDynamicVars);
    ASSERT_TRUE(gCustomVars);
    auto old = gDynamicVars;
    gDynamicVars->Add("X", "1", "X");
    gDynamicVars = std::make_shared<CustVars>();
    EXPECT_EQ(gDynamicVars->Count(), 0);
    EXPECT_EQ(old->Count(), 1);
}
