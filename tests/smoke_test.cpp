/*
 * Checks that the platform layer reports a graphics width of 800.
 */
#include <gtest/gtest.h>

#include "platform/gfx.h"
TEST(Smoke, ScreenSize) {
    EXPECT_EQ(plat::GraphicsWidth(), 800);
}
