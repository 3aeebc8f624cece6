#include <gtest/gtest.h>
TEST(Sanity, Runs) { EXPECT_TRUE(true); }
