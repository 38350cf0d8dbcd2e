#pragma once
// Quill itself, its own application object with its key hook, frame, menus, accelerators and
// resources, started on the test driver as its entry point would start it, headless. Reads what
// its frame shows (status panes, enabled buttons and commands, the caption), sets and reads the
// text with the caret marked (caret_text.h), and names the dialogs the commands showed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "editor/app/main_frame.h"
#include "editor/app/quill_app.h"
#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"
#include "platform/base/cstring.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "tests/view/caret_text.h"
#include "tests/view/text_list_support.h"

class QuillTest : public ::testing::Test {
protected:
    // Ends Quill without asking, if a test left it running.
    ~QuillTest() override;

    // Starts Quill as its entry point would, with no dialog answers queued; false when its
    // InitInstance ended the program.
    bool start(const std::vector<std::wstring>& arguments = {});
    // Ends it as its exit would, without asking; sets exitCode.
    void stop();

    CMainFrame* frame() const;
    bool frameOpen() const { return app && app->m_pMainWnd; }
    CQuillView* view() const { return app ? app->editView : nullptr; }
    CQuillDoc* document() const { return view() ? view()->GetDocument() : nullptr; }

    // Runs the idle updates, then reads the pane with that indicator id.
    CString pane(UINT id);
    // The message pane as it shows now.
    CString messageText() const;
    // Whether the toolbar button of id is enabled after the idle updates, and whether the menu
    // item of id is when its menu opens.
    bool buttonEnabled(UINT id);
    bool commandEnabled(UINT id);

    // Keys through the platform's input path; key() also runs everything they posted.
    void press(const std::string& keys);
    void key(const std::string& keys, int repeats = 0);
    void type(const std::wstring& text);

    // Replaces the text and places the caret as marked, the page brought to it as after a key.
    void setText(std::string_view marked);
    std::string text() const;

    // The captions of the dialogs shown (a file dialog by its title, a message box by its
    // text), in order.
    static std::vector<std::wstring> dialogsShown();

    // A file in the tests' scratch folder holding the bytes.
    std::filesystem::path makeFile(const std::string& name, const std::string& bytes);
    static std::string bytesOf(const std::filesystem::path& path);

    std::unique_ptr<CQuillApp> app;
    int exitCode = 0;
};

// Quill started with no file and an empty recent-file list: a new text for the editor's keys
// and commands.
class EditorTest : public QuillTest {
protected:
    EditorTest();
    void SetUp() override;

private:
    bool started_ = false;
};

std::wstring wide(const std::filesystem::path& path);
