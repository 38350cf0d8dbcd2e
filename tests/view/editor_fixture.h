#pragma once
// The test Quill running headless: its frame, view and document, the text with the caret
// marked in it (see caret_text.h), and the dialogs the commands show, answered through the
// platform's test answers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "tests/view/caret_text.h"
#include "tests/view/quill_test_app.h"
#include "tests/view/text_list_support.h"

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        TestDialogs::reset();
        started_ = TestDriver::startApp(app);
        for (const CString& path : std::vector<CString>(app.recentFiles()))
            app.removeRecentFile(path.c_str());
        TestDriver::pump();
    }
    ~EditorTest() override {
        // Whatever the test left, the end asks nothing.
        if (CQuillDoc* d = document()) d->textChanged = false;
        TestDriver::stopApp(app);
        TestDialogs::reset();
    }
    void SetUp() override {
        ASSERT_TRUE(started_);
        ASSERT_NE(view(), nullptr);
        ASSERT_NE(document(), nullptr);
        ASSERT_NE(frame(), nullptr);
    }

    CQuillView* view() const { return app.editView; }
    CQuillDoc* document() const { return view() ? view()->GetDocument() : nullptr; }
    quilltest::Frame* frame() const { return dynamic_cast<quilltest::Frame*>(app.m_pMainWnd); }
    bool frameOpen() const { return app.m_pMainWnd != nullptr; }

    // Replaces the text and places the caret as marked; the viewport stays.
    void setText(std::string_view marked) {
        const CaretText parsed = parseCaretText(marked);
        fillLines(document()->lines, parsed.lines);
        view()->caretCol = parsed.col;
        view()->caretRow = parsed.row;
        document()->lines.moveTo(parsed.row);
        view()->InvalidateRect(nullptr, TRUE);
        TestDriver::pump();
    }
    std::string text() const {
        return formatCaretText(linesOf(document()->lines), view()->caretCol, view()->caretRow);
    }

    // One key press through the platform's input path, and everything it posted.
    void key(const std::string& keys, int repeats = 0) {
        TestDriver::key(keys, repeats);
        TestDriver::pump();
    }

    // The captions of the dialogs shown (a file dialog by its title, a message box by its
    // text), in order.
    static std::vector<std::wstring> dialogsShown() {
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

    quilltest::App app;

private:
    bool started_ = false;
};
