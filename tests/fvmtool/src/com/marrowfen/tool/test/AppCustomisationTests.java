package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** Command U3's last two arguments: the app name as the app label, the book encoding in the package config. */
final class AppCustomisationTests {
    private AppCustomisationTests() {
    }

    /** The text of string app_name in a resource file, or null when it has none. */
    private static String appName(Path strings) throws Exception {
        NodeList all = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(strings.toFile()).getElementsByTagName("string");
        for (int i = 0; i < all.getLength(); i++) {
            Element string = (Element) all.item(i);
            if (string.getAttribute("name").equals("app_name")) {
                return string.getTextContent();
            }
        }
        return null;
    }

    /** Runs U3 with the given app name and checks the label as Android will read it and the file's raw text. */
    private static void addNameCase(TestCases cases, String appName, String expectedText, String expectedRaw) {
        cases.add("app name " + appName.replace('\n', ' '), work -> {
            Path program = work.resolve("p.fvm");
            String key = Templates.pack(Templates.template(work, true), program);
            Path dest = work.resolve("stage");
            Fixture.expectSuccess(Templates.unpackTemplate(work, program, dest, key, "GBK", appName));
            Path strings = dest.resolve("res/values/strings.xml");
            check(expectedText.equals(appName(strings)), "app_name is \"" + appName(strings) + "\", expected \"" + expectedText + "\"");
            String raw = Files.readString(strings, StandardCharsets.UTF_8);
            check(raw.contains(expectedRaw), "strings.xml lacks " + expectedRaw + ": " + raw);
            check(raw.contains("<string name=\"other\">x</string>"), "other strings lost: " + raw);
            String translated = appName.isEmpty() ? "模板" : expectedText;
            check(translated.equals(appName(dest.resolve("res/values-zh-rCN/strings.xml"))), "translated app_name not " + translated);
            check(appName(dest.resolve("res/values-en/strings.xml")) == null, "app_name added to a translation that had none");
        });
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        addNameCase(cases, "三国演义", "三国演义", ">三国演义</string>");
        addNameCase(cases, "Tom & Jerry <2>", "Tom & Jerry <2>", ">Tom &amp; Jerry &lt;2&gt;</string>");
        addNameCase(cases, "Tom's \"Best\" \\ 1", "Tom\\'s \\\"Best\\\" \\\\ 1", ">Tom\\'s \\\"Best\\\" \\\\ 1</string>");
        addNameCase(cases, "@string/other", "\\@string/other", ">\\@string/other</string>");
        addNameCase(cases, "", "Template", ">Template</string>");
        cases.add("book encoding replaces the config's encoding line in place; other lines kept; CR LF", work -> {
            Path program = work.resolve("p.fvm");
            String key = Templates.pack(Templates.template(work, true), program);
            Path dest = work.resolve("stage");
            Fixture.expectSuccess(Templates.unpackTemplate(work, program, dest, key, "BIG5", "Name"));
            String config = Files.readString(dest.resolve(Templates.PACKAGE_FOLDER + "/config.ini"), StandardCharsets.ISO_8859_1);
            check(config.equals("bg_color=white\r\nencoding=BIG5\r\nlast=1\r\n"), "config.ini is " + config);
        });
        cases.add("template without strings.xml and config: both are created", work -> {
            Path program = work.resolve("p.fvm");
            String key = Templates.pack(Templates.template(work, false), program);
            Path dest = work.resolve("stage");
            Fixture.expectSuccess(Templates.unpackTemplate(work, program, dest, key, "UTF-8", "A&B"));
            check("A&B".equals(appName(dest.resolve("res/values/strings.xml"))), "app_name not created");
            String config = Files.readString(dest.resolve(Templates.PACKAGE_FOLDER + "/config.ini"), StandardCharsets.ISO_8859_1);
            check(config.equals("encoding=UTF-8\r\n"), "config.ini is " + config);
        });
        return cases;
    }
}
