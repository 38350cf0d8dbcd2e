// Save As in each encoding's type of file, headless under LANG=C: a code page 1251 text written
// in that encoding with that type's line ends, the text then that file's in its encoding; and a
// text the encoding cannot hold refused, naming its line, with nothing written.

#include "editor/view/reopen_commands.h"
#include "tests/app/quill_fixture.h"

namespace {

struct SaveAsType {
    DWORD index; // in the dialog's list, from 1
    TextEncoding encoding;
    std::string bytes; // "Привет" and "ё", each with its line end
};

const SaveAsType types[] = {
    {5, TextEncoding::koi8r, "\xF0\xD2\xC9\xD7\xC5\xD4\r\n\xA3\r\n"},
    {6, TextEncoding::koi8r, "\xF0\xD2\xC9\xD7\xC5\xD4\n\xA3\n"},
    {7, TextEncoding::koi8u, "\xF0\xD2\xC9\xD7\xC5\xD4\r\n\xA3\r\n"},
    {9, TextEncoding::cp866, "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xF1\r\n"},
    {11, TextEncoding::iso88595, "\xBF\xE0\xD8\xD2\xD5\xE2\r\n\xF1\r\n"},
    {13, TextEncoding::macCyrillic, "\x8F\xF0\xE8\xE2\xE5\xF2\r\n\xDE\r\n"},
    {15, TextEncoding::utf16le,
     std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\r\0\n\0\x51\x04\r\0\n\0",
                 24)},
    {18, TextEncoding::utf16be,
     std::string("\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\0\n\x04\x51\0\n", 20)},
};

using SaveAsEncoding = QuillTest;

UINT reopenIdOf(EncodingChoice choice) {
    for (const ReopenCommand& row : reopenCommands)
        if (row.choice == choice) return row.id;
    return 0;
}

TEST_F(SaveAsEncoding, EachTypeWritesTheTextInItsEncoding) {
    for (const SaveAsType& type : types) {
        const auto path = makeFile("cp1251.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB8\r\n");
        const auto target = path.parent_path() / ("as-" + std::to_string(type.index) + ".txt");
        std::filesystem::remove(target);
        ASSERT_TRUE(start({wide(path)}));
        TestDriver::pump();
        TestDialogs::chooseOfType(wide(target), type.index);
        AfxRunCommand(*frame(), ID_FILE_SAVE_AS);
        TestDriver::pump();
        EXPECT_EQ(bytesOf(target), type.bytes) << type.index;
        EXPECT_EQ(document()->encoding, type.encoding) << type.index;
        EXPECT_TRUE(TestDialogs::allAnswered()) << type.index;
        stop();
        TestDialogs::reset();
    }
}

TEST_F(SaveAsEncoding, ACharacterTheEncodingLacksIsRefusedWithItsLine) {
    const auto path = makeFile("euro.txt", "a\r\n\x88\r\n"); // the euro sign, which KOI8-R lacks
    const auto target = path.parent_path() / "euro-koi8.txt";
    std::filesystem::remove(target);
    ASSERT_TRUE(start({wide(path)}));
    TestDriver::pump();
    TestDialogs::chooseOfType(wide(target), 5);
    TestDialogs::press(IDOK);
    AfxRunCommand(*frame(), ID_FILE_SAVE_AS);
    TestDriver::pump();
    EXPECT_FALSE(std::filesystem::exists(target));
    const std::vector<std::wstring> shown = dialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find(L"Line 2 holds a character that KOI8-R lacks"), std::wstring::npos)
        << shown[1];
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    EXPECT_EQ(document()->pathName, wide(path));
}

// A CP866 file with a character code page 1251 lacks (the shade ░), reopened as CP866, is kept
// as its bytes. Saved as UTF-8, each byte would become the code page 1251 character it shows: asked
// first, Yes writes the bytes as they are, No converts them, Cancel writes nothing.
TEST_F(SaveAsEncoding, AFileKeptAsItsBytesIsAskedAboutBeforeItIsConverted) {
    const std::string cp866 = "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\n"; // "Привет ░"
    struct Case {
        int answer;
        const char* saved; // null: nothing written
        TextEncoding encodingAfter;
    };
    const Case cases[] = {
        {IDYES, "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\n", TextEncoding::cp1251},
        // Џ а Ё ў Ґ в, and the degree sign: code page 1251's characters for those bytes.
        {IDNO, "\xD0\x8F\xD0\xB0\xD0\x81\xD1\x9E\xD2\x90\xD0\xB2 \xC2\xB0\n", TextEncoding::utf8},
        {IDCANCEL, nullptr, TextEncoding::cp1251},
    };
    for (const Case& c : cases) {
        const auto path = makeFile("kept-866.txt", cp866);
        const auto target = path.parent_path() / "kept-as-utf8.txt";
        std::filesystem::remove(target);
        ASSERT_TRUE(start({wide(path)}));
        TestDriver::pump();
        TestDialogs::press(IDOK); // the notice of the character code page 1251 lacks
        AfxRunCommand(*frame(), reopenIdOf(EncodingChoice::cp866));
        TestDriver::pump();
        ASSERT_EQ(document()->keptBytesOf, TextEncoding::cp866);
        TestDialogs::chooseOfType(wide(target), 4); // UTF-8, LF line ends
        TestDialogs::press(c.answer);
        AfxRunCommand(*frame(), ID_FILE_SAVE_AS);
        TestDriver::pump();
        const std::vector<std::wstring> shown = dialogsShown();
        ASSERT_EQ(shown.size(), 3u) << c.answer; // the notice, the file dialog, the question
        EXPECT_NE(shown[2].find(L"This text is a CP866 file shown as its bytes. Written as UTF-8"),
                  std::wstring::npos)
            << shown[2];
        if (c.saved)
            EXPECT_EQ(bytesOf(target), c.saved) << c.answer;
        else
            EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(document()->encoding, c.encodingAfter) << c.answer;
        EXPECT_EQ(bytesOf(path), cp866);
        EXPECT_TRUE(TestDialogs::allAnswered()) << c.answer;
        stop();
        TestDialogs::reset();
    }
}

} // namespace
