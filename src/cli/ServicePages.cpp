#include "cli/ServicePages.h"

#include "cli/ConsoleBuildPorts.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"
#include "htmlui/PageSource.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A tag: its lower-case name, its attributes (names in lower case, values with entities read), where it ends.
struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::size_t end = 0;
    bool closing = false;

    std::string Attribute(const std::string& key) const
    {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
    bool Has(const std::string& key) const { return attributes.contains(key); }
};

std::optional<Tag> TagAt(const std::string& html, std::size_t at)
{
    if (at >= html.size() || html[at] != '<')
        return std::nullopt;
    Tag tag;
    std::size_t i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-'))
        ++i;
    tag.name = Lower(html.substr(nameStart, i - nameStart));
    while (i < html.size() && html[i] != '>') {
        if (std::isspace(static_cast<unsigned char>(html[i])) || html[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t keyStart = i;
        while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '=' && html[i] != '>')
            ++i;
        const std::string key = Lower(html.substr(keyStart, i - keyStart));
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const std::size_t close = html.find(quote, i);
                value = html.substr(i, close == std::string::npos ? std::string::npos : close - i);
                i = close == std::string::npos ? html.size() : close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>')
                    ++i;
                value = html.substr(valueStart, i - valueStart);
            }
        }
        if (!key.empty() && !tag.attributes.contains(key))
            tag.attributes[key] = PlainTextOfHtml(value);
    }
    tag.end = i < html.size() ? i + 1 : html.size();
    return tag;
}

// Every tag of the page, in order.
std::vector<Tag> TagsIn(const std::string& html)
{
    std::vector<Tag> tags;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", at);
            if (end == std::string::npos)
                break;
            at = end;
            continue;
        }
        if (std::optional<Tag> tag = TagAt(html, at); tag && !tag->name.empty()) {
            at = tag->end - 1;
            tags.push_back(std::move(*tag));
        }
    }
    return tags;
}

// The text of the element whose start tag ends at `from`, up to its end tag `name`.
std::string ElementText(const std::string& html, std::size_t from, const std::string& name)
{
    std::size_t end = html.size();
    int depth = 1;
    for (std::size_t at = html.find('<', from); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::optional<Tag> tag = TagAt(html, at);
        if (!tag || tag->name != name)
            continue;
        depth += tag->closing ? -1 : 1;
        if (depth == 0) {
            end = at;
            break;
        }
    }
    std::string text = PlainTextOfHtml(html.substr(from, end - from));
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    // Runs of blanks as one.
    std::string single;
    for (char c : text) {
        if (c != ' ' || single.empty() || single.back() != ' ')
            single += c;
    }
    return TrimControls(single);
}

bool HasClass(const Tag& tag, const std::string& className)
{
    const std::string classes = " " + tag.Attribute("class") + " ";
    return classes.find(" " + className + " ") != std::string::npos;
}

bool IsTextLike(const std::string& type)
{
    return type == "text" || type == "email" || type == "";
}

}

std::vector<HtmlForm> FormsIn(const std::string& html)
{
    std::vector<HtmlForm> forms;
    bool inForm = false;
    for (const Tag& tag : TagsIn(html)) {
        if (tag.name == "form" && !tag.closing) {
            forms.push_back({tag.Attribute("action"), tag.Has("method") ? Lower(tag.Attribute("method")) : "get", {}});
            inForm = true;
        } else if (tag.name == "form") {
            inForm = false;
        } else if (inForm && (tag.name == "input" || tag.name == "textarea")) {
            const std::string type = tag.name == "textarea" ? "textarea" : tag.Has("type") ? Lower(tag.Attribute("type")) : "text";
            forms.back().inputs.push_back({type, tag.Attribute("name"), TrimControls(tag.Attribute("id")), tag.Attribute("value"), tag.Has("checked")});
        }
    }
    return forms;
}

std::optional<HtmlForm> FormWithAction(const std::string& html, const std::string& part)
{
    for (HtmlForm& form : FormsIn(html)) {
        if (ContainsNoCase(form.action, part))
            return std::move(form);
    }
    return std::nullopt;
}

std::optional<HtmlForm> SignInForm(const std::string& html)
{
    for (HtmlForm& form : FormsIn(html)) {
        if (std::any_of(form.inputs.begin(), form.inputs.end(), [](const FormInput& input) { return input.type == "password"; }))
            return std::move(form);
    }
    return std::nullopt;
}

std::string InputValue(const std::string& html, const std::string& id)
{
    for (const Tag& tag : TagsIn(html)) {
        if (!tag.closing && tag.name == "input" && TrimControls(tag.Attribute("id")) == id)
            return TrimControls(tag.Attribute("value"));
    }
    return {};
}

std::string TextOfClass(const std::string& html, const std::string& className)
{
    for (const Tag& tag : TagsIn(html)) {
        if (!tag.closing && HasClass(tag, className))
            return ElementText(html, tag.end, tag.name);
    }
    return {};
}

std::vector<std::string> LinksIn(const std::string& html)
{
    std::vector<std::string> links;
    for (const Tag& tag : TagsIn(html)) {
        if (!tag.closing && tag.name == "a" && tag.Has("href"))
            links.push_back(tag.Attribute("href"));
    }
    return links;
}

std::string PageWords(const std::string& html)
{
    if (std::string notice = TextOfClass(html, "notice"); !notice.empty())
        return notice;
    std::string heading;
    std::string paragraph;
    for (const Tag& tag : TagsIn(html)) {
        if (tag.closing)
            continue;
        if (heading.empty() && tag.name == "h1")
            heading = ElementText(html, tag.end, "h1");
        else if (paragraph.empty() && tag.name == "p")
            paragraph = ElementText(html, tag.end, "p");
    }
    if (heading.empty() || paragraph.empty())
        return heading + paragraph;
    return heading + ": " + paragraph;
}

std::string FormEncode(const std::string& text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '*') {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xF];
        }
    }
    return encoded;
}

std::string RequestFormBody(const HtmlForm& form, const KeyValueList& project)
{
    std::vector<std::string> pairs;
    for (const FormInput& input : form.inputs) {
        if (input.name.empty() || input.type == "submit" || input.type == "button" || input.type == "reset" || input.type == "image"
            || input.type == "file")
            continue;
        const bool box = input.type == "checkbox" || input.type == "radio";
        const bool fromProject = !input.id.empty() && ExchangesKey(PageSource::BookService, input.id);
        if (box && !(fromProject ? project.GetValue(input.id) == "True" : input.checked))
            continue;
        const std::string value = fromProject && !box ? project.GetValue(input.id) : input.value.empty() && box ? "on" : input.value;
        pairs.push_back(FormEncode(input.name) + "=" + FormEncode(value));
    }
    return Join(pairs, "&");
}

std::string SignInFormBody(const HtmlForm& form, const std::string& account, const std::string& password)
{
    std::vector<std::string> pairs;
    bool accountGiven = false;
    for (const FormInput& input : form.inputs) {
        if (input.name.empty() || input.type == "submit" || input.type == "button" || input.type == "reset" || input.type == "image")
            continue;
        std::string value = input.value;
        if (input.type == "password") {
            value = password;
        } else if (!accountGiven && IsTextLike(input.type)) {
            value = account;
            accountGiven = true;
        } else if ((input.type == "checkbox" || input.type == "radio") && !input.checked) {
            continue;
        }
        pairs.push_back(FormEncode(input.name) + "=" + FormEncode(value));
    }
    return Join(pairs, "&");
}
