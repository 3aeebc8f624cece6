#include <gtest/gtest.h>

#include "model/script.h"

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

    DuzavuzRows rows;
    rows.Add("a", true, false, "1");
    EXPECT_THROW(rows.Add("b", true, false, "1"), model::DuplicateKeyError);
    EXPECT_EQ(rows.Count(), 1);
    // The failed key stays usable for the element that holds it.
    EXPECT_EQ(rows.Item("1").WText, "a");
}

TEST(Collections, RowsAndIndexFailOnMissingItems) {
    DuzavuzRows rows;
    DuzavuzRow& r = rows.Add("Hello", true, false, "1");
    EXPECT_EQ(r.IndexPointer, -1);
    EXPECT_EQ(r.WText, "Hello");
    EXPECT_TRUE(r.IsEnabled);
    EXPECT_FALSE(r.IsComment);
    EXPECT_EQ(r.Delay, 0);
    EXPECT_EQ(r.OriginalText, "");
    EXPECT_EQ(&rows.Item(1), &r);
    EXPECT_EQ(&rows.Item("1"), &r);
    EXPECT_THROW(rows.Item(0), model::NotFoundError);
    EXPECT_THROW(rows.Item(2), model::NotFoundError);
    EXPECT_THROW(rows.Item("2"), model::NotFoundError);

    IndexEntries index;
    IndexEntry& e = index.Add("Vows", 7, 0);
    EXPECT_EQ(e.IText, "Vows");
    EXPECT_EQ(e.ScriptPointer, 7);
    EXPECT_EQ(e.ListPointer, 0);
    EXPECT_THROW(index.Item(""), model::NotFoundError);  // added without a key
    EXPECT_THROW(index.Item(2), model::NotFoundError);
    EXPECT_THROW(index.Remove(5), model::NotFoundError);
    EXPECT_THROW(index.Remove("x"), model::NotFoundError);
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
    DuzavuzRows rows;
    DuzavuzRow& first = rows.Add("first", true, false, "1");
    for (int i = 2; i <= 5000; ++i) rows.Add("row", true, false, std::to_string(i));
    EXPECT_EQ(first.WText, "first");
    EXPECT_EQ(&rows.Item(1), &first);
    EXPECT_EQ(rows.Item("4321").WText, "row");
    int n = 0;
    for (auto& r : rows) n += r.IndexPointer == -1;
    EXPECT_EQ(n, 5000);
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_THROW(rows.Item("1"), model::NotFoundError);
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
