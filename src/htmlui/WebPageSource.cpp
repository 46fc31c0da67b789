#include "htmlui/WebPageSource.h"

#include "foundation/QtText.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Judged by the path the page was loaded from, not where links lead: an application folder may
// link its lang/ folder from elsewhere (the sample and test folders do), and it is still its own.
bool InsideFolder(const QString& path, const QString& folder)
{
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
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
