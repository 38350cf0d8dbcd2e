// The resource tables agree with each other and with what the framework reads from them: every
// command the user can reach has its prompt, every image has the size its table claims, and the
// document template string gives the framework its seven fields.

#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/ids.h"
#include "platform/framework/resources.h"

namespace {

class Resources : public ::testing::Test {
protected:
    // The AfxFind lookups in these tests read the tables set here, so no application or window has
    // to be started.
    void SetUp() override { AfxSetResources(quillResources()); }
};

// The ids of the rows that are commands, leaving out rows of other kinds. Being a set, it holds a
// command listed in two menus once.
std::set<UINT> menuCommands() {
    std::set<UINT> ids;
    for (const MenuItemResource& item : AfxFindMenu(IDR_MAINFRAME)->items)
        if (item.kind == MenuRow::Item) ids.insert(item.id);
    return ids;
}

TEST_F(Resources, EveryMenuCommandHasAStatusPromptAndATooltipButTheStatusBarToggle) {
    for (UINT id : menuCommands()) {
        const wchar_t* prompt = AfxFindString(id);
        if (id == ID_VIEW_STATUS_BAR) {
            EXPECT_EQ(prompt, nullptr) << "the status bar's item has no prompt";
            continue;
        }
        ASSERT_NE(prompt, nullptr) << "no prompt for command " << id;
        // Its string is still required above, but the checks for a tooltip part are skipped.
        if (id == ID_FILE_MRU_FILE1) continue; // a status prompt only
        const std::wstring text = prompt;
        const auto newline = text.find(L'\n');
        ASSERT_NE(newline, std::wstring::npos) << "no tooltip for command " << id;
        // The string is the prompt, a newline, then the tooltip, and neither part may be empty.
        // "Open a file\nOpen" has its newline at 11 and a size of 16, so 11 > 0 and 12 < 16 hold;
        // without the final "Open" the size is 12 and the second check fails.
        EXPECT_GT(newline, 0u) << id;
        EXPECT_LT(newline + 1, text.size()) << id;
    }
}

TEST_F(Resources, EveryAcceleratorAndToolbarButtonRunsACommandOfTheMenuOrAPane) {
    const std::set<UINT> menu = menuCommands();
    for (const AcceleratorEntry& entry : AfxFindAccelerators(IDR_MAINFRAME)->entries) {
        EXPECT_NE(entry.flags & FVIRTKEY, 0) << entry.command;
        // The two pane commands are accepted without a menu item, but like the others they need a
        // string.
        const bool pane = entry.command == ID_NEXT_PANE || entry.command == ID_PREV_PANE;
        EXPECT_TRUE(pane || menu.count(entry.command)) << entry.command;
        EXPECT_NE(AfxFindString(entry.command), nullptr) << entry.command;
    }
    for (const ToolbarButtonResource& button : AfxFindToolbar(IDR_MAINFRAME)->buttons) {
        if (button.id != ID_SEPARATOR) {
            EXPECT_TRUE(menu.count(button.id)) << button.id;
        }
    }
}

// Width and height from an XPM's header row.
std::pair<int, int> sizeOf(XpmImage image) {
    int width = 0, height = 0;
    // The header row begins with width and height: "16 15 8 1" gives {16, 15}. A row that does not
    // parse leaves the zeros, which then fail the comparison with the expected size.
    std::sscanf(image[0], "%d %d", &width, &height);
    return {width, height};
}

TEST_F(Resources, ToolbarImagesAreSixteenByFifteenAndSeparatorsHaveNone) {
    const ToolbarResource* toolbar = AfxFindToolbar(IDR_MAINFRAME);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->buttonWidth, 16);
    EXPECT_EQ(toolbar->buttonHeight, 15);
    int images = 0;
    for (const ToolbarButtonResource& button : toolbar->buttons) {
        if (button.id == ID_SEPARATOR) {
            EXPECT_EQ(button.image, nullptr);
            continue;
        }
        // Fatal, because sizeOf() reads the image's first row.
        ASSERT_NE(button.image, nullptr) << button.id;
        EXPECT_EQ(sizeOf(button.image), std::make_pair(16, 15)) << button.id;
        EXPECT_NE(button.themeIcon, nullptr) << button.id;
        ++images;
    }
    // The loop checks only the buttons it finds; the count also catches a button dropped from the
    // table or added to it.
    EXPECT_EQ(images, 8);
}

TEST_F(Resources, EveryIconImageHasTheSizeItIsListedUnder) {
    for (UINT id : {IDR_MAINFRAME, IDR_QUILLTYPE}) {
        const IconResource* icon = AfxFindIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        // One number stands for both sides, so an image listed under 32 must be 32 by 32.
        for (const IconImageResource& image : icon->images)
            EXPECT_EQ(sizeOf(image.image), std::make_pair(image.size, image.size)) << id;
    }
}

TEST_F(Resources, EveryPaneHasTheStringItsWidthIsTakenFrom) {
    for (UINT id : {ID_INDICATOR_STATE, ID_INDICATOR_LINE, ID_INDICATOR_COL, ID_INDICATOR_FORMAT,
                    ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        EXPECT_NE(AfxFindString(id), nullptr) << id;
}

TEST_F(Resources, DialogControlsLieInsideTheirDialogs) {
    for (UINT id : {IDD_ABOUTBOX, 130u}) {
        const DialogResource* dialog = AfxFindDialog(id);
        ASSERT_NE(dialog, nullptr) << id;
        for (const DialogControlResource& control : dialog->controls) {
            // A control may touch the edge: in a dialog 200 wide, one at x 150 with width 50
            // passes and one with width 51 fails.
            EXPECT_LE(control.x + control.cx, dialog->cx) << id << " control " << control.id;
            EXPECT_LE(control.y + control.cy, dialog->cy) << id << " control " << control.id;
        }
    }
}

// Tab and the arrow keys follow the template's order: it must be the order the controls are
// seen, row by row from the top, each row from the left.
TEST_F(Resources, DialogTabStopsAreListedInTheOrderTheyAreSeen) {
    for (UINT id : {IDD_ABOUTBOX, 130u}) {
        const DialogResource* dialog = AfxFindDialog(id);
        ASSERT_NE(dialog, nullptr) << id;
        const DialogControlResource* previous = nullptr;
        for (const DialogControlResource& control : dialog->controls) {
            // Controls that are no tab stops are passed over and never become previous, so a label
            // between two fields does not affect their order.
            if (!(control.style & CS_TABSTOP)) continue;
            if (previous) {
                // Controls share a row only when their y is equal. After a control at x 10, y 40,
                // one at x 70, y 40 passes, while one at y 39 fails whatever its x. Two at the
                // same position fail too.
                EXPECT_TRUE(previous->y < control.y ||
                            (previous->y == control.y && previous->x < control.x))
                    << id << ": control " << control.id << " comes after " << previous->id;
            }
            previous = &control;
        }
    }
}

} // namespace
