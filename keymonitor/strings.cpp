// The string table: the program's own texts, then the framework's standard ones.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

constexpr StringResource mothRows[] = {
    {IDP_OLE_INIT_FAILED, afx::oleInitFailedText},
    // Window title, document name, file-new name, filter name, filter extension, registry
    // file type id and name.
    {IDR_MAINFRAME, L"Moth\n\nMoth\n\n\nMoth.Document\nMoth.Document"},
    {AFX_IDS_APP_TITLE, L"Moth"},
    {ID_VIEW_STATUS_BAR, L"Show or hide the status bar\nToggle StatusBar"},
};
constexpr auto strings = afx::joinedRows(mothRows, afx::standardStrings);

} // namespace

// The span points into the static table above, so it stays valid for the whole run and the caller
// has nothing to free. Its length comes from the array, so a new row needs no count changed
// elsewhere. mothResources() puts it into the set that the application's constructor installs.
std::span<const StringResource> mothStrings() {
    return strings;
}
