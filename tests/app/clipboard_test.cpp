// The clipboard through Quill's commands, headless (the toolkit's own clipboard in the process):
// Copy takes the caret's line and a line end as Unicode. LANG=C: the text holds code page 1251
// bytes.

#include <string>

#include "platform/framework/ids.h"
#include "platform/windows/clipboard.h"
#include "tests/app/quill_fixture.h"

namespace {

using Clipboard = EditorTest;

TEST_F(Clipboard, CopyPutsTheCaretsLineAndALineEndOnTheClipboardAsUnicode) {
    struct Case {
        const char* what;
        const char* text;
        std::wstring copied;
    };
    const Case cases[] = {
        {"a line", "one\nt|wo\nthree\n", L"two\n"},
        {"the caret past the line's end", "one\ntwo~~~|\n", L"two\n"},
        {"an empty line", "one\n|\nthree\n", L"\n"},
        // Ёлка, №, the euro sign and a non-breaking space, as drawing shows them.
        {"Cyrillic and the code page's signs", "|\xA8\xEB\xEA\xE0 \xB9 \x88\xA0!\n",
         L"\u0401\u043B\u043A\u0430 \u2116 \u20AC\u00A0!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text);
        afx::setClipboardText(L"before");
        press("Ctrl+c");
        EXPECT_EQ(afx::clipboardText(), c.copied);
        // Nothing changed: neither the text nor the caret.
        EXPECT_EQ(text(), c.text);
        EXPECT_FALSE(document()->textChanged);
    }
}

TEST_F(Clipboard, CopyIsEnabledOnALineAndDisabledOnTheEndOfTextRow) {
    setText("one\n|");
    EXPECT_FALSE(commandEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(buttonEnabled(ID_EDIT_COPY));
    afx::setClipboardText(L"kept");
    press("Ctrl+c");
    EXPECT_EQ(afx::clipboardText(), L"kept");
    press("Up");
    EXPECT_TRUE(commandEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(buttonEnabled(ID_EDIT_COPY));
}

} // namespace
