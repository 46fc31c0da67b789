#pragma once

#include "packaging/LauncherIcons.h"

// Draws launcher icon renderings with Qt's image readers (PNG, JPEG, GIF, and WebP with Qt's
// image format plugins) and smooth scaling.
bool RenderIconWithQt(const std::string& source, const IconRendering& rendering);
