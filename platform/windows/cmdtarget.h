#pragma once
// Command routing: command ids, update handlers and the command maps of the programs' classes.
// A command map is a constant table of rows {command id, handler, update handler}, ended by a
// row with id 0; `command<&Class::Handler>` and `update<&Class::OnUpdateX>` make the row entries.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/windows/runtime.h"

class CCmdTarget;

// What an update handler is given: the item (menu item, toolbar button or status pane) to set.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE) = 0;
    virtual void SetText(const wchar_t* text) = 0;
    virtual void SetCheck(int /*check*/ = 1) {}

    UINT m_nID = 0;
    // Set by the router when some handler took the update; items nobody handles are disabled.
    bool handled = false;
    // Set while the router only asks whether some target has a command handler for m_nID:
    // nothing runs, OnCmdMsg just answers.
    bool probeOnly = false;
};

using CommandHandler = void (*)(CCmdTarget&);
using UpdateHandler = void (*)(CCmdTarget&, CCmdUI&);

struct CommandEntry {
    UINT id;
    CommandHandler handler;
    UpdateHandler update;
};

namespace detail {
template <class> struct MemberClass;
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...)> { using type = C; };
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...) const> {
    using type = C;
};
} // namespace detail

template <auto F> void command(CCmdTarget& target) {
    using C = typename detail::MemberClass<decltype(F)>::type;
    (static_cast<C&>(target).*F)();
}

template <auto F> void update(CCmdTarget& target, CCmdUI& ui) {
    using C = typename detail::MemberClass<decltype(F)>::type;
    (static_cast<C&>(target).*F)(&ui);
}

class CCmdTarget : public CObject {
public:
    // The most-derived class's command map (null: none). The framework's own classes handle
    // their standard commands in OnCmdMsg after the program's map.
    virtual const CommandEntry* GetCommandMap() const { return nullptr; }

    // Runs the handler of id (ui null) or its update handler (ui given) from this target's
    // maps. Returns TRUE when this target handled it. Routing classes override to pass the
    // command on (view, then document, frame, application).
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui);

protected:
    // Looks only in this object's own map.
    BOOL dispatchOwnCommand(UINT id, CCmdUI* ui);
    // Looks in one table of rows for this object (the framework's own tables of its classes).
    BOOL dispatchTable(const CommandEntry* table, UINT id, CCmdUI* ui);
};

// Runs the update handler of ui.m_nID along the route that starts at target. When no update
// handler sets the enabled state, the item is enabled exactly when some target has a command
// handler for it, or left alone when disableIfNoHandler is false (status panes).
void AfxUpdateCmdUI(CCmdTarget& target, CCmdUI& ui, bool disableIfNoHandler = true);
// Whether the command is enabled now along the route that starts at target.
bool AfxIsCommandEnabled(CCmdTarget& target, UINT id);
// The command whose handler is running now (0: none), e.g. ID_FILE_PRINT_DIRECT for a print
// handler that serves both print commands.
UINT AfxCurrentCommand();
// Runs the command along the route unless its update handler disables it (or nothing handles
// it); TRUE when a handler ran.
BOOL AfxRunCommand(CCmdTarget& target, UINT id);
