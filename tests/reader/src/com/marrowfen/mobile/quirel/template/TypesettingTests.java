package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.MarkupConverter;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.ParagraphLines;
import com.marrowfen.mobile.quirel.template.typeset.SharedPunctuation;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import com.marrowfen.mobile.quirel.template.typeset.VerticalText;
import java.util.ArrayList;
import java.util.List;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * Chinese typesetting with widths of a fixed-width face (a wide character 10, a Latin letter 5, a
 * space 3): where lines break, how full lines are justified and punctuation compressed, and how
 * a page sets paragraphs (indent, spacing, alignment) and where it ends.
 */
final class TypesettingTests {
    private static final float EM = FixedMetrics.EM;

    private TypesettingTests() {
    }

    static Cases cases() {
        // text, line width, first-line indent, compress, the lines, and the x of each character of the first line.
        Object[][] lines = {
            {"plain Chinese breaks anywhere", "山中无甲子寒尽不知年", 50f, 0f, false, "山中无甲子|寒尽不知年", "0 10 20 30 40"},
            {"no comma at a line's start: a character goes down with it, the line justified",
                "山中无甲子，寒尽不知年", 50f, 0f, false, "山中无甲|子，寒尽不|知年", "0 13.3 26.7 40"},
            {"no opening bracket at a line's end", "山中无甲「子」寒尽", 50f, 0f, false, "山中无甲|「子」寒尽", "0 13.3 26.7 40"},
            {"closing quote and stop stay with their text", "他说：「好」。我走", 50f, 0f, false, "他说：|「好」。我|走", "0 20 40"},
            {"a dash or ellipsis pair is never split", "山中无甲——寒", 48f, 0f, false, "山中无甲|——寒", "0 12.7 25.3 38"},
            {"a dash pair stays joined in a justified line", "山——水中无甲子", 55f, 0f, false, "山——水中无|甲子",
                "0 11.3 16.3 22.5 33.8 45"},
            {"Latin words break only at spaces, which hang", "ab cdefgh 山", 30f, 0f, false, "ab |cdefgh |山", "0 5 10"},
            {"the first line leaves room for the indent", "山中无甲子寒尽", 50f, 20f, false, "山中无|甲子寒尽", "0 10 20"},
            {"adjacent punctuation half-width when asked", "他说：「好。」「走」", 200f, 0f, true, "他说：「好。」「走」",
                "0 10 20 30 40 50 55 60 70 80"},
            {"two opening marks: the second loses its left half", "「『好』」", 200f, 0f, true, "「『好』」", "0 5 15 25 30"},
            {"without compression punctuation keeps its width", "好。」「走", 200f, 0f, false, "好。」「走", "0 10 20 30 40"},
        };
        Cases cases = new Cases();
        for (Object[] row : lines) {
            cases.add((String) row[0], work -> {
                String text = (String) row[1];
                List<ParagraphLines.Line> set = ParagraphLines.lines(text, 0, text.length(), FixedMetrics.widths(text), (Float) row[2],
                        (Float) row[3], new ParagraphLines.Options(true, (Boolean) row[4], EM), null);
                List<String> parts = new ArrayList<>();
                for (ParagraphLines.Line line : set) {
                    parts.add(text.substring(line.start, line.end));
                }
                expectEqual(row[5], String.join("|", parts), "lines");
                expectEqual(row[6], positions(set.get(0).x), "x of the first line");
            });
        }
        return cases
                .add("a page: headings unindented, text books indented by the reader, room between paragraphs, the end where it fills", work -> {
                    String text = "第一章 山\n\u3000\u3000山中无甲子寒尽不知年\n\n\u3000\u3000清晨推窗";
                    TextRuns runs = new TextRuns(StyledText.plain(text));
                    PageComposer composer = new PageComposer(new FixedMetrics(), new PageComposer.Settings(50, 40, EM, 1.5f, 0.5f, 2f,
                            true, false, false));
                    PageComposer.Page page = composer.compose(runs, 0, true);
                    expectEqual("第一章 山|\u3000\u3000山中无", lineTexts(text, page), "lines that fit");
                    expectEqual(text.indexOf('甲'), page.end, "the next page's start");
                    expectEqual("20 30 40", positions(java.util.Arrays.copyOfRange(page.lines.get(1).x, 2, 5)),
                            "the indent replaces the text's own blanks");
                    expectEqual("22.5", positions(new float[] {page.lines.get(1).top}), "half a line after a paragraph");
                    PageComposer.Page all = composer.compose(runs, 0, false);
                    expectEqual("\u3000\u3000清晨推@75", text.substring(all.lines.get(4).start, all.lines.get(4).end) + "@"
                            + positions(new float[] {all.lines.get(4).top}), "a blank line of the source adds no more than the paragraph room");
                    expectEqual(text.indexOf('中'), page.offsetAt(31, 25), "the character at a point");
                })
                .add("ruby: read from the markup, set above its base, never split from it", work -> {
                    MarkupConverter.Chapter chapter = MarkupConverter.convert("<p>山中<ruby>无<rp>(</rp><rt>wú</rt><rp>)</rp>"
                            + "甲<rt> jiǎ </rt></ruby>子寒</p>", "a.html", path -> null);
                    expectEqual("山中无甲子寒", chapter.text.text(), "the base text only");
                    List<String> rubies = new ArrayList<>();
                    for (StyledText.Span span : chapter.text.spans()) {
                        rubies.add(span.kind + " " + span.start + "-" + span.end + " " + span.value);
                    }
                    expectEqual("[RUBY 2-3 wú, RUBY 3-4 jiǎ]", rubies.toString(), "each annotation over its base");
                    StyledText text = new StyledText("山中无甲子寒", List.of(new StyledText.Span(StyledText.Kind.RUBY, 3, 5, "jiǎ zǐ", 0f)));
                    PageComposer.Page page = new PageComposer(new FixedMetrics(), new PageComposer.Settings(40, 200, EM, 1f, 0f, 0f,
                            true, false, false)).compose(new TextRuns(text), 0, true);
                    expectEqual("山中无|甲子寒", lineTexts(text.text(), page), "the base is not split");
                    expectEqual("8 13", positions(new float[] {page.lines.get(0).baseline, page.lines.get(1).baseline - page.lines.get(1).top}),
                            "room above the line that carries ruby");
                })
                .add("vertical writing: columns from the right, Latin turned with its own width, punctuation in vertical forms", work -> {
                    String text = "山中无甲子，寒尽ab知年春";
                    PageComposer.Page page = new PageComposer(new FixedMetrics(), new PageComposer.Settings(30, 50, EM, 1f, 0f, 0f,
                            true, false, true)).compose(new TextRuns(StyledText.plain(text)), 0, true);
                    expectEqual("山中无甲|子，寒尽ab|知年春", lineTexts(text, page), "columns, no comma at a column's head");
                    expectEqual("0 10 20 30 40 45", positions(page.lines.get(1).x), "upright an em down, turned letters their width");
                    expectEqual(text.indexOf('中'), page.offsetAt(25, 15), "the first column at the right edge");
                    expectEqual(text.indexOf('春'), page.offsetAt(5, 25), "the third column at the left");
                    String[][] forms = {{"，。、：；！？", "\uFE10\uFE12\uFE11\uFE13\uFE14\uFE15\uFE16"},
                        {"「」『』（）《》…—", "\uFE41\uFE42\uFE43\uFE44\uFE35\uFE36\uFE3D\uFE3E\uFE19\uFE31"}, {"山a", "山a"}};
                    for (String[] form : forms) {
                        StringBuilder shown = new StringBuilder();
                        for (char c : form[0].toCharArray()) {
                            shown.append(VerticalText.upright(c));
                        }
                        expectEqual(form[1], shown.toString(), "vertical forms of " + form[0]);
                    }
                    StringBuilder upright = new StringBuilder();
                    for (char c : "山，a1ー～".toCharArray()) {
                        upright.append(VerticalText.isUpright(c) ? 'U' : 'T');
                    }
                    expectEqual("UUTTTT", upright.toString(), "upright or turned");
                })
                .add("punctuation that Latin fonts share: Chinese in Chinese text, Latin in Latin text, quotes by pairs", work -> {
                    // C: set as Chinese punctuation, L: kept Latin, for each shared character in order.
                    String[][] rows = {
                        {"他说：“一路——山一程……”", "CCCCCC"},
                        {"He said “yes—no…” and left.", "LLLL"},
                        {"“Hello”，他说。", "CC"},
                        {"他写了“Hello”两个字", "CC"},
                        {"让·雅克，Jean·Paul", "CL"},
                        {"It’s ‘fine’ 对吧", "LCC"},
                        {"——\n第二段", "LL"},
                    };
                    for (String[] row : rows) {
                        TextRuns runs = new TextRuns(StyledText.plain(row[0]));
                        StringBuilder kinds = new StringBuilder();
                        for (int i = 0; i < row[0].length(); i++) {
                            if (SharedPunctuation.isShared(row[0].charAt(i))) {
                                kinds.append(runs.lookAt(i).chinesePunctuation ? 'C' : 'L');
                            }
                        }
                        expectEqual(row[1], kinds.toString(), row[0]);
                    }
                    StringBuilder forms = new StringBuilder();
                    for (char c : "—…‥·“”～".toCharArray()) {
                        forms.append(SharedPunctuation.formOf(c)).append(c == '…' || c == '‥' ? SharedPunctuation.dotsOf(c) : "")
                                .append(' ');
                    }
                    expectEqual("RULE DOTS3 DOTS2 DOT OPENING CLOSING CENTRED ", forms.toString(), "the form of each in its em box");
                    TextRuns runs = new TextRuns(StyledText.plain("山——水"));
                    expect(runs.lookAt(1) == runs.lookAt(2) && runs.lookAt(0) != runs.lookAt(1)
                            && runs.lookAt(0) == runs.lookAt(3), "the dash pair is one run of its own look");
                })
                .add("a page: the book's own indent and alignment", work -> {
                    MarkupConverter.Chapter chapter = MarkupConverter.convert("<p style=\"text-indent:1em\">山中无甲子寒</p>"
                            + "<p style=\"text-align:center\">年</p>", "a.html", path -> null);
                    TextRuns runs = new TextRuns(chapter.text);
                    PageComposer.Page page = new PageComposer(new FixedMetrics(), new PageComposer.Settings(50, 200, EM, 1f, 0f, 0f,
                            true, false, false)).compose(runs, 0, true);
                    expectEqual("山中无甲|子寒|年", lineTexts(chapter.text.text(), page), "lines");
                    expectEqual("10 20 30 40", positions(page.lines.get(0).x), "indented 1 em");
                    expectEqual("0 10", positions(page.lines.get(1).x), "the paragraph's last line is not justified");
                    expectEqual("20", positions(page.lines.get(2).x), "centred");
                });
    }

    private static String positions(float[] x) {
        List<String> shown = new ArrayList<>();
        for (float value : x) {
            String rounded = String.format(java.util.Locale.ROOT, "%.1f", value);
            shown.add(rounded.endsWith(".0") ? rounded.substring(0, rounded.length() - 2) : rounded);
        }
        return String.join(" ", shown);
    }

    private static String lineTexts(String text, PageComposer.Page page) {
        List<String> parts = new ArrayList<>();
        for (PageComposer.Line line : page.lines) {
            parts.add(text.substring(line.start, line.end));
        }
        return String.join("|", parts);
    }
}
