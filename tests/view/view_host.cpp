/*
 * Wraps the platform's test host, built from the document's and the view's runtime classes, and
 * forwards typed access and file commands to it.
 */
#include "tests/view/view_host.h"

#include "platform/testing/driver.h"
#include "platform/testing/harness.h"

// Kept out of the header, so users need not include the harness.
struct ViewHost::Parts {
    TestHost host{CQuillDoc::runtimeClass(), CQuillView::runtimeClass()};
};

ViewHost::ViewHost() : parts_(std::make_unique<Parts>()) {}

ViewHost::~ViewHost() = default;

CQuillDoc& ViewHost::document() {
    return *parts_->host.documentAs<CQuillDoc>();
}

CQuillView& ViewHost::view() {
    return *parts_->host.viewAs<CQuillView>();
}

bool ViewHost::openFile(const std::wstring& path) {
    return parts_->host.openFile(path);
}

bool ViewHost::newDocument() {
    return parts_->host.newDocument();
}
