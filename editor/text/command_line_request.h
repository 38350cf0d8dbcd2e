#pragma once
// What a command line asks of the file it names: the encoding it is read in, whether it may be a
// file yet to be made, and the line ends it is saved with. The application object parses the
// command line once into this value and holds it while that file is opened; the document takes
// it at the start of the open (CommandLineRequests), so it reaches that open and no other.

#include <optional>

#include "editor/text/text_encoding.h"
#include "editor/text/text_list.h"

struct CommandLineRequest {
    EncodingChoice choice = EncodingChoice::detect;
    // A missing file in a folder that exists starts an empty text of its name (when it is to be
    // edited; a file to print must be there).
    bool mayBeMissing = false;
    std::optional<LineEnds> ends; // none: the file's own
};

// The application object's side: it holds a command line's request while that command line's
// file is opened, and hands it over once.
class CommandLineRequests {
public:
    virtual std::optional<CommandLineRequest> takeCommandLineRequest() = 0;

protected:
    ~CommandLineRequests() = default;
};
