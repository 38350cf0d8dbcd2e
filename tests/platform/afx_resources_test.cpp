// Resources as data: strings and the seven fields of a document template's string.

#include <gtest/gtest.h>

#include "platform/framework/document.h"
#include "platform/framework/resources.h"

namespace {

// In 128 and 129 six newlines part seven fields, and two newlines in a row enclose an empty one;
// 130 has no newline, and 131 is present but empty.
constexpr StringResource strings[] = {
    {128, L"Quill\n\n\nText Files (*.txt)\n.txt\nQuill.Document\nText.Document"},
    {129, L"Moth\n\nMoth\n\n\nMoth.Document\nMoth.Document"},
    {130, L"Short"},
    {131, L""},
};

// A template of any id, to read its string.
class ReadOnlyTemplate : public CDocTemplate {
public:
    explicit ReadOnlyTemplate(UINT id) : CDocTemplate(id) {}
    CDocument* OpenDocumentFile(const wchar_t*, BOOL) override { return nullptr; }
    CDocument* document() const override { return nullptr; }
};

ResourceSet onlyStrings() {
    ResourceSet set;
    set.strings = strings;
    return set;
}

// Reads the fields through GetDocString by stepping an int over the enumerators, so windowTitle to
// regFileTypeName must stay consecutive and in string order. A FALSE return becomes "(none)",
// which keeps an absent field apart from an empty one.
std::vector<std::wstring> fields(UINT id) {
    ReadOnlyTemplate docTemplate(id);
    std::vector<std::wstring> values;
    for (int index = CDocTemplate::windowTitle; index <= CDocTemplate::regFileTypeName; ++index) {
        CString value;
        const BOOL found = docTemplate.GetDocString(value, CDocTemplate::DocStringIndex(index));
        values.push_back(found ? value : L"(none)");
    }
    return values;
}

} // namespace

TEST(Resources, StringsAreFoundByIdAndAMissingOneIsEmpty) {
    // The resource set is shared by the whole process, so the earlier one is kept here and put
    // back at the end for later tests.
    const ResourceSet saved = AfxGetResources();
    AfxSetResources(onlyStrings());
    EXPECT_EQ(AfxLoadString(130), L"Short");
    // The empty text alone does not show that an id is missing; the null from AfxFindString does.
    EXPECT_EQ(AfxLoadString(999), L"");
    EXPECT_EQ(AfxFindString(999), nullptr);
    ASSERT_NE(AfxFindString(131), nullptr); // an empty string is a string
    AfxSetResources(saved);
}

TEST(Resources, ATemplateStringHasSevenFields) {
    const ResourceSet saved = AfxGetResources();
    AfxSetResources(onlyStrings());
    const std::vector<std::wstring> quill = {
        L"Quill", L"", L"", L"Text Files (*.txt)", L".txt", L"Quill.Document", L"Text.Document"};
    EXPECT_EQ(fields(128), quill);
    const std::vector<std::wstring> moth = {
        L"Moth", L"", L"Moth", L"", L"", L"Moth.Document", L"Moth.Document"};
    EXPECT_EQ(fields(129), moth);
    // Without a newline only field 0 is found; the other six are absent, not empty as in 128.
    const std::vector<std::wstring> shortOne = {L"Short",  L"(none)", L"(none)", L"(none)",
                                                L"(none)", L"(none)", L"(none)"};
    EXPECT_EQ(fields(130), shortOne);
    AfxSetResources(saved);
}
