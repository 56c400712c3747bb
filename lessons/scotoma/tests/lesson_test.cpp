#include <gtest/gtest.h>
TEST(Scotoma, Placeholder) {}
