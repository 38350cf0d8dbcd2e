// Command maps and the update protocol shared by menus, toolbars, status panes and keys.

#include "platform/windows/cmdtarget.h"

namespace {
UINT runningCommand = 0;
}

UINT AfxCurrentCommand() {
    return runningCommand;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui) {
    return dispatchOwnCommand(id, ui);
}

BOOL CCmdTarget::dispatchOwnCommand(UINT id, CCmdUI* ui) {
    return dispatchTable(GetCommandMap(), id, ui);
}

// Takes the first row that suits the request, not just the first with this id: a command's handler
// and update handler may stand in separate rows.
BOOL CCmdTarget::dispatchTable(const CommandEntry* table, UINT id, CCmdUI* ui) {
    if (!table || id == 0) return FALSE;
    // The end is a row with all three fields empty; one with id 0 and a handler is stepped over.
    for (const CommandEntry* row = table; row->id != 0 || row->handler || row->update; ++row) {
        if (row->id != id) continue;
        if (!ui) {
            if (!row->handler) continue; // a row with only an update handler
            // Handlers can nest: if command 5 runs command 7, the current command reads 7 inside
            // and 5 again afterwards, even when the inner handler throws.
            const UINT outer = runningCommand;
            runningCommand = id;
            struct Restore {
                UINT outer;
                ~Restore() { runningCommand = outer; }
            } restore{outer};
            row->handler(*this);
            return TRUE;
        }
        // A probe looks for a command handler alone, so rows with only an update handler don't
        // count.
        if (ui->probeOnly) {
            if (row->handler) return TRUE;
            continue;
        }
        if (row->update) {
            ui->handled = true;
            row->update(*this, *ui);
            return TRUE;
        }
    }
    return FALSE;
}

namespace {
// Forwards to the real item and notes whether an update handler set the enabled state.
class TrackingCmdUI : public CCmdUI {
public:
    // probeOnly is not copied and stays false, so this pass does run update handlers.
    explicit TrackingCmdUI(CCmdUI& item) : item_(item) { m_nID = item.m_nID; }
    void Enable(BOOL on) override {
        enableChanged = true;
        item_.Enable(on);
    }
    void SetText(const wchar_t* text) override { item_.SetText(text); }
    void SetCheck(int check) override { item_.SetCheck(check); }
    bool enableChanged = false;

private:
    CCmdUI& item_;
};

// Records only the enabled state, for the check before a command runs.
class StateCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetText(const wchar_t*) override {}
    bool enabled = true;
};
} // namespace

// Asks the route up to twice: first for an update handler, then, if none called Enable, for a
// command handler. An update handler that only sets a check mark on a command with a handler thus
// leaves the item enabled.
void AfxUpdateCmdUI(CCmdTarget& target, CCmdUI& ui, bool disableIfNoHandler) {
    TrackingCmdUI tracking(ui);
    target.OnCmdMsg(ui.m_nID, &tracking);
    // The router marked the wrapper, not the caller's item, so the flag is carried over.
    ui.handled = tracking.handled;
    if (tracking.enableChanged || !disableIfNoHandler) return;
    StateCmdUI probe;
    probe.m_nID = ui.m_nID;
    probe.probeOnly = true;
    const bool hasHandler = target.OnCmdMsg(ui.m_nID, &probe) != FALSE;
    if (hasHandler) ui.handled = true;
    ui.Enable(hasHandler);
}

bool AfxIsCommandEnabled(CCmdTarget& target, UINT id) {
    StateCmdUI state;
    state.m_nID = id;
    AfxUpdateCmdUI(target, state);
    return state.enabled;
}

BOOL AfxRunCommand(CCmdTarget& target, UINT id) {
    // This runs the update handler on each attempt. One that enables an id without a command
    // handler passes here, and the dispatch below still returns FALSE.
    if (!AfxIsCommandEnabled(target, id)) return FALSE;
    return target.OnCmdMsg(id, nullptr);
}
