/*
 * Checks that Stoi reads "12" as the integer 12.
 */
#include <gtest/gtest.h>

#include "support/Stringpp.h"

TEST(Stringpp, Placeholder) { EXPECT_EQ(Stoi("12"), 12); }
