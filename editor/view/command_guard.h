#pragma once
// Every command of the user runs inside guardCommand. When memory runs out, or a size would
// pass the 32-bit limits, the command stops with a message instead of taking the program and
// the unsaved text down with it. The editing operations and the file commands take what they
// need before they change anything, so a command stopped this way leaves the text as it was.

#include <new>
#include <stdexcept>

class CQuillView;

enum class CommandFailure { outOfMemory, tooLarge };

// Tells the user that the command was not carried out. Where not even the message can be
// shown for want of memory, nothing more is done.
void reportFailedCommand(CQuillView& view, CommandFailure failure);

// Runs command; false when it stopped for want of memory or room.
template <typename Command> bool guardCommand(CQuillView& view, Command&& command) {
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        reportFailedCommand(view, CommandFailure::outOfMemory);
    } catch (const std::length_error&) {
        reportFailedCommand(view, CommandFailure::tooLarge);
    }
    return false;
}
