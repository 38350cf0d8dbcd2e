#pragma once
// The framework's wide string. A plain std::wstring: the programs only build, copy and compare.

#include <string>

using CString = std::wstring;
