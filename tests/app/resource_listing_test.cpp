// Quill's resources, every string, menu row, accelerator, toolbar button, dialog template, icon
// and the version, are exactly those listed beside this test: however the tables are written,
// the program shows the same.

#include <gtest/gtest.h>

#include "editor/app/resources.h"
#include "platform/testing/resource_listing.h"

TEST(ResourceListing, QuillHasTheResourcesListed) {
    EXPECT_EQ(afxtest::differenceFromListing(quillResources(), QUILL_RESOURCE_LIST), "");
}
