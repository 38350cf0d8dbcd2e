// A document and a view hosted in a real frame through the framework's template.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/drawing/dc.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"
#include "platform/framework/view.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"

namespace {

// Records what the framework did to it.
class NoteDoc : public CDocument {
public:
    // The base class goes first; if it fails, neither the counter nor the text changes.
    BOOL OnNewDocument() override {
        if (!CDocument::OnNewDocument()) return FALSE;
        ++newCount;
        text.clear();
        return TRUE;
    }
    // The same method serves loading and storing, so it notes the direction and the archive's file
    // name before it moves any bytes. Loading replaces the text rather than adding to it.
    void Serialize(CArchive& archive) override {
        ++serializeCount;
        storing = archive.IsStoring();
        fileName = archive.m_strFileName;
        if (archive.IsLoading()) {
            text.clear();
            char buffer[256];
            // Read returns the number of bytes it got, and 0 at the end stops the loop. A file of
            // 600 bytes arrives as 256, 256 and 88.
            while (UINT got = archive.GetFile()->Read(buffer, sizeof buffer))
                text.append(buffer, got);
        } else {
            archive.GetFile()->Write(text.data(), UINT(text.size()));
        }
    }
    int newCount = 0;
    int serializeCount = 0;
    bool storing = false;
    std::wstring fileName;
    std::string text;
};

class NoteView : public CView {
public:
    // The whole client area gets one colour, so a test may sample any pixel inside it to prove
    // that drawing took place.
    void OnDraw(CDC* dc) override {
        ++drawCount;
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(10, 20, 30));
    }
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    int drawCount = 0;
    int initialUpdates = 0;
};

// No resources: the frame takes its caption from the application's name.
const ResourceSet noResources{};

// The host is given run-time classes, not objects: the framework creates the document and view
// itself, and the tests fetch them back with documentAs and viewAs.
const CRuntimeClass* noteDoc() {
    return CRuntimeClass::of<NoteDoc>("NoteDoc");
}
const CRuntimeClass* noteView() {
    return CRuntimeClass::of<NoteView>("NoteView");
}

// The folder is shared, so each test uses a file name of its own; an existing file is truncated.
// The stream is a temporary that closes at the end of its statement, so the bytes are on file
// before the path is returned.
std::filesystem::path scratchFile(const std::string& name, const std::string& bytes) {
    const auto folder = std::filesystem::temp_directory_path() / "afx_harness_test";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

TEST(TestHost, StartsANewDocumentInAFrameWithItsView) {
    // The dialog record is static and would otherwise carry over from an earlier test.
    TestDialogs::reset();
    HostOptions options;
    options.resources = &noResources;
    options.clientWidth = 320;
    options.clientHeight = 200;
    TestHost host(noteDoc(), noteView(), options);
    ASSERT_TRUE(host.started());
    auto* doc = host.documentAs<NoteDoc>();
    auto* view = host.viewAs<NoteView>();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(doc->newCount, 1);
    EXPECT_EQ(doc->serializeCount, 0);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(doc->GetTitle(), L"Untitled");
    EXPECT_EQ(frameCaption(host.frame()), L"Untitled - TestHost");
    RECT client;
    view->GetClientRect(&client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height asked for
    // in the options.
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    // Painting waits for the message loop; pumping it lets OnDraw run before the count and the
    // pixel are checked.
    TestDriver::pump();
    EXPECT_GT(view->drawCount, 0);
    EXPECT_EQ(TestDriver::pixel(view, 5, 5), RGB(10, 20, 30));
    EXPECT_TRUE(TestDialogs::allAnswered());
}

TEST(TestHost, OpensAFileNamedOnTheCommandLineThroughSerialize) {
    TestDialogs::reset();
    const auto path = scratchFile("named.txt", "hello");
    HostOptions options;
    options.resources = &noResources;
    options.arguments = {path.wstring()};
    TestHost host(noteDoc(), noteView(), options);
    ASSERT_TRUE(host.started());
    auto* doc = host.documentAs<NoteDoc>();
    EXPECT_EQ(doc->serializeCount, 1);
    // The flag starts out false, so this check means something only together with the count of 1
    // above.
    EXPECT_FALSE(doc->storing);
    EXPECT_EQ(doc->text, "hello");
    EXPECT_EQ(doc->fileName, path.wstring());
    EXPECT_EQ(doc->GetPathName(), path.wstring());
    EXPECT_EQ(frameCaption(host.frame()), L"named.txt - TestHost");
}

namespace {
// Titles itself with the whole path while loading, as the editor's document does.
class SelfTitledDoc : public NoteDoc {
public:
    // The title is set inside the load, before the framework has finished opening the file. That
    // order is what the next test depends on.
    void Serialize(CArchive& archive) override {
        NoteDoc::Serialize(archive);
        if (archive.IsLoading()) SetTitle(archive.m_strFileName.c_str());
    }
};
} // namespace

TEST(TestHost, KeepsTheTitleADocumentGaveItselfWhileLoading) {
    TestDialogs::reset();
    const auto path = scratchFile("titled.txt", "t");
    HostOptions options;
    options.resources = &noResources;
    options.arguments = {path.wstring()};
    TestHost host(CRuntimeClass::of<SelfTitledDoc>("SelfTitledDoc"), noteView(), options);
    ASSERT_TRUE(host.started());
    // The title would otherwise be the bare file name, as the caption in the previous test shows;
    // here the full path must survive the end of the open.
    EXPECT_EQ(host.document()->GetTitle(), path.wstring());
    EXPECT_EQ(frameCaption(host.frame()), path.wstring() + L" - TestHost");
}
