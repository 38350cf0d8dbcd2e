/*
 * Turns a resource set into plain text and compares that text with a stored listing.
 * resourceListing walks the tables in a fixed order of kinds, sorts each table by id through byId,
 * and writes texts, images and kinds through the small formatters above it. differenceFromListing
 * builds the same text and compares it byte for byte with the file, so a change to any format here
 * makes existing listings differ.
 */
#include "platform/testing/resource_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace afxtest {
namespace {

// A text as it is written in C++: printable ASCII as itself, the rest as escapes.
std::string quoted(const wchar_t* text) {
    // A missing text is the bare word null, which stays distinct from an empty text, written as
    // "", and from the text "null", which has quotes.
    if (text == nullptr) return "null";
    std::string out = "\"";
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n') {
            out += "\\n";
        } else if (*c == L'\t') {
            out += "\\t";
        } else if (*c == L'"' || *c == L'\\') {
            out += '\\';
            out += char(*c);
        } else if (*c >= 0x20 && *c < 0x7F) {
            out += char(*c);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "\\u%04X", unsigned(*c));
            out += code;
        }
    }
    return out + "\"";
}

// Unlike the wide overload this copies the bytes as they are, with no escaping.
std::string quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// An XPM image's size and a checksum (FNV-1a) of all its rows: header, colours and pixels.
std::string image(XpmImage xpm) {
    if (xpm == nullptr) return "null";
    // These stay 0 if the header does not parse, and then the header is the only row hashed.
    int width = 0, height = 0, colours = 0;
    std::sscanf(xpm[0], "%d %d %d", &width, &height, &colours);
    std::uint32_t hash = 2166136261u;
    // Row 0 is the header, then comes one row per colour and one per pixel line: a header of "16
    // 16 4 1" means 1 + 4 + 16 = 21 rows. The array carries no length of its own, so the header's
    // counts must be true.
    for (int row = 0; row < 1 + colours + height; ++row)
        for (const char* c = xpm[row]; *c; ++c)
            hash = (hash ^ std::uint8_t(*c)) * 16777619u;
    char text[48];
    std::snprintf(text, sizeof text, "%dx%d:%08x", width, height, unsigned(hash));
    return text;
}

// No default case: a value outside the enumeration falls through to "?".
const char* kindName(MenuRow kind) {
    switch (kind) {
    case MenuRow::Popup:
        return "popup";
    case MenuRow::EndPopup:
        return "end";
    case MenuRow::Item:
        return "item";
    case MenuRow::Separator:
        return "separator";
    }
    return "?";
}

const char* kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::DefPushButton:
        return "defpushbutton";
    case ControlKind::PushButton:
        return "pushbutton";
    case ControlKind::Static:
        return "static";
    case ControlKind::StaticIcon:
        return "icon";
    }
    return "?";
}

// The rows in the order the framework's lookup by id sees them: by id, the first of equal ids
// (the one found) first.
template <class Row> std::vector<const Row*> byId(std::span<const Row> rows) {
    std::vector<const Row*> sorted;
    for (const Row& row : rows)
        sorted.push_back(&row);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Row* a, const Row* b) { return a->id < b->id; });
    return sorted;
}

} // namespace

std::string resourceListing(const ResourceSet& resources) {
    std::ostringstream out;
    for (const StringResource* row : byId(resources.strings))
        out << "string " << row->id << ' ' << quoted(row->text) << '\n';
    // Only the menus are sorted; their items keep table order, because nesting is told by the
    // popup and end rows alone and the indent does not deepen.
    for (const MenuResource* menu : byId(resources.menus)) {
        out << "menu " << menu->id << '\n';
        for (const MenuItemResource& item : menu->items)
            out << "  " << kindName(item.kind) << ' ' << item.id << ' ' << quoted(item.text)
                << (item.grayed ? " grayed" : "") << '\n';
    }
    for (const AcceleratorResource* table : byId(resources.accelerators)) {
        out << "accelerators " << table->id << '\n';
        // The order of entries is kept, so swapping two of them counts as a difference. The int
        // cast makes the flags print as a number even if their type is a character type.
        for (const AcceleratorEntry& entry : table->entries)
            out << "  flags " << int(entry.flags) << " key " << entry.key << " command "
                << entry.command << '\n';
    }
    for (const ToolbarResource* toolbar : byId(resources.toolbars)) {
        out << "toolbar " << toolbar->id << ' ' << toolbar->buttonWidth << 'x'
            << toolbar->buttonHeight << '\n';
        // An absent image or theme icon is written as null, so adding or losing one shows in the
        // listing.
        for (const ToolbarButtonResource& button : toolbar->buttons)
            out << "  button " << button.id << ' ' << quoted(button.themeIcon) << ' '
                << image(button.image) << ' ' << image(button.image2x) << '\n';
    }
    for (const DialogResource* dialog : byId(resources.dialogs)) {
        out << "dialog " << dialog->id << ' ' << quoted(dialog->caption) << ' ' << dialog->x << ' '
            << dialog->y << ' ' << dialog->cx << ' ' << dialog->cy << " font "
            << quoted(dialog->fontFace) << ' ' << dialog->pointSize << ' ' << dialog->weight << ' '
            << int(dialog->charSet) << '\n';
        for (const DialogControlResource& control : dialog->controls)
            out << "  " << kindName(control.kind) << ' ' << control.id << ' '
                << quoted(control.text) << ' ' << control.x << ' ' << control.y << ' ' << control.cx
                << ' ' << control.cy << " style " << control.style << " icon " << control.iconId
                << '\n';
    }
    for (const IconResource* icon : byId(resources.icons)) {
        out << "icon " << icon->id << '\n';
        for (const IconImageResource& entry : icon->images)
            out << "  " << entry.size << ' ' << image(entry.image) << '\n';
    }
    // A set without a version writes no line at all.
    if (const VersionResource* version = resources.version)
        out << "version " << quoted(version->fileVersion) << ' ' << quoted(version->productVersion)
            << ' ' << quoted(version->productName) << ' ' << quoted(version->description) << ' '
            << quoted(version->internalName) << ' ' << quoted(version->originalFilename) << '\n';
    return out.str();
}

// An empty result means equal. A listing that cannot be opened yields a message too, so it counts
// as a difference, but no found file is written for it.
std::string differenceFromListing(const ResourceSet& resources, const std::string& listPath) {
    const std::string found = resourceListing(resources);
    // Binary mode on reading and writing keeps line ends untouched for the exact comparison.
    std::ifstream file(listPath, std::ios::binary);
    if (!file) return "no listing at " + listPath;
    std::ostringstream listed;
    listed << file.rdbuf();
    if (found == listed.str()) return {};
    // Keeps the part after the last slash: "lists/app.txt" gives "app.txt.found" in the working
    // folder. Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    const std::string foundPath = listPath.substr(listPath.rfind('/') + 1) + ".found";
    std::ofstream(foundPath, std::ios::binary) << found;
    std::istringstream a(listed.str()), b(found);
    std::string lineA, lineB;
    int number = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB)
        ++number;
    return "the resources differ from " + listPath + " at line " + std::to_string(number) +
           ":\n  listed: " + lineA + "\n  found:  " + lineB + "\n(all of them found are in " +
           foundPath + ")";
}

} // namespace afxtest
