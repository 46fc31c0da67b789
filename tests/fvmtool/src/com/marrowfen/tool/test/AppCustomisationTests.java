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
            compileWithAapt(work, strings, expectedText);
        });
    }

    /**
     * The label as the resource compiler takes it, when the build's aapt is at hand (AAPT and
     * ANDROID_JAR): it must compile, and simple names must come out as they went in.
     */
    private static void compileWithAapt(Path work, Path strings, String expectedText) throws Exception {
        String aapt = System.getenv("AAPT");
        String androidJar = System.getenv("ANDROID_JAR");
        if (aapt == null || androidJar == null) {
            return;
        }
        // Only the strings: the fixture template's pictures are no real PNGs.
        Path res = work.resolve("aapt-res");
        Files.createDirectories(res.resolve("values"));
        Files.copy(strings, res.resolve("values/strings.xml"));
        Path manifest = work.resolve("AndroidManifest.xml");
        Files.writeString(manifest, "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"a.b\">"
                + "<application android:label=\"@string/app_name\"/></manifest>");
        Path out = work.resolve("out.ap_");
        Process compile = new ProcessBuilder(aapt, "package", "-f", "-S", res.toString(), "-I", androidJar, "-M",
                manifest.toString(), "-F", out.toString()).redirectErrorStream(true).start();
        String said = new String(compile.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        check(compile.waitFor() == 0, "aapt refuses the label: " + said);
        Process dump = new ProcessBuilder(aapt, "dump", "--values", "resources", out.toString()).redirectErrorStream(true).start();
        String values = new String(dump.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        dump.waitFor();
        if (expectedText.indexOf('\\') < 0) {
            check(values.contains("\"" + expectedText + "\""), "aapt reads the label otherwise: " + values);
        }
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        addNameCase(cases, "三国演义", "三国演义", ">三国演义</string>");
        addNameCase(cases, "Tom & Jerry <2>", "Tom & Jerry <2>", ">Tom &amp; Jerry &lt;2&gt;</string>");
        addNameCase(cases, "Tom's \"Best\" \\ 1", "Tom\\'s \\\"Best\\\" \\\\ 1", ">Tom\\'s \\\"Best\\\" \\\\ 1</string>");
        addNameCase(cases, "@string/other", "\\@string/other", ">\\@string/other</string>");
        addNameCase(cases, "100% 满意", "100% 满意", ">100% 满意</string>");
        addNameCase(cases, "%d%s 50%%", "%d%s 50%%", ">%d%s 50%%</string>");
        addNameCase(cases, "?attr/x", "\\?attr/x", ">\\?attr/x</string>");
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
