#pragma once
// Resources as data: each program describes its strings, menus, accelerators, toolbars, dialog
// templates, icons and version in constant tables and hands them to the framework at start.

#include <span>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

struct StringResource {
    UINT id;
    const wchar_t* text;
};

// A menu is a flat list of rows; Popup opens a submenu that runs to its EndPopup row.
enum class MenuRow { Popup, EndPopup, Item, Separator };
struct MenuItemResource {
    MenuRow kind;
    const wchar_t* text; // may hold "\t" followed by the key text shown in the shortcut column
    UINT id;
    bool grayed = false;
};
struct MenuResource {
    UINT id;
    std::span<const MenuItemResource> items;
};

// Accelerator flags.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct AcceleratorEntry {
    BYTE flags;
    UINT key; // virtual-key code with FVIRTKEY
    UINT command;
};
struct AcceleratorResource {
    UINT id;
    std::span<const AcceleratorEntry> entries;
};

// One image: XPM rows as Qt reads them, so images live in the source as text.
using XpmImage = const char* const*;

struct ToolbarButtonResource {
    UINT id;               // ID_SEPARATOR (0) for a separator
    const char* themeIcon; // the desktop theme's icon name, tried first; may be null
    XpmImage image;        // 16 x 15 fallback image; null for a separator
    XpmImage image2x;      // the same drawn at twice the size, for scaled displays; may be null
};
struct ToolbarResource {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    std::span<const ToolbarButtonResource> buttons;
};

enum class ControlKind { DefPushButton, PushButton, Static, StaticIcon };
// Control styles.
inline constexpr DWORD CS_TABSTOP = 0x1;
inline constexpr DWORD CS_NOPREFIX = 0x2;
struct DialogControlResource {
    ControlKind kind;
    int id;
    const wchar_t* text; // for StaticIcon: null, the icon is iconId
    int x, y, cx, cy;    // dialog units
    DWORD style = 0;
    UINT iconId = 0;
};
struct DialogResource {
    UINT id;
    const wchar_t* caption;
    int x, y, cx, cy; // dialog units
    const wchar_t* fontFace;
    int pointSize;
    int weight;
    BYTE charSet;
    std::span<const DialogControlResource> controls;
};

struct IconImageResource {
    int size; // width and height in pixels
    XpmImage image;
};
struct IconResource {
    UINT id;
    std::span<const IconImageResource> images;
};

struct VersionResource {
    const wchar_t* fileVersion; // "1.0.0.1"
    const wchar_t* productVersion;
    const wchar_t* productName;
    const wchar_t* description;
    const wchar_t* internalName;
    const wchar_t* originalFilename;
};

struct ResourceSet {
    std::span<const StringResource> strings;
    std::span<const MenuResource> menus;
    std::span<const AcceleratorResource> accelerators;
    std::span<const ToolbarResource> toolbars;
    std::span<const DialogResource> dialogs;
    std::span<const IconResource> icons;
    const VersionResource* version = nullptr;
};

// Installs the program's resources; the framework looks everything up here.
void AfxSetResources(const ResourceSet& resources);
const ResourceSet& AfxGetResources();
// The string of id, or an empty string when there is none.
CString AfxLoadString(UINT id);
// The string of id, or null when there is none (an empty string is a string).
const wchar_t* AfxFindString(UINT id);
// The resource of id in the installed set, or null.
const MenuResource* AfxFindMenu(UINT id);
const AcceleratorResource* AfxFindAccelerators(UINT id);
const ToolbarResource* AfxFindToolbar(UINT id);
const DialogResource* AfxFindDialog(UINT id);
const IconResource* AfxFindIcon(UINT id);
