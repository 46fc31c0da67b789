#pragma once

#include "htmlui/DomDocument.h"

#include <QVariant>

class QWebEnginePage;

// The document of a Qt WebEngine page, reached through scripts in the application's own world,
// out of the page's reach. Values enter the scripts only as JSON data.
class WebDomDocument : public DomDocument {
public:
    explicit WebDomDocument(QWebEnginePage& page) : page_(page) {}

    State ReadElements(std::vector<DomElement>& elements) override;
    std::vector<bool> Write(const std::vector<DomWrite>& writes) override;

private:
    QVariant RunScript(const QString& script);

    QWebEnginePage& page_;
    std::vector<DomElement> lastRead_;
};
