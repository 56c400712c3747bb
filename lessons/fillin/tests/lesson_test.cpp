#include <gtest/gtest.h>
TEST(Fillin, Placeholder) {}
