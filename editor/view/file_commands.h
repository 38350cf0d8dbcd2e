#pragma once
// FileCommands is the editor view's controller of its file: New, Open, Save, Save As and Quit,
// and the save query that each of them, the frame's close and the framework's own routes ask
// before changed text would be lost. Each command asks the query first and resets the caret
// and the page where the text is replaced; a command of the view that replaces the text asks
// the same query (querySave) before it does.

class CQuillDoc;
class CQuillView;

// Which save the query's Yes runs.
enum class YesRuns { save, saveAs };

class FileCommands {
public:
    explicit FileCommands(CQuillView& view) : view_(view) {}
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    void newText();
    void open();
    // The saves behind Save and Save As; true only when the text reached the disk (false when
    // the Save As dialog was cancelled, the file could not be written or memory ran out).
    bool save();
    bool saveAs();
    void quit();
    // Quit's question: false when there is no document, the user cancelled the save query or
    // its Yes did not save the text; true drops the changes, as the program ends.
    bool queryBeforeQuit();

    // The save query: when the view's text changed since it was last loaded or saved, asks
    // whether to save it. Yes runs the given save and goes on once it succeeded; No goes on
    // without saving. False: the user cancelled, the save under Yes was cancelled or failed
    // (its message shown), or the query could not be shown; the caller then changes nothing.
    bool querySave(YesRuns yes);
    // The main frame's close: the save query with Yes running Save. False: keep the frame open.
    // A close that arrives while one of the view's commands waits in a dialog is held back and
    // repeated when that command has ended, so the view never goes away under it.
    bool queryClose();
    // Installed in the document as its question before the framework replaces the text (a file
    // from the command line, the shell or a drop, the recent-file menu): Open's query, whose Yes
    // runs Save As. True when the text may be replaced.
    static bool askBeforeReplacingText(CQuillDoc& doc);

private:
    CQuillView& view_;
};
