package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.DocumentCharset;
import com.marrowfen.mobile.quirel.template.book.MarkupConverter;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.Stylesheet;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * Chapter markup as text: a table of malformed and hostile inputs with the text a reader shows
 * for each, and inputs big enough that work growing faster than their length would run past
 * the test's time limit.
 */
final class MarkupTests {
    private static final MarkupConverter.StylesheetSource NO_SHEETS = path -> null;

    private MarkupTests() {
    }

    static Cases cases() {
        String[][] table = {
            {"unclosed elements", "<p>a<b>b<i>c", "abc"},
            {"script and style never shown", "<p>x<script>if (a<b) alert('</p>')</script>y<STYLE>p{}</STYLE>z</p>", "xyz"},
            {"an unclosed script hides only itself", "<p>x</p><script>var a = '<p>y</p>';", "x"},
            {"character references", "&amp;&lt;&#x4E2D;&#20013;&#xD800;&#99999999;&bogus;&nbsp;&", "&<中中\uFFFD\uFFFD&bogus;\u00A0&"},
            {"comments, CDATA and declarations", "<!DOCTYPE html><?xml x?><!-- <p>no</p> --><p><![CDATA[a<b>]]></p><!-- open", "a<b>"},
            {"an inline DTD's declarations are no text", "<!DOCTYPE html [\n<!ENTITY nbsp \"&#160;\">\n<!ENTITY x \"]\">\n]>\n<p>a</p>", "a"},
            {"stray angle brackets", "a < b <3 c<", "a < b <3 c<"},
            {"an unclosed quote swallows the rest", "<p class=\"a>hidden</p><p>too", ""},
            {"unquoted and odd attributes", "<p class=a id=b/>x<img src=pic.png alt>y", "x\uFFFCy"},
            {"head, title and hidden elements", "<head><title>T</title></head><body><p hidden style='display:none'>h</p>v</body>", "v"},
            {"paragraphs, headings and breaks", "<h2>H</h2><p>a</p><p>b<br/>c</p><div>d</div><hr/>e", "H\n\na\n\nb\nc\n\nd\n\ne"},
            {"a source line break between wide characters is no space; others are",
                "<p>山中无甲子\r\n  寒尽不知年。\n<b>春</b>\nA\n字 <i>B</i> 山 水\nかな\n한국\n어</p>", "山中无甲子寒尽不知年。春 A 字 B 山 水かな 한국 어"},
            {"whitespace collapses outside pre", "<p>  a \n\t b  </p><pre> x\n  y</pre>", "a b\n\n x\n  y"},
            {"lists", "<ul><li>a<li>b</ul><ol start=\"3\"><li>c</li><li>d<ol><li>e</li></ol></li></ol>",
                "\u2022 a\n\u2022 b\n\n3. c\n4. d\n\n\u00A0\u00A01. e"},
            {"tables as text", "<table><tr><th>k</th><td>v</td></tr><tr><td>1</td><td>2</td></tr></table>", "k | v\n1 | 2"},
        };
        Cases cases = new Cases();
        for (String[] row : table) {
            cases.add(row[0], work -> expectEqual(row[2], convert(row[1]).text.text(), row[0]));
        }
        return cases
                .add("deep nesting keeps its text and no stack", work -> {
                    String open = "<div><span>".repeat(100_000);
                    expectEqual("deep", convert(open + "deep" + "</span></div>".repeat(100_000)).text.text(), "deep text");
                })
                .add("hostile markup at scale stays linear", work -> {
                    String[] hostile = {
                        "<script>x".repeat(40_000),
                        "<style>p{".repeat(40_000),
                        "<p><a href='#x'>".repeat(40_000),
                        "<a b='".repeat(40_000) + "'>",
                        "<!--".repeat(60_000),
                        "&#x".repeat(60_000),
                        "</div>".repeat(60_000) + "<p>".repeat(60_000),
                        "<p style='font-size:2em;text-align:center'>".repeat(30_000),
                    };
                    for (String document : hostile) {
                        convert(document);
                    }
                    Stylesheet.parse("@media{".repeat(40_000) + "/*".repeat(40_000) + "p{x:y;".repeat(40_000), "a.css");
                })
                .add("a huge single paragraph", work -> {
                    String text = "长".repeat(4_000_000);
                    StyledText converted = convert("<p>" + text + "</p>").text;
                    expectEqual(text.length(), converted.length(), "length");
                    expectEqual("长长", converted.slice(3_999_998, 4_000_100).text(), "its end");
                })
                .add("chapter bytes: marks, declarations and bad bytes", work -> {
                    Charset gbk = BookFixtures.GBK;
                    byte[] utf16 = "\uFEFF<p>十</p>".getBytes(StandardCharsets.UTF_16BE);
                    byte[][] documents = {
                        "<?xml version='1.0' encoding='GBK'?><p>十</p>".getBytes(gbk),
                        "<html><head><meta charset=\"gbk\"></head><p>十</p>".getBytes(gbk),
                        utf16,
                        "<?xml version='1.0' encoding='UTF-16'?><p>十</p>".getBytes(StandardCharsets.UTF_8),
                        "<?xml version='1.0' encoding='x-nonsense'?><p>十</p>".getBytes(StandardCharsets.UTF_8),
                    };
                    for (byte[] document : documents) {
                        expectEqual("十", convert(DocumentCharset.decode(document)).text.text(), new String(document, gbk));
                    }
                    String bad = DocumentCharset.decode(new byte[] {'<', 'p', '>', (byte) 0xC3, (byte) 0x28, '<', '/', 'p', '>'});
                    expect(convert(bad).text.text().contains("\uFFFD"), "bad UTF-8 as U+FFFD");
                })
                .add("ids name places: blocks end with their element, inline ones mark a point", work -> {
                    MarkupConverter.Chapter chapter = convert("<p>a</p><aside id='n1'><p>note</p></aside><p>b<a id='r1'/>c</p>");
                    MarkupConverter.Anchor note = chapter.anchors.get("n1");
                    expectEqual("note", chapter.text.text().substring(note.start, note.end).trim(), "block anchor");
                    MarkupConverter.Anchor point = chapter.anchors.get("r1");
                    expect(!point.block && chapter.text.text().charAt(point.start) == 'c', "inline anchor");
                })
                .add("short superscript links are notes even without note markup", work -> {
                    StyledText text = convert("<p>x<sup><a href='n.html#1'>[1]</a></sup> and <a href='c.html'>[2]</a>"
                            + " and <a href='c.html'>chapter two</a></p>").text;
                    StringBuilder kinds = new StringBuilder();
                    for (StyledText.Span span : text.spans()) {
                        if (span.kind == StyledText.Kind.LINK || span.kind == StyledText.Kind.NOTE_LINK) {
                            kinds.append(span.kind).append(':').append(span.value).append(' ');
                        }
                    }
                    expectEqual("NOTE_LINK:t/n.html#1 NOTE_LINK:t/c.html LINK:t/c.html ", kinds.toString(), "links");
                });
    }

    private static MarkupConverter.Chapter convert(String document) {
        return MarkupConverter.convert(document, "t/chapter.xhtml", NO_SHEETS);
    }
}
