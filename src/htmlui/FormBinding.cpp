/*
 * Carries values between a page's field elements and the project, in both directions. Each entry
 * point takes a new snapshot of the elements through DomDocument and gives up when the document is
 * not Ready. The helpers in front decide which elements take part and what text one of them stands
 * for. Writes name an element by its position in that snapshot, so a snapshot is used at once and
 * not kept.
 */
#include "htmlui/FormBinding.h"

#include "htmlui/DomDocument.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"

#include <algorithm>
#include <vector>

namespace {

bool IsFieldElement(const DomElement& element)
{
    if (!element.readable)
        return false;
    std::string tag = element.tagName;
    // std::tolower is undefined for negative values, hence the unsigned char; lower case lets
    // INPUT and input both match.
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (tag == "input" || tag == "textarea") && !TrimControls(element.id).empty();
}

bool IsBox(const DomElement& element)
{
    const std::string type = TrimControls(element.type);
    return type == "radio" || type == "checkbox";
}

// A project value is one line of the project file: a line break would start a new line that
// could set any key, so each CR and LF is stored as a blank.
std::string SingleLine(const std::string& value)
{
    std::string line = value;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// Boxes give exactly "True" or "False", the two words Fill compares with, so a collected box comes
// back in the same state.
std::string FieldText(const DomElement& element)
{
    if (IsBox(element))
        return element.checked ? "True" : "False";
    return SingleLine(TrimControls(element.value));
}

}

namespace FormBinding {

bool Collect(DomDocument& document, KeyValueList& project, const KeyFilter& exchanged)
{
    std::vector<DomElement> elements;
    // The project is still untouched when this returns false.
    if (document.ReadElements(elements) != DomDocument::State::Ready)
        return false;
    for (const DomElement& element : elements) {
        if (IsFieldElement(element) && exchanged(TrimControls(element.id)))
            project.SetValue(TrimControls(element.id), FieldText(element));
    }
    return true;
}

void Fill(DomDocument& document, const KeyValueList& project, const KeyFilter& exchanged)
{
    std::vector<DomElement> elements;
    if (document.ReadElements(elements) != DomDocument::State::Ready)
        return;
    std::vector<DomWrite> writes;
    // i counts all elements, not just the fields, because DomWrite::index is a position in the
    // full list.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const DomElement& element = elements[i];
        if (!IsFieldElement(element) || !exchanged(TrimControls(element.id)))
            continue;
        const std::string value = project.GetValue(TrimControls(element.id));
        // A box whose project value is neither word, such as "yes" or an empty one, gets no write.
        if (!IsBox(element))
            writes.push_back({i, DomWriteKind::Value, value});
        else if (value == "True")
            writes.push_back({i, DomWriteKind::Check, {}});
        else if (value == "False")
            writes.push_back({i, DomWriteKind::Uncheck, {}});
    }
    if (!writes.empty())
        document.Write(writes);
}

std::string FieldValue(DomDocument& document, const std::string& id)
{
    std::vector<DomElement> elements;
    if (document.ReadElements(elements) != DomDocument::State::Ready)
        return {};
    for (const DomElement& element : elements) {
        // Unlike Collect, this gives a box's value rather than its checked state, and keeps line
        // breaks inside the text.
        if (IsFieldElement(element) && TrimControls(element.id) == id)
            return TrimControls(element.value);
    }
    return {};
}

void SetElementHtml(DomDocument& document, const std::string& id, const std::string& html)
{
    std::vector<DomElement> elements;
    if (document.ReadElements(elements) != DomDocument::State::Ready)
        return;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].readable || TrimControls(elements[i].id) != id)
            continue;
        // One write at a time, so its own result decides whether the search goes on to the next
        // element with this id.
        if (document.Write({{i, DomWriteKind::InnerHtml, html}}).at(0))
            return;
    }
}

}
