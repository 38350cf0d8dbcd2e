// The framework's command line: a file to open, the print switches, the shell's open request.

#include <algorithm>

#include "platform/framework/app.h"

// Records badArgument and parseError together, so the two describe the same problem;
// ProcessShellCommand later prints parseError and ends with code 2.
void CCommandLineInfo::fail(const CString& argument, const CString& message) {
    if (!parseError.empty()) return; // the first problem is the one to report
    badArgument = argument;
    parseError = message;
}

// Works as a small state machine: a switch that takes a value sets expect_, and the next plain
// word is stored accordingly. For --print-to a.txt lp, the switch sets printToFile, a.txt becomes
// the file and sets printer, and lp becomes the printer and returns to fileName. The final call
// must pass last as TRUE, since that is what runs checkComplete.
void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last) {
    const CString text = param ? param : L"";
    if (flag) {
        // switchAsWritten holds for one call only; without it the message shows the name with two
        // dashes.
        const CString written = switchAsWritten.empty() ? L"--" + text : switchAsWritten;
        switchAsWritten.clear();
        // The switch before this one is still owed its value. Parsing goes on after the failure,
        // so in --print --help the help flag is still set.
        if (expect_ != Expect::fileName)
            fail(lastWritten_, lastWritten_ + L" needs a value before " + written);
        lastSwitch_ = text;
        lastWritten_ = written;
        if (text == L"help" || text == L"h") {
            showHelp = true;
        } else if (text == L"version") {
            showVersion = true;
        } else if (text == L"print") {
            m_nShellCommand = FilePrint;
            expect_ = Expect::printFile;
        } else if (text == L"print-to") {
            m_nShellCommand = FilePrintTo;
            expect_ = Expect::printToFile;
        } else if (text == L"shell-open") {
            m_nShellCommand = FileDDE;
            expect_ = Expect::shellFile;
        } else if (text == L"desktop-entry") {
            showDesktopEntry = true;
            expect_ = Expect::desktopExec;
        } else {
            fail(written, L"unknown option " + written);
        }
    } else {
        switch (expect_) {
        case Expect::fileName:
            // A second plain word is an error and the first name stays.
            if (!m_strFileName.empty()) {
                fail(text, L"only one file can be named: " + text);
                break;
            }
            m_strFileName = text;
            // Only the default command turns into an open: in --print= a.txt the empty value
            // leaves a.txt to arrive here, and the command must stay FilePrint.
            if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
            break;
        case Expect::printFile:
        case Expect::shellFile:
            m_strFileName = text;
            expect_ = Expect::fileName;
            break;
        case Expect::printToFile:
            m_strFileName = text;
            expect_ = Expect::printer;
            break;
        case Expect::printer:
            m_strPrinterName = text;
            expect_ = Expect::fileName;
            break;
        case Expect::desktopExec:
            desktopEntryExec = text;
            expect_ = Expect::fileName;
            break;
        }
    }
    if (last) checkComplete();
}

void CCommandLineInfo::checkComplete() {
    // The shell's open request with no file (a launcher started without one): a normal start.
    if (expect_ == Expect::shellFile) {
        expect_ = Expect::fileName;
        // A file named before the switch still counts: a.txt --shell-open opens a.txt.
        m_nShellCommand = m_strFileName.empty() ? FileNew : FileOpen;
    }
    if (expect_ != Expect::fileName) {
        const CString what = expect_ == Expect::printer       ? L"a printer"
                             : expect_ == Expect::desktopExec ? L"a program path"
                                                              : L"a file name";
        fail(lastWritten_, lastWritten_ + L" needs " + what);
    }
    // An empty value, as in --print=, satisfies expect_ but leaves no file name, so it needs a
    // test of its own.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.empty() &&
        parseError.empty())
        fail(lastWritten_, lastWritten_ + L" needs a file name");
}

// With no arguments ParseParam is not called at all and info keeps its initial values. A lone "-"
// is too short to be a switch and goes in as a plain word.
void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    const std::size_t count = arguments.size();
    bool switches = true;
    for (std::size_t i = 0; i < count; ++i) {
        const CString& argument = arguments[i];
        const bool last = i + 1 == count;
        if (switches && argument == L"--") {
            switches = false;
            // No ParseParam call with last set will follow, so the completeness check has to run
            // here.
            if (last) info.checkComplete();
            continue;
        }
        if (switches && argument.size() > 1 && argument[0] == L'-') {
            const std::size_t dashes = argument[1] == L'-' ? 2 : 1;
            CString name = argument.substr(dashes);
            const std::size_t equals = name.find(L'=');
            // For --print=a.pdf, equals is 5 and the text kept is the first 7 characters, --print.
            // With no equals sign, npos is cut down to the length of the name.
            info.switchAsWritten = argument.substr(0, dashes + std::min(equals, name.size()));
            if (equals != CString::npos) {
                // The value has to be taken before resize cuts it off the name.
                const CString value = name.substr(equals + 1);
                name.resize(equals);
                info.ParseParam(name.c_str(), TRUE, FALSE);
                info.ParseParam(value.c_str(), FALSE, last);
            } else {
                info.ParseParam(name.c_str(), TRUE, last);
            }
            continue;
        }
        info.ParseParam(argument.c_str(), FALSE, last);
    }
}

// Looks at the raw arguments, so it works before any parsing. RegisterShellFileTypes asks it and
// writes nothing to the user's data directory in such a run. The search ends at "--", after which
// --help would be a file name.
bool CWinApp::textOnlyRun() const {
    for (const CString& argument : arguments) {
        if (argument == L"--") break;
        if (argument == L"--help" || argument == L"-h" || argument == L"--version" ||
            argument.starts_with(L"--desktop-entry"))
            return true;
    }
    return false;
}
