#include <gtest/gtest.h>
TEST(Crossfreq, Placeholder) {}
