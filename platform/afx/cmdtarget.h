#pragma once
// Command routing: command ids, update handlers and the command maps of the programs' classes.
// A command map is a constant table of rows {command id, handler, update handler}, ended by a
// row with id 0; `command<&Class::Handler>` and `update<&Class::OnUpdateX>` make the row entries.

#include "platform/afx/runtime.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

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
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...)> {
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
};
