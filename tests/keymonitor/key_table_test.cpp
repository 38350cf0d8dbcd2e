// The table of keys in docs/moth-keys.md, which users read to trust Moth's numbers, checked
// row by row against what the platform produces for each key.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "moth_fixture.h"

namespace {

// Two numbers ("0x41, 0x1E0001") and what follows them, or nothing for a "—" cell.
struct Pair {
    UINT first = 0;
    UINT second = 0;
    // Keeps its leading space, as in " Shift", so that it compares directly with suffixOf.
    std::string rest;
};

// One table row. An empty optional is a statement too: the key must leave that line unchanged.
struct KeyRow {
    std::string sent;
    std::string numLock; // "on", "off" or empty
    UINT virtualKey = 0;
    UINT scanCode = 0;
    bool extended = false;
    std::optional<Pair> line4, line2, charLine;
    int charLineNumber = 0; // 1 (OnChar) or 3 (OnSysChar)
};

// Strips blanks and the backquotes of Markdown code from both ends; a cell made of nothing else
// gives an empty string.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" `");
    const auto end = s.find_last_not_of(" `");
    return begin == std::string::npos ? "" : s.substr(begin, end - begin + 1);
}

// For "0x41, 0x1E0001 Shift" the first stoul uses 4 characters, skipping 2 more passes the comma
// and space, the second reads 0x1E0001, and " Shift" is left as the rest. The separator must be
// exactly those two characters.
std::optional<Pair> parsePair(const std::string& cell) {
    const std::string text = trim(cell);
    if (text.rfind("0x", 0) != 0) return std::nullopt;
    Pair pair;
    std::size_t used = 0;
    pair.first = UINT(std::stoul(text, &used, 16));
    const std::string after = text.substr(used + 2); // past ", "
    pair.second = UINT(std::stoul(after, &used, 16));
    pair.rest = after.substr(used);
    return pair;
}

// Starts after the leading bar, so index 0 is the row's first cell. A bar inside backquotes
// belongs to the text, which lets the table name the bar character itself. A cell is stored when
// its closing bar is reached, so rows must end with one.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '`') inCode = !inCode;
        if (line[i] == '|' && !inCode) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

std::vector<KeyRow> readTable(const char* path) {
    std::vector<KeyRow> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Data rows start with a code span; this passes over prose, headings and the separator
        // row. A file that cannot be opened yields no rows, which both tests check for.
        if (line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.size() < 9) continue;
        KeyRow row;
        row.sent = trim(cells[1]);
        row.numLock = trim(cells[2]);
        // The cell may put a name before the number, so reading starts at the code span with "0x".
        // If there is none, npos + 1 wraps to 0 and the whole cell is used.
        const std::string vk = cells[3].substr(cells[3].find("`0x") + 1);
        row.virtualKey = UINT(std::stoul(trim(vk), nullptr, 16));
        row.scanCode = UINT(std::stoul(trim(cells[4]), nullptr, 16));
        row.extended = trim(cells[5]) == "yes";
        row.line4 = parsePair(cells[6]);
        row.line2 = parsePair(cells[7]);
        const std::string charCell = trim(cells[8]);
        // A filled cell looks like "1: 0x61, 0x1E", with the line number before the colon. The
        // dash of an empty cell is 3 bytes in UTF-8 and fails the size check, leaving the line
        // number 0 and no pair.
        if (charCell.size() > 3 && charCell[1] == ':') {
            row.charLineNumber = charCell[0] - '0';
            row.charLine = parsePair(charCell.substr(2));
        }
        rows.push_back(row);
    }
    return rows;
}

// A marker rather than 0, so that a handler which wrongly stores 0 is noticed.
constexpr UINT untouched = 0xEEEE;

// Keys the test driver has no name for yet: their rows are checked under X only.
bool driverCanSend(const std::string& keysym) {
    return keysym != "Super_R";
}

