#include <gtest/gtest.h>
TEST(Cartogram, Placeholder) {}
