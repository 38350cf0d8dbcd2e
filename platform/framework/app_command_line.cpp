// The framework's command line: a file to open, the print switches, the shell's open request.

#include <algorithm>
#include <span>
#include <utility>

#include "platform/framework/app.h"

// A switch: what it does when it is seen, and the values that must follow it, in order, each
// stored into its field. Adding a switch is adding a row.
struct CCommandLineInfo::Switch {
    struct Value {
        // A pointer to member, so the constant table can name a field before any command line
        // object exists; takeValue applies it to its own object.
        CString CCommandLineInfo::*into;
        const wchar_t* what; // for "needs ..."
    };
    const wchar_t* name; // as written after the dashes
    // Runs as soon as the switch is recognised, before any of its values are stored.
    void (*seen)(CCommandLineInfo& info);
    Value values[2];
    int valueCount;
    // The switch only prints and ends: nothing else may be given with it.
    bool alone = false;
    // Its last value may be left out: the shell's open request from a launcher given no file.
    bool lastOptional = false;
};

namespace {

using Info = CCommandLineInfo;

// Names stand without dashes and are matched exactly, case included. A row's valueCount must equal
// the values it fills in, since takeValue and checkComplete index values by it.
constexpr Info::Switch switches[] = {
    {L"help", [](Info& i) { i.showHelp = true; }, {}, 0, true},
    {L"h", [](Info& i) { i.showHelp = true; }, {}, 0, true},
    {L"version", [](Info& i) { i.showVersion = true; }, {}, 0, true},
    {L"print",
     [](Info& i) { i.m_nShellCommand = Info::FilePrint; },
     {{&Info::m_strFileName, L"a file name"}},
     1},
    {L"print-to",
     [](Info& i) { i.m_nShellCommand = Info::FilePrintTo; },
     {{&Info::m_strFileName, L"a file name"}, {&Info::m_strPrinterName, L"a printer"}},
     2},
    {L"shell-open",
     [](Info& i) { i.m_nShellCommand = Info::FileDDE; },
     {{&Info::m_strFileName, L"a file name"}},
     1,
     false,
     true},
    {L"desktop-entry",
     [](Info& i) { i.showDesktopEntry = true; },
     {{&Info::desktopEntryExec, L"a program path"}},
     1,
     true},
};

const Info::Switch* findSwitch(const CString& name) {
    for (const Info::Switch& row : switches)
        if (name == row.name) return &row;
    return nullptr;
}

const ProgramSwitch* findProgramSwitch(std::span<const ProgramSwitch> rows, const CString& name) {
    for (const ProgramSwitch& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

// Folds only A to Z, independent of the locale. The final test needs both texts to end together,
// so "utf" does not match "utf-8".
bool sameIgnoringCase(const CString& a, const wchar_t* b) {
    const auto lower = [](wchar_t c) {
        return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
    };
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return i == a.size() && !b[i];
}

// "utf-8 or cp1251", "a, b or c": the words a switch takes, for messages.
CString wordsOf(const ProgramSwitch& row) {
    CString text;
    std::size_t count = 0;
    // The words may stop at a null before the end of the array, so they are counted first; the
    // separator before the last word depends on that count.
    while (count < row.words.size() && row.words[count])
        ++count;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? L" or " : L", ";
        text += row.words[i];
    }
    return text;
}

} // namespace

void CCommandLineInfo::fail(const CString& argument, const CString& message) {
    if (!parseError.empty()) return; // the first problem is the one to report
    badArgument = argument;
    parseError = message;
}

// Searches from the back, so a switch given twice answers with its last word.
CString CCommandLineInfo::programWord(const wchar_t* name) const {
    for (auto it = programWords.rbegin(); it != programWords.rend(); ++it)
        if (it->first == name) return it->second;
    return {};
}

// Repeated switches are kept in their order, so the instance that parses them again gets the same
// answer from programWord.
std::vector<CString> CCommandLineInfo::programSwitchArguments() const {
    std::vector<CString> arguments;
    for (const auto& [name, word] : programWords)
        arguments.push_back(L"--" + name + L"=" + word);
    return arguments;
}

void CCommandLineInfo::takeWord(const CString& word) {
    // Needs a waiting switch. It is cleared before the word is checked, so a wrong word is still
    // used up and is not taken for a file name afterwards.
    const ProgramSwitch& row = *std::exchange(pendingOwn_, nullptr);
    for (const wchar_t* each : row.words) {
        if (!each) break;
        if (sameIgnoringCase(word, each)) {
            // Stores the row's spelling, not the user's: with a row word "utf-8", a given "UTF-8"
            // is kept as "utf-8".
            programWords.emplace_back(row.name, each);
            return;
        }
    }
    if (word.empty())
        fail(pendingWritten_, pendingWritten_ + L" needs " + wordsOf(row));
    else
        fail(pendingWritten_, pendingWritten_ + L" takes " + wordsOf(row) + L", not " + word);
}

void CCommandLineInfo::takeValue(const CString& value) {
    // Needs pending_ set. For "--print-to a.txt lp", a.txt goes to values[0] and taken_ becomes 1;
    // lp goes to values[1], taken_ reaches 2 and the switch stops waiting.
    this->*(pending_->values[taken_].into) = value;
    if (++taken_ == pending_->valueCount) pending_ = nullptr;
}

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last) {
    const CString text = param ? param : L"";
    if (flag) {
        const CString written = switchAsWritten.empty() ? L"--" + text : switchAsWritten;
        // Taken out at once: the pointer leads to a local of ParseCommandLine's loop and must not
        // be met by a later switch.
        const CString* value = std::exchange(switchValue, nullptr);
        switchAsWritten.clear();
        // A switch never serves as the value of the one before it, not even where the last value
        // is optional. A value that starts with a dash has to come after "=" or after "--".
        if (pending_ || pendingOwn_)
            fail(pendingWritten_, pendingWritten_ + L" needs a value before " + written);
        pending_ = nullptr;
        pendingOwn_ = nullptr;
        const Switch* row = findSwitch(text);
        // The framework's rows come first, so a program's switch of the same name is never
        // reached.
        const ProgramSwitch* own = row ? nullptr : findProgramSwitch(programSwitches, text);
        if (own) {
            if (otherWritten_.empty()) otherWritten_ = written;
            pendingOwn_ = own;
            pendingWritten_ = written;
            if (value) takeWord(*value);
        } else if (!row) {
            fail(written, L"unknown option " + written);
        } else {
            row->seen(*this);
            if (row->alone) {
                if (aloneWritten_.empty()) aloneWritten_ = written;
            } else if (otherWritten_.empty()) {
                otherWritten_ = written;
            }
            if (value && row->valueCount == 0) fail(written, written + L" takes no value");
            if (row->valueCount > 0) {
                pending_ = row;
                taken_ = 0;
                pendingWritten_ = written;
                // Only the first value can come with "=": after "--print-to=a.txt" the printer is
                // still awaited as the next plain argument.
                if (value) takeValue(*value);
            }
        }
    } else if (pending_) {
        // Values do not count as otherWritten_, which is why "--desktop-entry EXEC" passes the
        // check for switches that stand alone.
        takeValue(text);
    } else if (pendingOwn_) {
        takeWord(text);
    } else {
        if (otherWritten_.empty()) otherWritten_ = text;
        // A file taken as a switch's value counts too: in "--print a.txt b.txt" the second name is
        // refused.
        if (!m_strFileName.empty()) {
            fail(text, L"only one file can be named: " + text);
        } else {
            m_strFileName = text;
            // Only the default command changes, so a plain file name does not undo a command that
            // a switch has chosen.
            if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
        }
    }
    if (last) checkComplete();
}

