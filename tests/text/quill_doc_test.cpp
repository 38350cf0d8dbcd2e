// The document: its fresh state, a new text, the path split, and loading and storing through
// the framework's archive.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "editor/text/quill_doc.h"
#include "platform/base/crt.h"
#include "platform/base/file.h"
#include "platform/framework/archive.h"
#include "platform/testing/driver.h"
#include "platform/testing/scratch_home.h"

namespace {

namespace fs = std::filesystem;

// Drives one CQuillDoc per test against real files in a scratch folder. The fixture writes or
// reads raw bytes, the document goes through CFile and CArchive or through OnOpenDocument, and
// this helper turns its lines into strings to compare. Tests that replace a text call makeUsed
// first, so that a line, path or flag left over from the old text would show. The rest of the
// state checked is three flags, three path strings and the title.
std::vector<std::string> linesOf(const CQuillDoc& doc) {
    std::vector<std::string> out;
    // The list is a ring closed by its header, which is no line itself: the walk ends on coming
    // back to it, and an empty list gives no strings.
    for (const L2ListHeader* n = doc.lines.header.next; n != &doc.lines.header; n = n->next) {
        const auto* line = static_cast<const TextLine*>(n);
        // A line without a buffer has a null text. Its length must be 0 then, as the empty literal
        // has no bytes to copy.
        out.emplace_back(line->text ? line->text : "", std::size_t(line->length));
    }
    return out;
}

// The new line is handed to the list, and nothing here deletes it. Repeated calls keep their
// order: "abc" and then "" are stored as "abc" and an empty line.
void addLine(CQuillDoc& doc, const char* text) {
    doc.lines.insertBefore(new TextLine(text));
}

class Document : public ::testing::Test {
protected:
    Document() { TestDriver::init(); }

    fs::path write(const char* name, const std::string& bytes) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A document with some text, a recorded path, and both flags set.
    void makeUsed() {
        addLine(doc, "old text");
        addLine(doc, "more");
        doc.splitPath(L"/old/place.txt");
        doc.SetTitle(L"/old/place.txt");
        // A stored text counts as unchanged, as the storing test below shows, so the edit has to
        // follow the write for both flags to be set.
        doc.textWritten();
        doc.textEdited();
    }

    ScratchFolder dir{"quill-doc"};
    CQuillDoc doc;
};

TEST_F(Document, StartsEmptyWithCodePage1251AndNoPath) {
    EXPECT_EQ(doc.lines.count, 0);
    EXPECT_EQ(doc.lines.tabSize, 8);
    EXPECT_EQ(doc.codePage, 1251);
    EXPECT_FALSE(doc.textChanged);
    EXPECT_FALSE(doc.hasFileName);
    EXPECT_FALSE(doc.textSaved);
    EXPECT_TRUE(doc.pathName.empty());
    EXPECT_TRUE(doc.folderName.empty());
    EXPECT_TRUE(doc.fileName.empty());
    EXPECT_STREQ(doc.GetRuntimeClass()->m_lpszClassName, "CQuillDoc");
}

TEST_F(Document, ANewDocumentEmptiesTheTextAndForgetsThePath) {
    makeUsed();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.lines.count, 0);
    EXPECT_FALSE(doc.textChanged);
    EXPECT_FALSE(doc.hasFileName);
    EXPECT_FALSE(doc.textSaved);
    EXPECT_TRUE(doc.pathName.empty());
    EXPECT_TRUE(doc.folderName.empty());
    EXPECT_TRUE(doc.fileName.empty());
    EXPECT_EQ(doc.GetTitle(), L"Noname");
}

struct SplitCase {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* file;
};

class SplitPath : public Document, public ::testing::WithParamInterface<SplitCase> {};

