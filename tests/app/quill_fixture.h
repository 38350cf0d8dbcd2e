#pragma once
// A fixture that starts the whole of Quill on the test driver, as its entry point would, with
// the given command line, and reads what its frame shows: status panes, the enabled state of
// toolbar buttons and menu commands, the caption.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/app/main_frame.h"
#include "editor/app/quill_app.h"
#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"
#include "platform/base/cstring.h"

class QuillTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts Quill as its entry point would, with no dialog answers queued; false when its
    // InitInstance ended the program.
    bool start(const std::vector<std::wstring>& arguments = {});
    // Ends it as its exit would, without asking; sets exitCode.
    void stop();

    CMainFrame* frame() const;
    CQuillView* view() const { return app ? app->editView : nullptr; }
    CQuillDoc* doc() const { return view() ? view()->GetDocument() : nullptr; }

    // Runs the idle updates, then reads the pane with that indicator id.
    CString pane(UINT id);
    // Whether the toolbar button of id is enabled after the idle updates, and whether the menu
    // item of id is when its menu opens.
    bool buttonEnabled(UINT id);
    bool commandEnabled(UINT id);

    void press(const std::string& keys);
    void type(const std::wstring& text);

    // A file in the tests' scratch folder holding the bytes.
    std::filesystem::path makeFile(const std::string& name, const std::string& bytes);
    static std::string bytesOf(const std::filesystem::path& path);

    std::unique_ptr<CQuillApp> app;
    int exitCode = 0;
};

std::wstring wide(const std::filesystem::path& path);
