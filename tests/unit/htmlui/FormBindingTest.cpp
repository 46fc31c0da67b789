/*
 * FormBinding copies values between a page's fields and a KeyValueList project, and these tests
 * run both directions against an in-memory page. FakeDocument hands out its element list and
 * applies writes back to it by index, so a test sets up elements, calls Collect, Fill or
 * SetElementHtml, and then reads the project text or the changed elements. Field and Box build the
 * elements. The expected results fix how ids are matched, which elements count as fields and what
 * happens when the page is absent or a write fails.
 */
#include "htmlui/DomDocument.h"
#include "htmlui/FormBinding.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A document held as a list; elements marked failing refuse every write.
class FakeDocument : public DomDocument {
public:
    // The caller's list stays untouched unless the state is Ready.
    State ReadElements(std::vector<DomElement>& out) override
    {
        if (state == State::Ready)
            out = elements;
        return state;
    }
    // Gives one flag per write, in the order of the writes. A refused write leaves its element as
    // it was and does not stop the later ones in the batch.
    std::vector<bool> Write(const std::vector<DomWrite>& writes) override
    {
        std::vector<bool> done;
        for (const DomWrite& write : writes) {
            const bool ok = failing.count(write.index) == 0;
            if (ok) {
                // at() throws for an index outside the list, so a write to an element that does
                // not exist fails the test.
                DomElement& element = elements.at(write.index);
                if (write.kind == DomWriteKind::Value) element.value = write.text;
                else if (write.kind == DomWriteKind::Check) element.checked = true;
                else if (write.kind == DomWriteKind::Uncheck) element.checked = false;
                else innerHtml[write.index] = write.text;
            }
            done.push_back(ok);
        }
        return done;
    }

    State state = State::Ready;
    std::vector<DomElement> elements;
    // Holds indexes into elements, not ids, so one of two elements sharing an id can fail alone.
    std::set<std::size_t> failing;
    // Keyed by element index, which shows exactly which element took the markup when several share
    // an id. The elements' own values are not touched by such a write.
    std::map<std::size_t, std::string> innerHtml;
};

DomElement Field(const char* tag, const char* id, const char* value, const char* type = "")
{
    return DomElement{tag, id, type, value, false, true};
}

DomElement Box(const char* id, bool checked, const char* type = "checkbox")
{
    // The value "on" is what a box would yield if it were read as a plain field, which makes a box
    // not recognised as one visible in the results.
    return DomElement{"INPUT", id, type, "on", checked, true};
}

}

TEST(FormBinding, CollectAppliesFieldElementRules)
{
    FakeDocument document;
    // Ids and values are trimmed, and INPUT and TEXTAREA count in either case while SELECT and DIV
    // are passed over. Each CR and LF in a value becomes a space, so "appid=evil" stays inside
    // notes and cannot turn into a line, and thus a key, of its own.
    document.elements = {
        Field("INPUT", " appname ", "  My Books \t"),
        Field("TEXTAREA", "notes", "line one\r\nline two\nappid=evil"),
        Field("SELECT", "select_list", "ignored"),
        Field("DIV", "div_id", "ignored"),
        Field("input", "", "no id"),
        Field("Input", "   ", "blank id"),
        Box("repeat_yes", true),
        Box("color_white", false),
        Box("lang_cn", true, "radio"),
        Box("upper_box", true, "CHECKBOX"),
        Field("input", "hidden_one", "h", "hidden"),
        Field("input", "dup", "first"),
        Field("input", "dup", "second"),
        Field("input", "cleared", ""),
    };
    // Differs from what Field builds in its last flag, false here; Collect leaves the element out
    // and "x" never reaches the project.
    document.elements.push_back(DomElement{"input", "unreadable", "", "x", false, false});
    KeyValueList project;
    // The page's field of this id is empty, and Collect must then drop the key: it is absent from
    // the text below, not listed with "old" or with nothing.
    project.SetValue("cleared", "old");

    ASSERT_TRUE(FormBinding::Collect(document, project));
    // Box types are compared by exact case: "checkbox" and "radio" give True or False, but
    // "CHECKBOX" is read as a plain field and gives its value, "on". For the repeated id the later
    // element wins.
    EXPECT_EQ(project.ToText(),
              "appname=My Books\r\nnotes=line one  line two appid=evil\r\nrepeat_yes=True\r\ncolor_white=False\r\n"
              "lang_cn=True\r\nupper_box=on\r\nhidden_one=h\r\ndup=second\r\n");
}

