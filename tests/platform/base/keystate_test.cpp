/*
 * Presses and toggles keys through keystate and reads them back with GetKeyState, checking the
 * down bits and the toggle bit of the result.
 */
#include <gtest/gtest.h>

#include "platform/base/keystate.h"
#include "platform/base/messages.h"

class KeyStateTest : public ::testing::Test {
protected:
    // The key table outlives a test, so a key left down here would still be down in the next one.
    void TearDown() override { keystate::reset(); }
};

TEST_F(KeyStateTest, AKeyThatIsDownHasTheHighBitSetAsTheWindowSystemReportsIt) {
    keystate::setDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(static_cast<unsigned short>(GetKeyState(VK_SHIFT)), 0xFF80);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    keystate::setDown(VK_SHIFT, false);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(KeyStateTest, LockKeysCarryTheirToggleInTheLowBit) {
    keystate::setToggled(VK_NUMLOCK, true);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK), 1);
    keystate::setDown(VK_NUMLOCK, true);
    // Down and toggled combine: 0xFF80 | 1 gives 0xFF81.
    EXPECT_EQ(static_cast<unsigned short>(GetKeyState(VK_NUMLOCK)), 0xFF81);
}

TEST_F(KeyStateTest, KeysOutsideTheTableAreNeverDown) {
    keystate::setDown(-1, true);
    keystate::setDown(256, true);
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
    EXPECT_EQ(GetKeyState(100000), 0);
}
