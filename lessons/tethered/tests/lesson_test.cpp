#include <gtest/gtest.h>
TEST(Tethered, Placeholder) {}
