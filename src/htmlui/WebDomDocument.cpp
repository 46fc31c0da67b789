/*
 * Reads and changes a web page by running JavaScript in it and waiting for the answer, so callers
 * see ordinary synchronous calls. ReadElements takes a snapshot of the elements and keeps it in
 * lastRead_; Write then addresses elements by their index in that snapshot and sends along the tag
 * and id recorded there, so a read has to come before a write. Both go through RunScript, whose
 * empty answer on failure turns into NoDocument or into writes reported as not done.
 */
#include "htmlui/WebDomDocument.h"

#include "foundation/QtText.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

namespace {

// An element that throws while being read still pushes null, because a position in this list has
// to equal the position in getElementsByTagName, which the write script looks up again.
const char* const kReadScript = R"JS(
(function () {
  if (!document || !document.documentElement) return {state: "nodocument"};
  if (!document.body) return {state: "nobody"};
  var all = document.getElementsByTagName("*"), out = [];
  for (var i = 0; i < all.length; i++) {
    try {
      var e = all[i];
      out.push({tag: String(e.tagName), id: e.getAttribute("id") || "", type: e.getAttribute("type") || "",
                value: typeof e.value === "string" ? e.value : "", checked: e.checked === true});
    } catch (x) { out.push(null); }
  }
  return {state: "ready", elements: out};
})()
)JS";

// Each write names the element it expects at its index, so a page that changed since it was
// read gets no value meant for another element.
const char* const kWriteScript = R"JS(
(function (writes) {
  var all = document.getElementsByTagName("*"), done = [];
  for (var i = 0; i < writes.length; i++) {
    var w = writes[i], ok = false;
    try {
      var e = all[w.index];
      if (e && String(e.tagName) === w.tag && (e.getAttribute("id") || "") === w.id) {
        if (w.kind === "value") e.value = w.text;
        else if (w.kind === "check") e.checked = true;
        else if (w.kind === "uncheck") e.checked = false;
        else e.innerHTML = w.text;
        ok = true;
      }
    } catch (x) {}
    done.push(ok);
  }
  return done;
})
)JS";

const char* WriteKindName(DomWriteKind kind)
{
    switch (kind) {
    case DomWriteKind::Value: return "value";
    case DomWriteKind::Check: return "check";
    case DomWriteKind::Uncheck: return "uncheck";
    case DomWriteKind::InnerHtml: return "html";
    }
    return "";
}

}

// Turns the asynchronous runJavaScript into a blocking call by spinning a nested event loop until
// the callback or a ten-second limit ends it. Events other than user input are still delivered
// meanwhile, so other code can run before this returns.
QVariant WebDomDocument::RunScript(const QString& script)
{
    if (page_.url().isEmpty())
        return {};
    // The callback may arrive after the time limit, when this frame is gone; shared ownership
    // keeps its targets alive, and the QPointer is null by then.
    auto result = std::make_shared<QVariant>();
    auto finished = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    page_.runJavaScript(script, QWebEngineScript::ApplicationWorld, [result, finished, guard](const QVariant& value) {
        *result = value;
        *finished = true;
        if (guard)
            guard->quit();
    });
    // With the glib dispatcher a nested loop can miss its wake-up; delivering posted events
    // on a short timer keeps the answer flowing.
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, [] { QCoreApplication::sendPostedEvents(); });
    pump.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // If the callback has already run, its quit came before exec and would not stop a loop started
    // later, so the wait is skipped.
    if (!*finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *result;
}

DomDocument::State WebDomDocument::ReadElements(std::vector<DomElement>& elements)
{
    const QVariantMap answer = RunScript(QString::fromLatin1(kReadScript)).toMap();
    const QString state = answer.value(QStringLiteral("state")).toString();
    if (state == QLatin1String("nobody"))
        return State::NoBody;
    if (state != QLatin1String("ready"))
        return State::NoDocument;
    elements.clear();
    for (const QVariant& item : answer.value(QStringLiteral("elements")).toList()) {
        DomElement element;
        if (item.isNull()) {
            element.readable = false;
        } else {
            const QVariantMap map = item.toMap();
            element.tagName = ToStd(map.value(QStringLiteral("tag")).toString());
            element.id = ToStd(map.value(QStringLiteral("id")).toString());
            element.type = ToStd(map.value(QStringLiteral("type")).toString());
            element.value = ToStd(map.value(QStringLiteral("value")).toString());
            element.checked = map.value(QStringLiteral("checked")).toBool();
        }
        elements.push_back(std::move(element));
    }
    lastRead_ = elements;
    return State::Ready;
}

std::vector<bool> WebDomDocument::Write(const std::vector<DomWrite>& writes)
{
    QJsonArray list;
    for (const DomWrite& write : writes) {
        // An index beyond the snapshot gets an empty tag, which no element matches: with 5
        // elements read, a write to index 7 comes back false.
        const DomElement expected = write.index < lastRead_.size() ? lastRead_[write.index] : DomElement{};
        list.append(QJsonObject{
            {QStringLiteral("index"), static_cast<qint64>(write.index)},
            {QStringLiteral("kind"), QString::fromLatin1(WriteKindName(write.kind))},
            {QStringLiteral("text"), ToQt(write.text)},
            {QStringLiteral("tag"), ToQt(expected.tagName)},
            {QStringLiteral("id"), ToQt(expected.id)},
        });
    }
    const QString script = QString::fromLatin1(kWriteScript) + QLatin1Char('(')
        + QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
    const QVariantList answer = RunScript(script).toList();
    // Entries the answer does not cover stay false, so a timeout yields one false per write.
    std::vector<bool> done(writes.size(), false);
    for (std::size_t i = 0; i < done.size() && i < static_cast<std::size_t>(answer.size()); ++i)
        done[i] = answer[static_cast<qsizetype>(i)].toBool();
    return done;
}
