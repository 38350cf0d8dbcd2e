// The framework's command line: files, the print switches, the shell's open request, help.

#include <gtest/gtest.h>

#include "platform/framework/app.h"

namespace {

// Feeds argument lists to the framework's parser and compares the command, file, printer and error
// it records. Parsing itself only fills a CCommandLineInfo; printing a message and choosing the
// exit code is left to ProcessShellCommand, which the last test calls directly. Each row of the
// table is one argument list with its full expected outcome.
struct CommandLineCase {
    std::vector<std::wstring> arguments;
    CCommandLineInfo::Command command;
    std::wstring fileName;
    std::wstring printerName;
    std::wstring error; // empty: none
};

// The arguments leave out the program's name. The result is returned by value, so it outlives the
// application made for the call.
CCommandLineInfo parse(const std::vector<std::wstring>& arguments) {
    CWinApp app(L"Parser");
    app.arguments = arguments;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return info;
}

} // namespace

TEST(CommandLine, GivesEachCommandItsFileAndPrinter) {
    using C = CCommandLineInfo;
    const CommandLineCase cases[] = {
        {{}, C::FileNew, L"", L"", L""},
        {{L"a.txt"}, C::FileOpen, L"a.txt", L"", L""},
        {{L"--print", L"a.txt"}, C::FilePrint, L"a.txt", L"", L""},
        {{L"--print=a.txt"}, C::FilePrint, L"a.txt", L"", L""},
        {{L"--print-to", L"a.txt", L"out.pdf"}, C::FilePrintTo, L"a.txt", L"out.pdf", L""},
        {{L"--shell-open", L"/x/a.txt"}, C::FileDDE, L"/x/a.txt", L"", L""},
        // A launcher started without a file: a normal start.
        {{L"--shell-open"}, C::FileNew, L"", L"", L""},
        {{L"--", L"--print"}, C::FileOpen, L"--print", L"", L""},
        {{
             L"-",
         },
         C::FileOpen,
         L"-",
         L"",
         L""},
        {{L"--print"}, C::FilePrint, L"", L"", L"--print needs a file name"},
        {{L"--print-to", L"a.txt"}, C::FilePrintTo, L"a.txt", L"", L"--print-to needs a printer"},
        {{L"--print", L"--help"}, C::FilePrint, L"", L"", L"--print needs a value before --help"},
        {{L"--frobnicate"}, C::FileNew, L"", L"", L"unknown option --frobnicate"},
        // Messages name a switch as it was written, with its own dashes.
        {{L"-dash.txt"}, C::FileNew, L"", L"", L"unknown option -dash.txt"},
        {{L"-frob=1"}, C::FileNew, L"", L"", L"unknown option -frob"},
        {{L"-print"}, C::FilePrint, L"", L"", L"-print needs a file name"},
        {{L"-print-to", L"a.txt"}, C::FilePrintTo, L"a.txt", L"", L"-print-to needs a printer"},
        {{L"a.txt", L"b.txt"}, C::FileOpen, L"a.txt", L"", L"only one file can be named: b.txt"},
        {{L"--print-to=a.txt", L"out.pdf"}, C::FilePrintTo, L"a.txt", L"out.pdf", L""},
        {{L"--shell-open=/x/a.txt"}, C::FileDDE, L"/x/a.txt", L"", L""},
        {{L"a.txt", L"--shell-open"}, C::FileOpen, L"a.txt", L"", L""},
        // The switches that only print take nothing else, or the rest would go undone.
        {{L"--help=yes"}, C::FileNew, L"", L"", L"--help takes no value"},
        {{L"--version="}, C::FileNew, L"", L"", L"--version takes no value"},
        {{L"--version", L"extra"},
         C::FileOpen,
         L"extra",
         L"",
         L"--version takes nothing else: extra"},
        {{L"a.txt", L"-h"}, C::FileOpen, L"a.txt", L"", L"-h takes nothing else: a.txt"},
        {{L"--version", L"--print", L"a.txt"},
         C::FilePrint,
         L"a.txt",
         L"",
         L"--version takes nothing else: --print"},
        {{L"--desktop-entry", L"/usr/bin/quill", L"a.txt"},
         C::FileOpen,
         L"a.txt",
         L"",
         L"--desktop-entry takes nothing else: a.txt"},
        {{L"--help", L"--version"}, C::FileNew, L"", L"", L""},
    };
    for (const CommandLineCase& c : cases) {
        const CCommandLineInfo info = parse(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments.empty() ? L"(none)" : c.arguments[0]));
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.fileName);
        EXPECT_EQ(info.m_strPrinterName, c.printerName);
        EXPECT_EQ(info.parseError, c.error);
    }
}

