#pragma once

#include <string>

// The document shown by one browser control, as the form binding offers it. TMyWebBrowser
// implements it over the live page; unit tests fake it.
class FormPage {
public:
    virtual ~FormPage() = default;

    // Page to project: every input and textarea with an id. It only collects: the commands that
    // collect decide whether and when the project is saved.
    virtual void CollectFields() = 0;
    // Project to page: every input and textarea with an id.
    virtual void FillFields() = 0;
    // The trimmed value of the first input or textarea whose trimmed id equals `id`.
    virtual std::string GetFieldValue(const std::string& id) = 0;
    // Replaces the inner HTML of the first element whose trimmed id equals `id`.
    virtual void SetElementHtml(const std::string& id, const std::string& html) = 0;
};
