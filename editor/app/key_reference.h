#pragma once
// The key reference: every key of the editor's key table and of the main frame's accelerators
// with what it does, made from those tables themselves, so a key added to either is in it. Keys
// that do one thing share a row; the key table's rows come first, as it sees keys first.

#include <vector>

#include "platform/framework/list_window.h"

std::vector<ListWindowRow> quillKeyReference();

// Shows it in a window of its own (F1, Help > Keys).
void showQuillKeyReference();