TEST(CommandLine, KnowsTheSwitchesThatOnlyPrint) {
    EXPECT_TRUE(parse({L"--help"}).showHelp);
    EXPECT_TRUE(parse({L"-h"}).showHelp);
    EXPECT_TRUE(parse({L"--version"}).showVersion);
    // The switch takes the next argument as the program path; without one, only an error is
    // recorded.
    const CCommandLineInfo entry = parse({L"--desktop-entry", L"/usr/bin/quill"});
    EXPECT_TRUE(entry.showDesktopEntry);
    EXPECT_EQ(entry.desktopEntryExec, L"/usr/bin/quill");
    EXPECT_EQ(parse({L"--desktop-entry"}).parseError, L"--desktop-entry needs a program path");
}

TEST(CommandLine, EndsTheProgramOnHelpAndOnAnError) {
    CWinApp app(L"Parser");
    CCommandLineInfo help;
    // Set by hand, so this part does not depend on the parser.
    help.showHelp = true;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(app.ProcessShellCommand(help));
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--print-to FILE PRINTER"), std::string::npos);
    EXPECT_NE(usage.find("--shell-open FILE"), std::string::npos);
    EXPECT_EQ(app.exitCode, 0);

    app.arguments = {L"--bogus"};
    CCommandLineInfo bad;
    app.ParseCommandLine(bad);
    // Capturing starts after parsing, so the message found must have been written by
    // ProcessShellCommand.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.ProcessShellCommand(bad));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("unknown option --bogus"), std::string::npos);
    // The same application held 0 after the help, so the 2 comes from the error.
    EXPECT_EQ(app.exitCode, 2);
}

namespace {

// Two switches of a program's own, as a program lists them.
constexpr ProgramSwitch ownSwitches[] = {
    {L"colour", {L"red", L"green", L"blue"}, "paint FILE in that colour"},
    {L"ends", {L"lf", L"crlf"}, "end FILE's lines so\nwhen saved"},
};

struct OwnSwitchCase {
    std::vector<std::wstring> arguments;
    std::wstring colour; // the word kept; empty: none
    std::vector<std::wstring> handedOver;
    std::wstring error;
};

} // namespace

TEST(CommandLine, TakesTheProgramsOwnSwitchesInBothSpellingsAndChecksTheirWords) {
    const OwnSwitchCase cases[] = {
        {{L"--colour=red", L"a.txt"}, L"red", {L"--colour=red"}, L""},
        {{L"--colour", L"green", L"a.txt"}, L"green", {L"--colour=green"}, L""},
        {{L"a.txt", L"--colour", L"BLUE"}, L"blue", {L"--colour=blue"}, L""},
        {{L"--colour=red", L"--ends=crlf", L"a.txt"},
         L"red",
         {L"--colour=red", L"--ends=crlf"},
         L""},
        // The last of two is the one kept.
        {{L"--colour=red", L"--colour=blue", L"a.txt"}, L"blue", {}, L""},
        {{L"--colour=pink", L"a.txt"}, L"", {}, L"--colour takes red, green or blue, not pink"},
        {{L"--ends", L"cr"}, L"", {}, L"--ends takes lf or crlf, not cr"},
        {{L"--colour="}, L"", {}, L"--colour needs red, green or blue"},
        {{L"a.txt", L"--colour"}, L"", {}, L"--colour needs red, green or blue"},
        {{L"--colour", L"--print", L"a.txt"}, L"", {}, L"--colour needs a value before --print"},
        {{L"--help", L"--colour=red"}, L"red", {}, L"--help takes nothing else: --colour"},
        {{L"--", L"--colour=red"}, L"", {}, L""},
    };
    CWinApp app(L"Parser");
    app.programSwitches = ownSwitches;
    for (const OwnSwitchCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        app.arguments = c.arguments;
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.parseError, c.error);
        EXPECT_EQ(info.programWord(L"colour"), c.colour);
        if (!c.handedOver.empty()) {
            const std::vector<CString> handedOver = info.programSwitchArguments();
            EXPECT_EQ(handedOver, std::vector<CString>(c.handedOver.begin(), c.handedOver.end()));
        }
        // The same rows decide whether the run only writes text.
        EXPECT_EQ(app.textOnlyRun(), !c.error.empty());
    }
    EXPECT_EQ(app.textOnlyRun(), false);
}

TEST(CommandLine, ListsTheProgramsOwnSwitchesInTheUsage) {
    CWinApp app(L"Parser");
    app.programName = L"parser";
    app.programSwitches = ownSwitches;
    CCommandLineInfo help;
    help.showHelp = true;
    testing::internal::CaptureStdout();
    app.ProcessShellCommand(help);
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("Usage: parser [--colour=red|green|blue] [--ends=lf|crlf] [FILE]\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("parser [--colour=red|green|blue] [--ends=lf|crlf] --shell-open FILE\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("\n  --colour=red|green|blue  paint FILE in that colour\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("\n  --ends=lf|crlf           end FILE's lines so\n"
                         "                           when saved\n"),
              std::string::npos)
        << usage;
}
