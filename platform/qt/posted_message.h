#pragma once
// A message posted to a window: delivered later, in order, from the event loop, through the
// message filter as a queued message is.

#include <QEvent>

#include "platform/base/messages.h"

class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const MSG& message) : QEvent(eventType()), msg(message) {}
    static QEvent::Type eventType() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    MSG msg;
};
