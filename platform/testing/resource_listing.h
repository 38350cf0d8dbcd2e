#pragma once
// A program's resources as text, one row a line: what the framework finds of each kind (strings
// by id, menus with their texts, ids and flags, accelerators, toolbars with their images' sizes
// and a checksum of their pixels, dialog templates, icons, the version). Tests compare it with a
// list kept beside them, so a change to the tables' form leaves every resource as it was.

#include <string>

#include "platform/framework/resources.h"

namespace afxtest {

// The listing of resources, UTF-8, ending in a newline.
std::string resourceListing(const ResourceSet& resources);

// Empty when the listing of resources is the file at listPath; else the first line that differs
// (the whole listing found is then written into the working folder, to compare).
std::string differenceFromListing(const ResourceSet& resources, const std::string& listPath);

} // namespace afxtest
