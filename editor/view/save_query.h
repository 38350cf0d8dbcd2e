#pragma once
// The save query: asked before changed text would be lost, by New, Open, Quit, the closing of
// the main frame and the framework's own routes that replace the text.

class CQuillDoc;
class CQuillView;
struct DialogResource;

// Which save the query's Yes runs.
enum class YesRuns { save, saveAs };

// When the view's text changed since it was last loaded or saved, asks whether to save it.
// Yes runs the given save and goes on once it succeeded; No goes on without saving. False: the
// user cancelled, the save under Yes was cancelled or failed (its message shown), or the query
// could not be shown; the caller then changes nothing.
bool querySave(CQuillView& view, YesRuns yes);

// The main frame's close: the save query with Yes running Save. False: keep the frame open. A
// close that arrives while one of the view's commands waits in a dialog is held back and
// repeated when that command has ended, so the view never goes away under it.
bool queryClose(CQuillView& view);

// Installed in the document as its question before the framework replaces the text (a file
// from the command line, the shell or a drop, the recent-file menu): Open's query, whose Yes
// runs Save As. True when the text may be replaced.
bool askBeforeReplacingText(CQuillDoc& doc);

// Dialog template 130 of the save query, for the program's resources.
extern const DialogResource saveQueryTemplate;
