#pragma once

#include <functional>
#include <string>

class DomDocument;
class KeyValueList;

// The binding between a page's field elements and the project: an input or textarea with a
// non-empty trimmed id is bound to the project key of that id.
namespace FormBinding {

// Which project keys a binding exchanges; fields of other ids are passed over.
using KeyFilter = std::function<bool(const std::string& key)>;
inline bool AnyKey(const std::string&) { return true; }

// Page to project (last field of an id wins). Returns false when there was no document or body,
// in which case the caller must not save.
bool Collect(DomDocument& document, KeyValueList& project, const KeyFilter& exchanged = AnyKey);

// Project to page: value fields get the project's value (empty when absent); boxes are checked
// when the project holds exactly "True", unchecked when it holds exactly "False" (so a project
// opened after another shows its own boxes) and left as they are otherwise.
void Fill(DomDocument& document, const KeyValueList& project, const KeyFilter& exchanged = AnyKey);

// The trimmed value of the first field element whose trimmed id equals `id` exactly.
std::string FieldValue(DomDocument& document, const std::string& id);

// Replaces the inner HTML of the first element, of any tag, whose trimmed id equals `id`;
// when that fails, a later element with the same id is tried.
void SetElementHtml(DomDocument& document, const std::string& id, const std::string& html);

}
