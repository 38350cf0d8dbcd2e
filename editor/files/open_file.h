#pragma once
// Reading a text file for the Open command.

#include "editor/text/text_encoding.h"
#include "platform/base/cstring.h"
#include "platform/base/file_stamp.h"

class CQuillDoc;
class TextList;

// Replaces lines with the text of the regular file at path as it was when opened, read as a
// stream (its input ends at the first byte 26). False, with lines untouched, when the path
// names no regular file (a folder, a FIFO, a device), the file cannot be opened, reading it
// fails, memory runs out or its text is too large to hold; reason, when given, then says why
// in words that can follow "Cannot open FILE: " ("permission denied", "it is a folder"). A
// long read shows its progress; one the user stopped gives an empty reason. A UTF-8 text is
// decoded as choice says; notes, when given, tell what the load found out. stamp, when given,
// gets the file as it was when opened, for a later save to see whether it changed since.
bool readTextFile(const CString& path, TextList& lines, CString* reason = nullptr,
                  EncodingChoice choice = EncodingChoice::detect, LoadNotes* notes = nullptr,
                  afx::FileStamp* stamp = nullptr);
// The same into the document, which takes the text over as the file at path's (textLoaded)
// and remembers the file as it was when opened; a failure leaves the document as it was.
bool readTextFile(const CString& path, CQuillDoc& doc, CString* reason);

// The system's words for an errno value, to follow a colon: "permission denied".
CString systemReason(int error);
