// Moth's resources, every string, menu row, accelerator, toolbar button, dialog template, icon
// and the version, are exactly those listed beside this test: however the tables are written,
// the program shows the same.

#include <gtest/gtest.h>

#include "keymonitor/resources.h"
#include "platform/testing/resource_listing.h"

TEST(ResourceListing, MothHasTheResourcesListed) {
    EXPECT_EQ(afxtest::differenceFromListing(mothResources(), MOTH_RESOURCE_LIST), "");
}
