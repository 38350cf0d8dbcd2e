// A file opened through the framework's own route, with the view showing the document.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/text/quill_doc.h"
#include "platform/base/crt.h"
#include "platform/testing/scratch_home.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_host.h"

namespace {

namespace fs = std::filesystem;

// The framework's own route, as the command line, the shell, a drop or the recent-file list
// take it: the template asks the document to open the file.
class FrameworkOpen : public ViewTest {
protected:
    CString write(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return fromFileSystemPath((dir / name).string());
    }
    ScratchFolder dir{"quill-open"};
};

TEST_F(FrameworkOpen, AFileOfNoBytesGivesAnEmptyTextUnderTheNewName) {
    const CString full = write("full.txt", "hello\nworld\n");
    const CString empty = write("empty.txt", "");
    ASSERT_TRUE(host->openFile(full));
    EXPECT_EQ(lines(), (std::vector<std::string>{"hello", "world"}));
    doc->textWritten();
    ASSERT_TRUE(host->openFile(empty));
    EXPECT_EQ(doc->lines.count, 0) << "the old text must not show under the new name";
    EXPECT_EQ(doc->pathName, empty);
    EXPECT_EQ(doc->fileName, L"empty.txt");
    EXPECT_FALSE(doc->textChanged);
    EXPECT_FALSE(doc->textSaved);
    expectListIsSound();
}

TEST_F(FrameworkOpen, AFileReadUnderAFarCaretLeavesTheViewUsable) {
    setLines(std::vector<std::string>(300, "some line"));
    view->placeCaret(40, 250);
    const CString small = write("small.txt", "one\ntwo\n");
    ASSERT_TRUE(host->openFile(small));
    press(op::caretDown);
    press(typeByte('x'));
    EXPECT_LE(view->caret().caretRow, doc->lines.count);
    EXPECT_TRUE(listIsSound(doc->lines));
    expectSameAsFullRepaint();
}

} // namespace
