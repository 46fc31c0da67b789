#pragma once

#include <optional>
#include <string>
#include <vector>

class KeyValueList;

// What folvane --request reads from the book service's pages, as the window's popup would show
// and fill them: forms and their inputs, a field's value, an element's text, the links. A
// tolerant reading of plain HTML, as the reference service writes it; scripts are not run.

struct FormInput {
    std::string type;  // lower case; "text" when none is given
    std::string name;
    std::string id;
    std::string value;
    bool checked = false;
};

struct HtmlForm {
    std::string action;  // as written, entities read
    std::string method;  // lower case; "get" when none is given
    std::vector<FormInput> inputs;
};

std::vector<HtmlForm> FormsIn(const std::string& html);

// The first form whose action contains `part` (no regard to case).
std::optional<HtmlForm> FormWithAction(const std::string& html, const std::string& part);
// The first form with a password input: the sign-in form.
std::optional<HtmlForm> SignInForm(const std::string& html);

// The value of the first input whose id is `id`.
std::string InputValue(const std::string& html, const std::string& id);

// The text inside the first element whose class list holds `className`; empty when none.
std::string TextOfClass(const std::string& html, const std::string& className);

// Every link's href, entities read, in page order.
std::vector<std::string> LinksIn(const std::string& html);

// What a refusal page says, in its own words: its notice (class "notice") when it has one, else
// its heading and its first paragraph.
std::string PageWords(const std::string& html);

// The body the window's form would send: each named input in order, the project's value for an
// input whose id names a project key the book service exchanges (a box as checked when the
// project holds "True"), the page's own value for every other one (hidden fields). Submit
// buttons without a name send nothing.
std::string RequestFormBody(const HtmlForm& form, const KeyValueList& project);

// The sign-in form's body: the account in its first text-like input, the password in its password input.
std::string SignInFormBody(const HtmlForm& form, const std::string& account, const std::string& password);

// application/x-www-form-urlencoded.
std::string FormEncode(const std::string& text);
