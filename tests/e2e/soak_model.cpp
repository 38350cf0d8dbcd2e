// The soak test's key presses and what they must leave on disk. From a fixed seed it makes a
// sequence of real keys, as xdotool names them (every key of the editor's table, with and
// without the modifiers the table ignores, the keypad with Num Lock on, typed printable ASCII
// and Control+S now and then), runs each on the editing model, and writes the keys in batches,
// each ending with a save, together with the file's bytes after each batch.
//
// Usage: soak_model SEED KEYS PAGE_ROWS START_FILE OUT_DIR
// START_FILE is the text Quill shows when the keys begin (lines ending in CR LF), with the caret
// at the start. Writes OUT_DIR/batch-NNNN.keys (names separated by spaces) and
// OUT_DIR/batch-NNNN.expected, and prints the number of batches.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/view/reference_model.h"

namespace {

constexpr int batchKeys = 1000;

using Step = void (ReferenceModel::*)();

struct Key {
    const char* name; // as xdotool names it
    Step step;        // null: changes nothing
    int weight;
    bool shiftFree = false; // Shift changes nothing: sometimes sent with it
};

// Num Lock is on: the keypad's keysyms of level 1 arrive as the digit keys, which the table
// binds as the navigation keys they stand for.
const Key tableKeys[] = {
    {"Down", &ReferenceModel::down, 30, true},
    {"ctrl+Down", &ReferenceModel::textEnd, 1, true},
    {"KP_Down", &ReferenceModel::down, 10},
    {"ctrl+KP_Down", &ReferenceModel::textEnd, 1},
    {"Up", &ReferenceModel::up, 30, true},
    {"ctrl+Up", &ReferenceModel::textStart, 1, true},
    {"KP_Up", &ReferenceModel::up, 10},
    {"ctrl+KP_Up", &ReferenceModel::textStart, 1},
    {"Left", &ReferenceModel::left, 30, true},
    {"ctrl+Left", &ReferenceModel::lineStart, 4, true},
    {"KP_Left", &ReferenceModel::left, 10},
    {"ctrl+KP_Left", &ReferenceModel::lineStart, 2},
    {"Right", &ReferenceModel::right, 24, true},
    {"ctrl+Right", &ReferenceModel::lineEnd, 4, true},
    {"KP_Right", &ReferenceModel::right, 8},
    {"ctrl+KP_Right", &ReferenceModel::lineEnd, 2},
    {"Home", &ReferenceModel::lineStart, 8, true},
    {"ctrl+Home", &ReferenceModel::textStart, 1, true},
    {"KP_Home", &ReferenceModel::lineStart, 4},
    {"ctrl+KP_Home", &ReferenceModel::textStart, 1},
    {"End", &ReferenceModel::lineEnd, 8, true},
    {"ctrl+End", &ReferenceModel::textEnd, 1, true},
    {"KP_End", &ReferenceModel::lineEnd, 4},
    {"ctrl+KP_End", &ReferenceModel::textEnd, 1},
    {"Return", &ReferenceModel::split, 12},
    {"shift+Return", &ReferenceModel::split, 2},
    {"ctrl+Return", &ReferenceModel::split, 2},
    {"Delete", &ReferenceModel::deleteAt, 18},
    {"ctrl+Delete", &ReferenceModel::deleteAt, 4},
    {"shift+Delete", &ReferenceModel::removeLine, 6},
    {"ctrl+shift+Delete", &ReferenceModel::removeLine, 2},
    {"Insert", &ReferenceModel::space, 6},
    {"ctrl+Insert", &ReferenceModel::space, 2},
    {"shift+Insert", &ReferenceModel::emptyLine, 3},
    {"BackSpace", &ReferenceModel::deleteBefore, 24},
    {"shift+BackSpace", &ReferenceModel::deleteBefore, 3},
    {"ctrl+BackSpace", &ReferenceModel::deleteBefore, 3},
    {"Prior", &ReferenceModel::pageUp, 4, true},
    {"ctrl+Prior", &ReferenceModel::textStart, 1, true},
    {"KP_Prior", &ReferenceModel::pageUp, 2},
    {"ctrl+KP_Prior", &ReferenceModel::textStart, 1},
    {"Next", &ReferenceModel::pageDown, 4, true},
    {"ctrl+Next", &ReferenceModel::textEnd, 1, true},
    {"KP_Next", &ReferenceModel::pageDown, 2},
    {"ctrl+KP_Next", &ReferenceModel::textEnd, 1},
    {"Tab", &ReferenceModel::tabRight, 6},
    {"shift+Tab", &ReferenceModel::tabLeft, 6},
    {"ctrl+Tab", &ReferenceModel::tabSpaces, 3},
    {"ctrl+shift+Tab", &ReferenceModel::tabSpaces, 1},
    {"ctrl+s", nullptr, 2},
    {"ctrl+shift+s", nullptr, 1},
    {"ctrl+k", &ReferenceModel::removeLine, 3},
    {"ctrl+shift+k", &ReferenceModel::removeLine, 1},
    {"ctrl+l", &ReferenceModel::emptyLine, 3},
    // Keys the table leaves alone: Control with a letter nothing binds types nothing, and
    // Escape, which cancels, types nothing either.
    {"ctrl+a", nullptr, 1},
    {"ctrl+w", nullptr, 1},
    {"Escape", nullptr, 1},
};

// Keys that type a character: the keypad keys without a row (0, 5 and the point).
struct TypingKey {
    const char* name;
    char byte;
    int weight;
};
const TypingKey characterKeys[] = {
    {"KP_Insert", '0', 1},
    {"KP_Begin", '5', 1},
    {"KP_Delete", '.', 1},
};

// Printable ASCII, by keysym name.
const char* const punctuation[] = {
    "space",     "exclam",     "quotedbl",  "numbersign", "dollar",    "percent",
    "ampersand", "apostrophe", "parenleft", "parenright", "asterisk",  "plus",
    "comma",     "minus",      "period",    "slash",      nullptr, // digits
    nullptr,     nullptr,      nullptr,     nullptr,      nullptr,     nullptr,
    nullptr,     nullptr,      nullptr,     "colon",      "semicolon", "less",
    "equal",     "greater",    "question",  "at",
};
const char* const punctuationAfterLetters[] = {"bracketleft", "backslash",  "bracketright",
                                               "asciicircum", "underscore", "grave"};
const char* const punctuationAtEnd[] = {"braceleft", "bar", "braceright", "asciitilde"};

std::string keysymOf(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return std::string(1, c);
    if (c >= 0x20 && c <= 0x40) return punctuation[c - 0x20];
    if (c >= 0x5B && c <= 0x60) return punctuationAfterLetters[c - 0x5B];
    return punctuationAtEnd[c - 0x7B];
}

std::string fileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

bool readLines(const char* path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) return false; // not a file Quill wrote
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: soak_model SEED KEYS PAGE_ROWS START_FILE OUT_DIR\n";
        return 2;
    }
    const unsigned seed = unsigned(std::strtoul(argv[1], nullptr, 10));
    const long keys = std::strtol(argv[2], nullptr, 10);
    ReferenceModel model;
    model.pageRows = int(std::strtol(argv[3], nullptr, 10));
    const std::string outDir = argv[5];
    if (keys < 1 || model.pageRows < 1 || !readLines(argv[4], model.lines)) {
        std::cerr << "soak_model: bad arguments or start file\n";
        return 2;
    }

    // About half the keys type printable ASCII, mostly letters and blanks.
    int tableWeight = 0;
    for (const Key& k : tableKeys)
        tableWeight += k.weight;
    int characterWeight = 0;
    for (const TypingKey& k : characterKeys)
        characterWeight += k.weight;
    const int typingWeight = tableWeight;
    const int totalWeight = tableWeight + characterWeight + typingWeight;

    std::mt19937 random(seed);
    long sent = 0;
    int batch = 0;
    while (sent < keys) {
        std::ostringstream names;
        const long inBatch = std::min<long>(batchKeys, keys - sent);
        for (long i = 0; i < inBatch; ++i) {
            if (i == inBatch - 1) {
                names << "ctrl+s"; // every batch ends saved
                break;
            }
            int pick = int(random() % unsigned(totalWeight));
            if (pick < tableWeight) {
                const Key* key = tableKeys;
                while (pick >= key->weight)
                    pick -= (key++)->weight;
                if (key->shiftFree && random() % 4 == 0) names << "shift+";
                names << key->name << ' ';
                if (key->step) (model.*key->step)();
            } else if ((pick -= tableWeight) < characterWeight) {
                const TypingKey* key = characterKeys;
                while (pick >= key->weight)
                    pick -= (key++)->weight;
                names << key->name << ' ';
                model.type(key->byte);
            } else {
                const unsigned kind = random() % 10;
                char c;
                if (kind < 6)
                    c = char('a' + random() % 26);
                else if (kind < 8)
                    c = ' ';
                else
                    c = char(0x21 + random() % 94);
                names << keysymOf(c) << ' ';
                model.type(c);
            }
        }
        sent += inBatch;
        ++batch;
        char stem[32];
        std::snprintf(stem, sizeof stem, "/batch-%04d", batch);
        if (!writeFile(outDir + stem + ".keys", names.str() + "\n") ||
            !writeFile(outDir + stem + ".expected", fileBytes(model.lines))) {
            std::cerr << "soak_model: cannot write to " << outDir << "\n";
            return 1;
        }
    }
    std::cout << batch << "\n";
    return 0;
}
