#pragma once
// Quill's own switches beside the framework's: --encoding=utf-8|cp1251, which says what the file
// named with it is written in instead of finding it out from its bytes; --line-ends=lf|crlf, what
// its lines end with when it is saved. A switch is a row here and what reads its word.

#include <optional>
#include <span>

#include "editor/text/command_line_request.h"
#include "editor/text/text_encoding.h"
#include "platform/framework/app.h"

extern const std::span<const ProgramSwitch> quillSwitches;

// The encoding the command line asks for its file (detect: none asked).
EncodingChoice encodingAskedBy(const CCommandLineInfo& info);
// The line ends the command line asks for its file (none: the file's own).
std::optional<LineEnds> lineEndsAskedBy(const CCommandLineInfo& info);
// All that the command line asks of the file it names, read once; none when it names no file.
std::optional<CommandLineRequest> commandLineRequestOf(const CCommandLineInfo& info);
