#pragma once

#include "htmlui/PageSource.h"

#include <QUrl>

#include <string>

// The source of the page at `url`: a local file inside the application folder `appDir` (links
// resolved), a page of the book service's origin as the installed main pages name it, or elsewhere.
PageSource SourceOfPage(const QUrl& url, const std::string& appDir);
