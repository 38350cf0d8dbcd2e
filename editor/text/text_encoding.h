#pragma once
// The encodings a text file may be written in, and reading and writing a text in one. Inside,
// the text is always code page 1251 bytes: a UTF-8 file is decoded before the reader's rules
// run and encoded after the writer's, and only when that loses nothing.

#include <cstdint>

#include "editor/text/character_bytes.h"
#include "editor/text/text_list.h"

class CFile;
namespace afx {
class ReadSnapshot;
}

// UTF-16 is written with its mark (the byte order's), but for a file read without one.
enum class TextEncoding {
    cp1251,
    utf8,
    utf8WithMark,
    koi8r,
    koi8u,
    cp866,
    iso88595,
    macCyrillic,
    utf16le,
    utf16be,
    utf16leWithoutMark,
};

// How a file is to be read: its encoding found out from its bytes, or as the user asked. UTF-16
// asked for takes the byte order of the file's mark, little-endian without one.
enum class EncodingChoice {
    detect,
    cp1251,
    utf8,
    koi8r,
    koi8u,
    cp866,
    iso88595,
    macCyrillic,
    utf16,
};

// Whether the encoding is UTF-8 (with its mark or without).
inline bool isUtf8(TextEncoding encoding) {
    return encoding == TextEncoding::utf8 || encoding == TextEncoding::utf8WithMark;
}

// The encoding a text of its own (one yet to be made) has when the user chose this one; UTF-16
// has its mark, little-endian. choice is not detect.
TextEncoding encodingChosen(EncodingChoice choice);
// The choice that reads a file of encoding as that encoding (UTF-16 by its mark).
EncodingChoice choiceFor(TextEncoding encoding);
// The encoding's name as users know it ("KOI8-R", "UTF-16 LE"); for UTF-8 and code page 1251
// as well, without their marks. The document shows it translated (encodingName, quill_doc.h).
const wchar_t* untranslatedName(TextEncoding encoding);
// The bytes a text keeps while it holds the own bytes of a file in encoding: a single-byte code
// page's, or code page 1251's for every other encoding.
TextBytes bytesKeptFor(TextEncoding encoding);

// What a load found out about the file, beside its lines.
struct LoadNotes {
    TextEncoding encoding = TextEncoding::cp1251;
    // A UTF-8 file with a character code page 1251 lacks, read as its bytes: that character's
    // line (from 0); -1 otherwise.
    std::int64_t unfitLine = -1;
    // The encoding the file was found or asked to be in, also where it was read as its bytes
    // after all (unfitLine, notUtf8): what the notices name.
    TextEncoding meant = TextEncoding::cp1251;
    // UTF-8 (or another encoding) was asked for, or the file starts with the UTF-8 (or UTF-16)
    // mark, but it is not valid in it: read as its bytes.
    bool notUtf8 = false;
    // UTF-16 with a character code page 1251 lacks, or UTF-16 asked for that is not: its bytes
    // are no text to keep (their NULs would cut every line), so the load is to fail.
    bool notReadable = false;
    // The first line (from 0) whose bytes after a NUL were dropped; -1: none.
    std::int32_t cutLine = -1;
    // The Open command's stream ended at a byte 26 on this line (from 0), and the file's bytes
    // from that 26 to its end (bytesNotRead of them) were not read; -1: it read the whole file.
    std::int32_t ctrlZLine = -1;
    std::int64_t bytesNotRead = 0;
    // The line ends the text is to be written with: the file's own where they were all LF.
    LineEnds lineEnds = LineEnds::crlf;
    // The first line (from 0) that held a tab, now spaces; -1: none.
    std::int32_t tabLine = -1;
    // Found out, not asked: the file has no byte above 0x7F, so it reads the same in every
    // encoding and is written in whichever its document picks for texts of its own.
    bool asciiOnly = false;
};

// Reads the file into lines as TextList::load does (from the file's start; the stream route
// ends at the first byte 26), decoding a UTF-8 text. Raises what load raises; a file that
// must be read twice and cannot go back to its start raises CFileException.
LoadNotes loadText(TextList& lines, CFile& file, EncodingChoice choice,
                   const ByteProgress& progress = {});
// The same for the Open command's stream of a snapshot, which may be restarted; false (with
// the snapshot's error set) when reading it again failed.
bool loadText(TextList& lines, afx::ReadSnapshot& file, EncodingChoice choice,
              const ByteProgress& progress, LoadNotes& notes);

// Writes lines into file as save does, in the encoding (the mark first for utf8WithMark), each
// line followed by the line end given (CR LF when none is).
bool saveText(const TextList& lines, CFile& file, TextEncoding encoding,
              const ByteProgress& progress = {});
bool saveText(const TextList& lines, CFile& file, TextEncoding encoding, LineEnds ends,
              const ByteProgress& progress = {});
// The first line (from 0) holding a byte of code page 1251 the encoding has no character for;
// -1 when it can hold the whole text. saveText fails on such a text.
std::int64_t firstUnwritableLine(const TextList& lines, TextEncoding encoding);
// The number of bytes saveText writes.
std::int64_t savedSize(const TextList& lines, TextEncoding encoding,
                       LineEnds ends = LineEnds::crlf);