// The separator stays with the folder, so folder and file together give the path again. A colon
// does not split: "C:a.txt" is all file name. Even an empty path sets hasFileName.
TEST_P(SplitPath, SplitsAtTheLastBackslashOrSlash) {
    doc.splitPath(GetParam().path);
    EXPECT_EQ(doc.pathName, GetParam().path);
    EXPECT_EQ(doc.folderName, GetParam().folder);
    EXPECT_EQ(doc.fileName, GetParam().file);
    EXPECT_TRUE(doc.hasFileName);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitPath,
    ::testing::Values(SplitCase{L"C:\\dir\\a.txt", L"C:\\dir\\", L"a.txt"},
                      SplitCase{L"C:/dir/a.txt", L"C:/dir/", L"a.txt"},
                      SplitCase{L"C:\\dir/sub\\a.txt", L"C:\\dir/sub\\", L"a.txt"},
                      SplitCase{L"a.txt", L"", L"a.txt"},
                      SplitCase{L"C:\\dir\\", L"C:\\dir\\", L""},
                      SplitCase{L"C:a.txt", L"", L"C:a.txt"}, SplitCase{L"", L"", L""},
                      SplitCase{L"/home/u/\u0444.txt", L"/home/u/", L"\u0444.txt"}));

TEST_F(Document, LoadingThroughTheArchiveReplacesTheTextAndRecordsThePath) {
    makeUsed();
    // One line for each rule of loading: the tab at column 0 becomes 8 blanks, the blanks before
    // CR LF go, and the last line counts without a line end.
    const fs::path path = write("in.txt", "abc\r\n\tx  \r\nlast");
    const CString wide = fromFileSystemPath(path.string());
    CFile file(wide.c_str(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    doc.Serialize(archive);
    EXPECT_EQ(linesOf(doc), (std::vector<std::string>{"abc", "        x", "last"}));
    EXPECT_FALSE(doc.textChanged);
    EXPECT_FALSE(doc.textSaved) << "even when the document had been saved before";
    EXPECT_EQ(doc.pathName, wide);
    EXPECT_EQ(doc.fileName, L"in.txt");
    EXPECT_EQ(doc.GetTitle(), wide) << "the title is the full path";
}

TEST_F(Document, StoringThroughTheArchiveWritesCrLfAfterEveryLine) {
    addLine(doc, "abc");
    addLine(doc, "");
    doc.textEdited();
    const fs::path path = dir / "out.txt";
    {
        CFile file(fromFileSystemPath(path.string()).c_str(), CFile::modeCreate | CFile::modeWrite);
        // Declared after the file, so destroyed before it, while the file is still open. The scope
        // ends both before the bytes are read back.
        CArchive archive(&file, CArchive::store);
        doc.Serialize(archive);
    }
    EXPECT_EQ(read(path), "abc\r\n\r\n");
    EXPECT_FALSE(doc.textChanged);
    EXPECT_TRUE(doc.textSaved);
}

TEST_F(Document, AFailedStoreLeavesTheFlagsAsTheyWere) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no device that fails every write";
    addLine(doc, "abc");
    doc.textEdited();
    CFile file(L"/dev/full", CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    // Each write to this device fails for want of space. Serialize has to deal with that itself,
    // since an exception let through would fail the test.
    doc.Serialize(archive);
    EXPECT_TRUE(doc.textChanged);
    EXPECT_FALSE(doc.textSaved);
}

TEST_F(Document, OpeningAFileThroughTheFrameworkLoadsIt) {
    makeUsed();
    const fs::path path = write("open.txt", "one\ntwo\n");
    const CString wide = fromFileSystemPath(path.string());
    ASSERT_TRUE(doc.OnOpenDocument(wide.c_str()));
    EXPECT_EQ(linesOf(doc), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(doc.pathName, wide);
    EXPECT_FALSE(doc.textChanged);
    EXPECT_FALSE(doc.textSaved);
}

TEST_F(Document, OpeningAFileOfNoBytesGivesAnEmptyTextUnderTheNewName) {
    makeUsed();
    // With no bytes there is no line to take the place of the two from makeUsed, so the old text
    // goes only if the document empties its list.
    const fs::path path = write("empty.txt", "");
    const CString wide = fromFileSystemPath(path.string());
    ASSERT_TRUE(doc.OnOpenDocument(wide.c_str()));
    EXPECT_EQ(doc.lines.count, 0) << "the old text must not show under the new name";
    EXPECT_EQ(doc.pathName, wide);
    EXPECT_EQ(doc.fileName, L"empty.txt");
    EXPECT_FALSE(doc.textChanged);
    EXPECT_FALSE(doc.textSaved);
    EXPECT_EQ(doc.GetTitle(), wide);
}

} // namespace