// Must run once after the last argument, either through ParseParam's last or directly when "--"
// ends the line. An empty command line needs no check, as nothing can be waiting.
void CCommandLineInfo::checkComplete() {
    if (pendingOwn_) {
        fail(pendingWritten_, pendingWritten_ + L" needs " + wordsOf(*pendingOwn_));
        pendingOwn_ = nullptr;
    }
    if (pending_) {
        // The shell's open request with no file (a launcher started without one): a normal
        // start, or the open of a file named before it.
        if (pending_->lastOptional && taken_ + 1 == pending_->valueCount)
            m_nShellCommand = m_strFileName.empty() ? FileNew : FileOpen;
        else
            fail(pendingWritten_, pendingWritten_ + L" needs " + pending_->values[taken_].what);
        pending_ = nullptr;
    }
    // Reached by an empty value such as "--print=", which satisfies the value count but names no
    // file.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.empty() &&
        parseError.empty())
        fail(pendingWritten_, pendingWritten_ + L" needs a file name");
    // A switch that only prints would leave the rest of the command line undone without a word.
    if (!aloneWritten_.empty() && !otherWritten_.empty())
        fail(otherWritten_, aloneWritten_ + L" takes nothing else: " + otherWritten_);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    ParseCommandLine(info, arguments);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& given) const {
    // Has to come before the first ParseParam, which looks the program's switches up here.
    info.programSwitches = programSwitches;
    const std::size_t count = given.size();
    bool switches = true;
    for (std::size_t i = 0; i < count; ++i) {
        const CString& argument = given[i];
        const bool last = i + 1 == count;
        // Only the first "--" ends the switches; another one after it is a plain argument.
        // ParseParam does not see this one, so the closing check is made here when it is the last.
        if (switches && argument == L"--") {
            switches = false;
            if (last) info.checkComplete();
            continue;
        }
        // A lone "-" is a plain argument. One dash or two make no difference to the name: "-print"
        // finds the same row as "--print".
        if (switches && argument.size() > 1 && argument[0] == L'-') {
            const std::size_t dashes = argument[1] == L'-' ? 2 : 1;
            CString name = argument.substr(dashes);
            const std::size_t equals = name.find(L'=');
            // Without "=", equals is npos and adding dashes would wrap around, hence the min. For
            // "--print=a.txt", 2 + 5 characters give "--print".
            info.switchAsWritten = argument.substr(0, dashes + std::min(equals, name.size()));
            // Declared outside the branch because switchValue points to it until ParseParam has
            // run.
            CString value;
            if (equals != CString::npos) {
                // Copied before the resize cuts it off. Only the first "=" divides, so
                // "--print=a=b.txt" gives the value "a=b.txt".
                value = name.substr(equals + 1);
                name.resize(equals);
                info.switchValue = &value;
            }
            info.ParseParam(name.c_str(), TRUE, last);
            continue;
        }
        info.ParseParam(argument.c_str(), FALSE, last);
    }
}

bool CWinApp::textOnlyRun() const {
    // Parses into an object of its own, so asking leaves the start's command line untouched and
    // can be done before it is processed.
    CCommandLineInfo info;
    ParseCommandLine(info);
    return info.onlyWritesText();
}
