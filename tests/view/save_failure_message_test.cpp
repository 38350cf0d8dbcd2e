// A save that fails says, under its fixed message, which file it could not write and the
// system's reason, in a box wide enough for its caption and text.

#include <gtest/gtest.h>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

struct FailedSave {
    const char* name;
    bool saveAs;         // Save As to the path, else Save over it
    std::string path;    // under the scratch folder unless absolute
    std::wstring title;  // the box's fixed message
    std::wstring reason; // the system's words that follow the path
};

void PrintTo(const FailedSave& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailure : public EditorTest, public ::testing::WithParamInterface<FailedSave> {
protected:
    ScratchFolder folder;
};

TEST_P(SaveFailure, NamesTheFileAndTheReasonUnderTheMessage) {
    const FailedSave& c = GetParam();
    const std::wstring path =
        c.path.starts_with('/') ? widePath(c.path) : widePath(folder / c.path);
    setText("text|\n");
    document()->textEdited();
    if (c.saveAs) {
        TestDialogs::choose(path);
        TestDialogs::press(IDOK);
        view()->OnFileSaveAs();
    } else {
        document()->splitPath(path.c_str());
        TestDialogs::press(IDOK);
        view()->OnFileSave();
    }
    const TestDialogs::Shown box = TestDialogs::last();
    ASSERT_EQ(box.kind, TestDialogs::Shown::MessageBox);
    EXPECT_EQ(box.text, c.title);
    EXPECT_EQ(box.detail, L"Could not write " + path + L": " + c.reason + L".");
    // Wide enough for the caption "Quill" beside the title bar's buttons.
    EXPECT_GE(box.width, 300) << "the box is " << box.width << " pixels wide";
    EXPECT_TRUE(document()->textChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveFailure,
    ::testing::Values(FailedSave{"SaveAsIntoProc", true, "/proc/quill-save-test.txt",
                                 L"Write error", L"no such file or directory"},
                      FailedSave{"SaveAsToANameTooLong", true, std::string(300, 'x'),
                                 L"Write error", L"file name too long"},
                      FailedSave{"SaveIntoAFolderThatIsGone", false, "gone/a.txt",
                                 L"Could not save a text.", L"no such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
