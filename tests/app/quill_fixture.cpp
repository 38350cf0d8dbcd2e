/*
 * Starts a whole Quill for a test, drives it through TestDriver and reads back what it shows.
 * start() creates app, and frame(), view() and document() are reached through it, so they give
 * null before start() and after stop(). Reading panes, buttons or the text, and setText(), use
 * these pointers unchecked and need an open frame with a document. EditorTest starts the program
 * in its constructor and checks the result in SetUp().
 */
#include "tests/app/quill_fixture.h"

#include <fstream>
#include <iterator>

#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "platform/testing/scratch_home.h"
#include "tests/view/caret_text.h"
#include "tests/view/text_list_support.h"

QuillTest::~QuillTest() {
    stop();
    TestDialogs::reset();
}

bool QuillTest::start(const std::vector<std::wstring>& arguments) {
    // Clears answers queued earlier, so a test queues its own after start(). A second start() in
    // one test must follow stop().
    TestDialogs::reset();
    app = std::make_unique<CQuillApp>();
    const bool started = startProgram(*app, arguments);
    TestDriver::setNumLock(false);
    TestDriver::setCapsLock(false);
    return started;
}

void QuillTest::stop() {
    // The destructor calls stop() again after a test that ended Quill itself; exitCode then keeps
    // its value.
    if (!app) return;
    // Nothing left to ask about: the tests that ask do so themselves.
    if (document()) document()->changesDropped();
    exitCode = stopProgram(*app);
    app.reset();
}

CMainFrame* QuillTest::frame() const {
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

CString QuillTest::pane(UINT id) {
    TestDriver::runIdle();
    const CStatusBar& bar = frame()->statusBar;
    return bar.GetPaneText(bar.CommandToIndex(id));
}

CString QuillTest::messageText() const {
    return frame()->statusBar.GetPaneText(0);
}

bool QuillTest::buttonEnabled(UINT id) {
    TestDriver::runIdle();
    const CToolBar& bar = frame()->toolBar;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == id) return bar.isButtonEnabled(i);
    // Without this failure, a test expecting a disabled button would pass on a wrong id.
    ADD_FAILURE() << "no toolbar button " << id;
    return false;
}

bool QuillTest::commandEnabled(UINT id) {
    const MenuItemState item = menuItemState(frame(), id);
    EXPECT_TRUE(item.found) << "no menu item " << id;
    return item.enabled;
}

void QuillTest::press(const std::string& keys) {
    TestDriver::key(keys);
}

void QuillTest::key(const std::string& keys, int repeats) {
    TestDriver::key(keys, repeats);
    TestDriver::pump();
}

void QuillTest::type(const std::wstring& text) {
    TestDriver::type(text);
}

void QuillTest::setText(std::string_view marked) {
    const CaretText parsed = parseCaretText(marked);
    fillLines(document()->lines, parsed.lines);
    // A text put in place as a load would: its history starts empty.
    document()->edits.forget();
    // Only now do the lines exist that the marked position refers to. They were filled in without
    // an editing command, so the whole window is invalidated as well.
    view()->placeCaret(parsed.col, parsed.row);
    view()->InvalidateRect(nullptr, TRUE);
    TestDriver::pump();
}

std::string QuillTest::text() const {
    return formatCaretText(linesOf(document()->lines), view()->caret().caretCol,
                           view()->caret().caretRow);
}

std::vector<std::wstring> QuillTest::dialogsShown() {
    std::vector<std::wstring> names;
    for (const TestDialogs::Shown& shown : TestDialogs::shown()) {
        switch (shown.kind) {
        case TestDialogs::Shown::MessageBox:
            // The Save As dialog's own question before it replaces a file.
            names.push_back(shown.text.ends_with(L"Do you want to replace it?") ? L"(replace?)"
                                                                                : shown.text);
            break;
        case TestDialogs::Shown::FileOpen:
        case TestDialogs::Shown::FileSave:
            names.push_back(shown.title);
            break;
        case TestDialogs::Shown::Print:
            names.push_back(L"(print)");
            break;
        default:
            names.push_back(shown.caption);
            break;
        }
    }
    return names;
}

std::filesystem::path QuillTest::makeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = scratchFiles() / name;
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is returned. An existing file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string QuillTest::bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

EditorTest::EditorTest() {
    started_ = start();
    if (!started_) return;
    // Loops over a copy, because each removal changes the application's own list.
    for (const CString& path : std::vector<CString>(app->recentFiles()))
        app->removeRecentFile(path.c_str());
    TestDriver::pump();
}

void EditorTest::SetUp() {
    // Fatal assertions cannot be used in a constructor, so its result is kept in started_ and
    // checked here.
    ASSERT_TRUE(started_);
    ASSERT_NE(view(), nullptr);
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(frame(), nullptr);
}

std::wstring wide(const std::filesystem::path& path) {
    return path.wstring();
}