void markUntouched(CMothView& view) {
    for (UINT* field : {&view.charCode, &view.charFlags, &view.keyCode, &view.keyFlags,
                        &view.sysCode, &view.sysFlags, &view.preWParam, &view.preLParam})
        *field = untouched;
}

// The modifiers line 4 names, as the table writes them after the numbers.
std::string suffixOf(const CMothView& view) {
    std::string suffix;
    if (view.preShift) suffix += " Shift";
    if (view.preControl) suffix += " Control";
    if (view.preAlt) suffix += " Alt";
    return suffix;
}

using KeyTableTest = MothTest;

// Checks the table against itself, without starting the program, so a typing mistake in one cell
// is reported apart from a change in the platform's behaviour.
TEST(KeyTable, EveryRowAgreesWithItsOwnVirtualKeyScanCodeAndExtendedBit) {
    const std::vector<KeyRow> rows = readTable(MOTH_KEYS_TABLE);
    ASSERT_FALSE(rows.empty()) << "no rows read from " << MOTH_KEYS_TABLE;
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.sent);
        const UINT flags = row.scanCode | (row.extended ? 0x100u : 0u);
        if (row.line4) {
            EXPECT_EQ(row.line4->first, row.virtualKey);
            // The shift binds tighter than the bitwise or, so this is the repeat count 1 below the
            // flags: scan code 0x1E gives 0x1E0001, and an extended 0x53 gives 0x1530001.
            EXPECT_EQ(row.line4->second, 1u | flags << 16);
        }
        if (row.line2 && row.line2->rest.empty()) {
            EXPECT_EQ(row.line2->first, row.virtualKey);
            EXPECT_EQ(row.line2->second, flags);
        }
        if (row.charLine) {
            // A system character carries the Alt context bit 0x2000 on top of the key's own flags.
            EXPECT_EQ(row.charLine->second, flags | (row.charLineNumber == 3 ? 0x2000u : 0u));
        }
    }
}

TEST_F(KeyTableTest, EveryKeyShowsWhatTheTableSays) {
    const std::vector<KeyRow> rows = readTable(MOTH_KEYS_TABLE);
    ASSERT_FALSE(rows.empty());
    for (const KeyRow& row : rows) {
        if (!driverCanSend(row.sent)) continue;
        SCOPED_TRACE("key " + row.sent + (row.numLock.empty() ? "" : ", Num Lock " + row.numLock));
        // An empty Num Lock cell counts as off. Both locks are set for every key sent, so no row
        // depends on the one before it.
        TestDriver::setNumLock(row.numLock == "on");
        TestDriver::setCapsLock(false);
        settle();
        // Must come after settling and right before the key, so that whatever differs from the
        // marker afterwards was written by this key.
        markUntouched(*view);
        press(row.sent);

        if (row.line4) {
            EXPECT_EQ(view->preWParam, row.line4->first);
            EXPECT_EQ(view->preLParam, row.line4->second);
            EXPECT_EQ(suffixOf(*view), row.line4->rest);
        } else {
            EXPECT_EQ(view->preWParam, untouched);
        }
        if (row.line2) {
            EXPECT_EQ(view->keyCode, row.line2->first);
            EXPECT_EQ(view->keyFlags, row.line2->second);
        } else {
            EXPECT_EQ(view->keyCode, untouched);
        }
        const bool charShown = row.charLine && row.charLineNumber == 1;
        const bool sysShown = row.charLine && row.charLineNumber == 3;
        EXPECT_EQ(view->charCode, charShown ? row.charLine->first : untouched);
        EXPECT_EQ(view->charFlags, charShown ? row.charLine->second : untouched);
        EXPECT_EQ(view->sysCode, sysShown ? row.charLine->first : untouched);
        EXPECT_EQ(view->sysFlags, sysShown ? row.charLine->second : untouched);
        // Leaves any menu that a system key opened: the first Escape closes the menu, the
        // second leaves the menu bar.
        press("Escape");
        press("Escape");
    }
}

} // namespace