TEST(FormBinding, NoDocumentOrBodyDoesNothing)
{
    // Both states must end the same way: Collect reports false, lookups give an empty string and
    // writes change nothing.
    for (auto state : {DomDocument::State::NoDocument, DomDocument::State::NoBody}) {
        FakeDocument document;
        document.state = state;
        KeyValueList project;
        EXPECT_FALSE(FormBinding::Collect(document, project));
        FormBinding::Fill(document, project);
        EXPECT_EQ(FormBinding::FieldValue(document, "x"), "");
        FormBinding::SetElementHtml(document, "x", "y");
        EXPECT_TRUE(document.innerHtml.empty());
    }
}

// A text field whose key the project lacks is emptied, but a box in the same position keeps its
// state.
TEST(FormBinding, FillSetsValuesAndBoxesTheProjectNames)
{
    FakeDocument document;
    document.elements = {
        Field("input", " appname ", "typed"),
        Field("input", "missing", "emptied"),
        Box("repeat_yes", false),
        Box("color_white", true),
        Box("lower", false),
        Box("absent", true),
        Field("input", "dup", ""),
        Field("input", "dup", ""),
        Field("p", "appname", "not a field"),
    };
    // Index 6 is the first of the two dup fields. Fill writes to every element with a matching id,
    // so the one at 7 still gets "d".
    document.failing = {6};
    KeyValueList project;
    project.LoadFromText("appname=From project\nrepeat_yes=True\ncolor_white=False\nlower=true\ndup=d\n");

    FormBinding::Fill(document, project);
    EXPECT_EQ(document.elements[0].value, "From project");
    EXPECT_EQ(document.elements[1].value, "");
    EXPECT_TRUE(document.elements[2].checked);
    EXPECT_FALSE(document.elements[3].checked) << "a box the project says False shows unchecked";
    EXPECT_FALSE(document.elements[4].checked) << "only exactly True checks";
    EXPECT_TRUE(document.elements[5].checked) << "a key the project lacks leaves the page's own state";
    EXPECT_EQ(document.elements[6].value, "") << "a failing element is passed over";
    EXPECT_EQ(document.elements[7].value, "d");
    EXPECT_EQ(document.elements[8].value, "not a field");
}

TEST(FormBinding, LookupsTakeFirstExactMatch)
{
    FakeDocument document;
    document.elements = {
        Field("div", "sn", "div is no field"),
        Field("input", "SN", "wrong case"),
        Field("input", " sn ", "  first  ", "checkbox"),
        Field("input", "sn", "second"),
    };
    // The div is skipped because it is no field and "SN" because case counts; the third element
    // matches once its id is trimmed. Its value is given trimmed even though its type is checkbox.
    EXPECT_EQ(FormBinding::FieldValue(document, "sn"), "first");
    EXPECT_EQ(FormBinding::FieldValue(document, "Sn"), "");

    // SetElementHtml, unlike FieldValue, takes elements of any tag, so the div at 0 is tried
    // first. Its write fails, 1 has the wrong case, 2 succeeds, and 3 is never reached.
    document.failing = {0};
    FormBinding::SetElementHtml(document, "sn", "<b>x</b>");
    EXPECT_EQ(document.innerHtml, (std::map<std::size_t, std::string>{{2, "<b>x</b>"}}))
        << "a failed replacement goes on to the next element with that id";
}

TEST(FormBinding, KeyFilterPassesOverOtherFieldsBothWays)
{
    FakeDocument document;
    document.elements = {
        Field("input", "appname", "From page"),
        Field("input", "book1", "/page/chosen.epub", "hidden"),
    };
    const auto onlyAppName = [](const std::string& key) { return key == "appname"; };
    KeyValueList project;
    project.LoadFromText("book1=/own/book.epub\n");

    // The key the filter refuses keeps its own value and its place in front; appname is appended
    // behind it.
    ASSERT_TRUE(FormBinding::Collect(document, project, onlyAppName));
    EXPECT_EQ(project.ToText(), "book1=/own/book.epub\r\nappname=From page\r\n");

    project.SetValue("appname", "From project");
    // Without the filter book1 would be overwritten with the project's path. A refused key must
    // also escape the emptying that Fill gives to fields the project lacks.
    FormBinding::Fill(document, project, onlyAppName);
    EXPECT_EQ(document.elements[0].value, "From project");
    EXPECT_EQ(document.elements[1].value, "/page/chosen.epub") << "neither emptied nor given the project's path";
}
