#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One element of a document's all-elements collection, as the form binding reads it: the live
// value and checked state, not the attributes, since a user's edits change only the former.
struct DomElement {
    std::string tagName;
    std::string id;       // the "id" attribute, untrimmed; empty when absent
    std::string type;     // the "type" attribute, untrimmed
    std::string value;    // the live value
    bool checked = false; // the live checked state
    bool readable = true; // false when the element did not answer
};

enum class DomWriteKind { Value, Check, Uncheck, InnerHtml };

struct DomWrite {
    std::size_t index;
    DomWriteKind kind;
    std::string text;     // the value or the HTML; unused for Check and Uncheck
};

// The document currently loaded in one browser control.
class DomDocument {
public:
    enum class State { NoDocument, NoBody, Ready };

    virtual ~DomDocument() = default;
    // Reads every element in document order; the list is filled only in the Ready state.
    virtual State ReadElements(std::vector<DomElement>& elements) = 0;
    // Applies the writes in order, each guarded on its own; returns which of them succeeded.
    virtual std::vector<bool> Write(const std::vector<DomWrite>& writes) = 0;
};
