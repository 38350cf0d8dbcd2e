#pragma once
// The few run-time library calls the programs make with wide strings.

#include <cstdio>
#include <cwchar>
#include <string>

// Opens a file named by a wide path, converted to the file system's bytes (UTF-8). The modes are
// those of fopen; "t" is accepted and means nothing here. Null when the file cannot be opened.
std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

// The file system's bytes (UTF-8) of a wide path, and back.
std::string toFileSystemPath(const std::wstring& path);
std::wstring fromFileSystemPath(const std::string& path);

// Formats into a buffer of count wide characters, always terminated; returns the length or -1.
int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);

// Copies at most count characters and pads with NULs, like the run-time library's wcsncpy.
using std::wcsncpy;
