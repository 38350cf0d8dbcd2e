#pragma once
// Moth's resources: strings, menu, accelerators, toolbar, About box, icons and version, each
// kind declared in a file of its own and gathered into one set for the framework.

#include <span>

#include "platform/framework/resources.h"

std::span<const StringResource> mothStrings();
std::span<const MenuResource> mothMenus();
std::span<const AcceleratorResource> mothAccelerators();
std::span<const ToolbarResource> mothToolbars();
std::span<const DialogResource> mothDialogs();
std::span<const IconResource> mothIcons();
const VersionResource& mothVersion();

const ResourceSet& mothResources();
