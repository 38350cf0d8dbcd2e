/*
 * Runs CFile against real files, folders, pipes and a device to fix its open flags, byte counts,
 * recorded path and error reports. Failures take two routes: Open returns false and fills in the
 * exception object it was given, while the constructor, Read and Write throw. The fixture supplies
 * a fresh folder and reads results back through contentOf, a plain stream, so CFile's output is
 * not judged by CFile itself.
 */
#include "platform/base/crt.h"
#include "platform/base/file.h"
#include "platform/testing/scratch_home.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CFileTest : public testing::Test {
protected:
    std::wstring wide(const std::string& name) const {
        return fromFileSystemPath((folder / name).native());
    }
    std::string contentOf(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ScratchFolder scratch{"quill-file"};
    // Refers into scratch, so it has to be declared after it.
    const fs::path& folder = scratch.path();
};

TEST_F(CFileTest, WritesAndReadsRawBytes) {
    // The explicit length keeps the NUL and the byte after it; without it the string would end at
    // four bytes.
    const std::string bytes("a\r\n\x1a\0\xff", 6);
    {
        CFile out(wide("raw").c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(bytes.data(), UINT(bytes.size()));
        out.Close();
    }
    EXPECT_EQ(contentOf("raw"), bytes);
    CFile in(wide("raw").c_str(), CFile::modeRead);
    char buffer[4];
    // Six bytes read four at a time give 4, 2 and then 0: the end of the file is a count of zero,
    // not an exception.
    EXPECT_EQ(in.Read(buffer, 4), 4u);
    EXPECT_EQ(in.Read(buffer, 4), 2u);
    EXPECT_EQ(in.Read(buffer, 4), 0u);
}

TEST_F(CFileTest, CreatingEmptiesAFileUnlessToldNotTo) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before CFile opens it.
    std::ofstream(folder / "f") << "old text";
    { CFile keep(wide("f").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite); }
    EXPECT_EQ(contentOf("f"), "old text");
    { CFile empty(wide("f").c_str(), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(contentOf("f"), "");
}

TEST_F(CFileTest, RecordsTheFullPath) {
    std::ofstream(folder / "p.txt") << "x";
    fs::create_directory(folder / "sub");
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    CFile file;
    bool opened = file.Open(L"./sub/../p.txt", CFile::modeRead);
    // The working directory belongs to the whole process, so it is put back before the assertion,
    // which could leave the test early.
    fs::current_path(previous);
    ASSERT_TRUE(opened);
    // The stored path is absolute and has "./sub/.." folded away, although the working directory
    // has changed since the open.
    EXPECT_EQ(file.GetFilePath(), wide("p.txt"));
}

TEST_F(CFileTest, FailsToOpenWithTheCauseAndTheName) {
    struct Case {
        const char* name;
        std::string path;
        UINT flags;
        int cause;
    };
    fs::create_directory(folder / "dir");
    // Nothing holds the other end of the pipe, so an open that waited for a partner would hang the
    // test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const Case cases[] = {
        {"a missing file", "missing", CFile::modeRead, CFileException::fileNotFound},
        {"a folder for reading", "dir", CFile::modeRead, CFileException::accessDenied},
        {"a folder for writing", "dir", CFile::modeWrite, CFileException::accessDenied},
        {"a pipe for reading", "pipe", CFile::modeRead, CFileException::badPath},
        {"a pipe for reading and writing", "pipe", CFile::modeReadWrite, CFileException::badPath},
        {"a pipe without reader for writing", "pipe", CFile::modeWrite, CFileException::badPath},
        {"a file in a missing folder", "none/f", CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(wide(c.path).c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        // Holds for the pipes as well: a refusal because of the file's type must still carry a
        // system error number.
        EXPECT_NE(error.m_lOsError, 0);
        EXPECT_EQ(error.m_strFileName, wide(c.path));
        // A failed open leaves the object closed, with -1 as its handle.
        EXPECT_EQ(file.handle(), -1);
    }
    EXPECT_THROW(CFile(wide("dir").c_str(), CFile::modeRead), CFileException);
}

TEST_F(CFileTest, RaisesAFullDiskOnWrite) {
    // Linux lets /dev/full be opened and fails writes to it with ENOSPC, which gives a full disk
    // without filling one.
    CFile full(L"/dev/full", CFile::modeWrite);
    try {
        full.Write("x", 1);
        // Without this line, a Write that returned normally would let the test pass.
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_lOsError, ENOSPC);
    }
}

TEST_F(CFileTest, RaisesWhenReadingOrWritingWhatItCannot) {
    CFile closed;
    char buffer[1];
    EXPECT_THROW(closed.Read(buffer, 1), CFileException);
    EXPECT_THROW(closed.Write("x", 1), CFileException);

    // Here the file is open, but not for reading, so the failure comes from the access mode and
    // not from a missing handle.
    CFile writeOnly(wide("w").c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_THROW(writeOnly.Read(buffer, 1), CFileException);
}

TEST_F(CFileTest, ClosesOnceAndAbortsQuietly) {
    CFile file(wide("c").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_GE(file.handle(), 0);
    file.Write("ab", 2);
    file.Flush();
    file.Close();
    EXPECT_EQ(file.handle(), -1);
    // After the first Close the handle is -1, and both Close and Abort must accept that and do
    // nothing.
    EXPECT_NO_THROW(file.Close());
    EXPECT_NO_THROW(file.Abort());
    EXPECT_EQ(contentOf("c"), "ab");
}

} // namespace
