#include <gtest/gtest.h>
TEST(Locus, Placeholder) {}
