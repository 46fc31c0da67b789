#include "htmlui/WebPageSource.h"

#include "foundation/QtText.h"

#include <QFileInfo>

namespace {

bool InsideFolder(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && (file == root || file.startsWith(root + QLatin1Char('/')));
}

// Scheme, host and port: what a browser counts as one site, so a path or a redirect to another
// host cannot pass for the service.
bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && !a.host().isEmpty() && a.host() == b.host() && a.port(80) == b.port(80);
}

}

PageSource SourceOfPage(const QUrl& url, const std::string& appDir)
{
    if (url.isLocalFile())
        return InsideFolder(url.toLocalFile(), ToQt(appDir)) ? PageSource::Application : PageSource::Elsewhere;
    for (const std::string& link : InstalledBookServiceLinks(appDir)) {
        if (SameOrigin(url, QUrl(ToQt(link))))
            return PageSource::BookService;
    }
    return PageSource::Elsewhere;
}
