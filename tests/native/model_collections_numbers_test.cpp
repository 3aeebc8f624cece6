// Row-number keys ("1", "2", ...) are found from the position while the rows
// sit at their numbers; after removals and out-of-order keys every key must
// still behave like any other text key.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "model/script.h"

namespace {

DuzavuzRow* Lookup(const DuzavuzRows& rows, const std::string& key) {
    try {
        return &rows.Item(key);
    } catch (const model::NotFoundError&) {
        return nullptr;
    }
}

DuzavuzRows& Numbered(DuzavuzRows& rows, int n) {
    for (int i = 1; i <= n; ++i) rows.Add("row " + std::to_string(i), true, false, std::to_string(i));
    return rows;
}

}  // namespace

TEST(CollectionNumbers, KeysStayWithTheirRowsWhenRowsMoveUp) {
    DuzavuzRows rows;
    Numbered(rows, 5);
    rows.Remove(2);
    EXPECT_EQ(rows.Item("3").WText, "row 3");
    EXPECT_EQ(&rows.Item("3"), &rows.Item(2));
    EXPECT_EQ(Lookup(rows, "2"), nullptr);
    EXPECT_THROW(rows.Add("again", true, false, "5"), model::DuplicateKeyError);
    EXPECT_EQ(rows.Add("new two", true, false, "2").WText, "new two");
    EXPECT_EQ(rows.Item("2").WText, "new two");
    rows.Remove("4");
    EXPECT_EQ(rows.Item(3).WText, "row 5");
    EXPECT_EQ(rows.Item(1).WText, "row 1");
    EXPECT_EQ(rows.Item("1").WText, "row 1");
    EXPECT_EQ(rows.Count(), 4);
}

TEST(CollectionNumbers, OnlyTheExactNumberTextIsTheKey) {
    DuzavuzRows rows;
    Numbered(rows, 3);
    for (const char* other : {"01", "+1", " 1", "1 ", "1.0", "0", "-1", "4", "99999999999"})
        EXPECT_EQ(Lookup(rows, other), nullptr) << other;
    // Those texts are keys of their own.
    EXPECT_EQ(rows.Add("zero one", true, false, "01").WText, "zero one");
    EXPECT_EQ(rows.Item("01").WText, "zero one");
    EXPECT_EQ(rows.Item("1").WText, "row 1");
    EXPECT_THROW(rows.Add("dup", true, false, "3"), model::DuplicateKeyError);
    EXPECT_EQ(rows.Count(), 4);
}

TEST(CollectionNumbers, RemovingTheLastRowFreesItsNumber) {
    DuzavuzRows rows;
    Numbered(rows, 3);
    rows.Remove(3);
    EXPECT_EQ(Lookup(rows, "3"), nullptr);
    DuzavuzRow& again = rows.Add("three again", true, false, "3");
    EXPECT_EQ(&rows.Item("3"), &again);
    rows.Add("four", true, false, "4");
    EXPECT_EQ(rows.Item("4").WText, "four");
}

// Any sequence of adds and removes behaves like a plain list of (key, row)
// searched without regard to case.
TEST(CollectionNumbers, AgreesWithAPlainListUnderRandomChanges) {
    const std::vector<std::string> keys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                           "11", "12", "01", "x", "X", ""};
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        DuzavuzRows rows;
        std::vector<std::pair<std::string, DuzavuzRow*>> model;
        for (int step = 0; step < 40; ++step) {
            const int op = static_cast<int>(rng() % 10);
            if (op < 6) {
                // Mostly the next number, as the loader adds them.
                std::string key = op < 4 ? std::to_string(model.size() + 1) : keys[rng() % keys.size()];
                bool held = false;
                for (auto& [k, r] : model) held = held || (!key.empty() && text::IEquals(k, key));
                if (held) {
                    ASSERT_THROW(rows.Add("dup", true, false, key), model::DuplicateKeyError);
                } else {
                    DuzavuzRow& r = rows.Add("r" + std::to_string(step), true, false, key);
                    model.emplace_back(key, &r);
                }
            } else if (!model.empty()) {
                const auto at = rng() % model.size();
                if (op < 8 || model[at].first.empty())
                    rows.Remove(static_cast<std::int32_t>(at + 1));
                else
                    rows.Remove(model[at].first);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ASSERT_EQ(rows.Count(), static_cast<std::int32_t>(model.size()));
            for (std::size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(&rows.Item(static_cast<std::int32_t>(i + 1)), model[i].second);
            for (const std::string& key : keys) {
                DuzavuzRow* expected = nullptr;
                for (auto& [k, r] : model)
                    if (!key.empty() && text::IEquals(k, key)) expected = r;
                ASSERT_EQ(Lookup(rows, key), expected) << "round " << round << " step " << step << " key " << key;
            }
        }
    }
}
