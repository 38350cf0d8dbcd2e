#pragma once
// CQuillDoc is the editor's document: the text as a list of byte lines in one code page, the
// flags that say whether it changed or was saved, and the path it came from or went to.
// Once shown, the text changes only through the verbs of `edits`, which record each change for
// undo and tell the view; a text read aside replaces it whole (textLoaded).

#include <optional>
#include <utility>

#include "editor/text/character_bytes.h"
#include "editor/text/command_line_request.h"
#include "editor/text/text_change.h"
#include "editor/text/text_edits.h"
#include "editor/text/text_encoding.h"
#include "editor/text/text_list.h"
#include "platform/base/cstring.h"
#include "platform/framework/document.h"

// The encoding's name as users know it ("KOI8-R", "UTF-16 LE"), in the user's language.
const wchar_t* encodingName(TextEncoding encoding);

class CQuillDoc : public CDocument, private TextWatcher {
public:
    CQuillDoc() = default;
    ~CQuillDoc() override;

    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }

    void Serialize(CArchive& archive) override;
    BOOL OnNewDocument() override;
    // Opens through Serialize; the notices of the load are told once the view shows the text.
    // The file named on a command line is opened as that command line asks (the application
    // object holds its CommandLineRequest while it is opened): read in the encoding asked there,
    // and, when it may be missing and does not exist but its folder does, an empty text with
    // its name.
    BOOL OnOpenDocument(const wchar_t* path) override;

    // What the last load found worth telling (a character UTF-8 had that code page 1251 lacks,
    // bytes after a NUL dropped, the Open command's stream ended at a byte 26, tabs turned into
    // spaces) in one message box, then the copies beside the text at pathName in another:
    // emergency copies newer than the text (NAME.save ...) and the safety copies of a rewrite in
    // place that was ended midway (NAME.quill-old ...); each is told once, and no copy is ever
    // loaded by itself.
    void tellLoadNotices();
    void tellOfCopiesBeside() const;
    // True once after the framework opened a text whose notices the view has still to show.
    bool takeDueNotices() { return std::exchange(noticesDue_, false); }
    // The title for the text at path: the path, then the encoding when it is not code page 1251
    // and "read-only" when the file may not be written, in brackets.
    CString titleFor(const CString& path) const;
    // Where copies of texts without a place of their own go: this folder in the user's state
    // folder (afx::stateFolder).
    static constexpr const char* copiesFolder = "quill";
    // Says in one message box which copies in that folder were never told of (of texts, and of
    // the old contents of files rewritten in place), the newest first, if there are any; each
    // is told of once, at the start that finds it.
    static void tellOfKeptCopies();

    // Records path and splits it at its last backslash or slash.
    void splitPath(const wchar_t* path);

    // The state changes of the text, each setting the flags (and the path) together:
    // the text was edited;
    void textEdited() { textChanged = true; }
    // the text was replaced by a new, empty one (no path: the old path strings stay, unread);
    // this and a load start an empty undo history;
    void textStartedAnew();
    // the text was replaced by the file at path: text's lines become the document's (text gets
    // the old ones), and notes say what the load found; only recording the path may fail, and
    // then nothing changed;
    void textLoaded(const wchar_t* path, TextList& text, const LoadNotes& notes);
    // the text was written to its file, or, given a path, to that file, which it now belongs to,
    // in the encoding given (else in its own);
    void textWritten(const wchar_t* path = nullptr);
    void textWritten(const wchar_t* path, TextEncoding written);
    void textWritten(const wchar_t* path, TextEncoding written, LineEnds ends);
    // the text's file, changed by another program, was read again into text, which takes the
    // old lines: one undo step from caretBefore to caretAfter, after which the text counts as
    // the file's (undo gives back the text as it was, changed); raises what the verbs raise,
    // and then nothing changed;
    void textReloaded(TextList& text, const LoadNotes& notes, TextPlace caretBefore,
                      TextPlace caretAfter);
    // the user chose to drop the changes (the program ends without saving them).
    void changesDropped() { textChanged = false; }

    TextList lines;
    // The verbs that change lines, and the undo history (text_edits.h).
    TextEdits edits{lines, *this};
    // Take back the last step or make the next one again; the text counts as unchanged when
    // that brings back the one last opened or saved. False when there is none.
    bool undo();
    bool redo();
    int codePage = 1251; // of every stored byte
    // What the text's file is written in: its lines are code page 1251 bytes all the same, and
    // are encoded on the way to the file.
    TextEncoding encoding = TextEncoding::cp1251;
    // What its lines end with in the file: LF alone only for a file that had LF line ends.
    LineEnds lineEnds = LineEnds::crlf;
    // The encoding of a text that has none of its own yet (a new one, a file of ASCII only):
    // UTF-8 where the user's locale is a UTF-8 one, code page 1251 under any other.
    static TextEncoding encodingOfNewTexts();
    LoadNotes loadNotes; // of the last load, until they are told
    // A UTF-8 file kept as its own bytes, for it has a character code page 1251 lacks (its
    // encoding is then cp1251, which writes the bytes as they are): what is typed goes in as
    // UTF-8 bytes, so that the file stays UTF-8.
    bool keptAsUtf8Bytes = false;
    // The same for a file of another single-byte code page (KOI8-R, say): what is typed goes in
    // as that code page's bytes. Code page 1251: none such.
    TextEncoding keptBytesOf = TextEncoding::cp1251;
    TextBytes textBytes() const;
    // How the file is to be read again after another program changed it: in the encoding the
    // text was read in when the user named it or a mark told it (KOI8-R, UTF-16, ...), or whose
    // bytes it keeps; found out afresh for code page 1251 and UTF-8, which the file's bytes
    // tell apart.
    EncodingChoice readAgainAs() const;
    // The flags are read by everyone and changed only by the verbs above and the document's
    // own loading and storing.
    bool textChanged = false;
    bool hasFileName = false; // the three paths below hold a recorded path
    bool textSaved = false;   // the text was last written by a successful save
    CString pathName;
    CString folderName; // up to and including the last separator
    CString fileName;   // after the last separator

    // -- Asked before the framework's own routes replace the text (the file commands' block).
    // The view installs the editor's save query; without one the text is replaced.
    void askBeforeReplacingWith(bool (*ask)(CQuillDoc& doc)) { askBeforeReplacing_ = ask; }
    BOOL SaveModified() override;
    // -- End of the file commands' block.

    // -- Told when another program changed, replaced or removed the text's file (see
    // CDocument::checkFileOnDisk); the view installs what it does then.
    void whenChangedOnDisk(void (*react)(CQuillDoc& doc, afx::DiskChange change)) {
        changedOnDisk_ = react;
    }
    void OnFileChangedOnDisk(afx::DiskChange change) override {
        if (changedOnDisk_) changedOnDisk_(*this, change);
    }

private:
    // Each change sets the flags and goes on to the view.
    void onTextChange(const TextChange& change) noexcept override;

    bool (*askBeforeReplacing_)(CQuillDoc& doc) = nullptr;
    void (*changedOnDisk_)(CQuillDoc& doc, afx::DiskChange change) = nullptr;
    bool noticesDue_ = false;
    // How the load that Serialize does next reads the file.
    EncodingChoice nextLoadChoice_ = EncodingChoice::detect;
};
