#include "quill_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"

void QuillTest::TearDown() {
    stop();
}

bool QuillTest::start(const std::vector<std::wstring>& arguments) {
    TestDialogs::reset();
    app = std::make_unique<CQuillApp>();
    const bool started = startProgram(*app, arguments);
    TestDriver::setNumLock(false);
    TestDriver::setCapsLock(false);
    return started;
}

void QuillTest::stop() {
    if (!app) return;
    // Nothing left to ask about: the tests that ask do so themselves.
    if (doc()) doc()->textChanged = false;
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

bool QuillTest::buttonEnabled(UINT id) {
    TestDriver::runIdle();
    const CToolBar& bar = frame()->toolBar;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == id) return bar.isButtonEnabled(i);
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

void QuillTest::type(const std::wstring& text) {
    TestDriver::type(text);
}

std::filesystem::path QuillTest::makeFile(const std::string& name, const std::string& bytes) {
    const char* root = std::getenv("QUILL_TEST_FILES");
    const std::filesystem::path path =
        std::filesystem::path(root ? root : std::filesystem::temp_directory_path().c_str()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string QuillTest::bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring wide(const std::filesystem::path& path) {
    return path.wstring();
}
