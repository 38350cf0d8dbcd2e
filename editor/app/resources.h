#pragma once
// Quill's resources as constant tables, one file per kind, gathered into the set that the
// application hands to the framework.

#include <span>

#include "platform/framework/resources.h"

extern const std::span<const StringResource> quillStrings;
extern const std::span<const MenuResource> quillMenus;
extern const std::span<const AcceleratorResource> quillAccelerators;
extern const std::span<const ToolbarResource> quillToolbars;
extern const std::span<const IconResource> quillIcons;
extern const VersionResource quillVersion;
extern const DialogResource aboutBoxTemplate;

const ResourceSet& quillResources();
