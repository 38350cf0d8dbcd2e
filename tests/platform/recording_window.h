#pragma once
// A window for the platform's tests: records the messages it receives with the key state seen
// while handling each, and paints or erases through hooks the test sets.

#include <functional>
#include <vector>

#include "platform/base/messages.h"
#include "platform/drawing/dc.h"
#include "platform/testing/driver.h"
#include "platform/windows/wnd.h"

class RecordingWindow : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool shift, ctrl, alt; // GetKeyState while the message was handled
    };

    std::vector<Message> messages;
    std::function<void(CDC&)> paint; // run in OnPaint with the paint device context
    std::function<void(CDC&)> erase; // replaces the default erase when set
    int paints = 0;
    int erases = 0;
    CRect lastClipBox;

    // Messages of one kind, in order.
    std::vector<Message> only(UINT message) const {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.message == message) out.push_back(m);
        return out;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_LBUTTONDOWN:
        case WM_SIZE:
        case WM_CLOSE:
        case WM_COMMAND:
        case WM_USER_TEST:
            messages.push_back({message, wParam, lParam, GetKeyState(VK_SHIFT) < 0,
                                GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0});
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    static constexpr UINT WM_USER_TEST = 0x0400 + 1;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        ++paints;
        dc.GetClipBox(&lastClipBox);
        if (paint) paint(dc);
    }
    BOOL OnEraseBkgnd(CDC* dc) override {
        ++erases;
        if (!erase) return CWnd::OnEraseBkgnd(dc);
        erase(*dc);
        return TRUE;
    }
};
