package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;

/** App template folders laid out as the book service issues them, and program files packed from them. */
final class Templates {
    static final String APP_ID = "123";
    static final String PACKAGE_FOLDER = "bin/com/marrowfen/mobile/quirel/" + APP_ID;
    static final String STRINGS = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
            + "    <string name=\"app_name\">Template</string>\n    <string name=\"other\">x</string>\n</resources>\n";
    static final String TRANSLATED_STRINGS = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
            + "    <string name=\"app_name\">模板</string>\n</resources>\n";
    static final String OTHER_STRINGS = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
            + "    <string name=\"greeting\">Hello</string>\n</resources>\n";
    static final String CONFIG = "bg_color=white\r\nEncoding=UTF-8\nlast=1";

    private Templates() {
    }

    /** A full template; without strings and config it lacks res/values* and the package config. */
    static Path template(Path work, boolean withStringsAndConfig) throws Exception {
        Path template = work.resolve("template");
        Fixture.write(template.resolve("AndroidManifest.xml"), "<manifest android:versionCode=\"7\"/>\n");
        Fixture.write(template.resolve("res/drawable-hdpi/tomelet.png"), ByteBuffer.wrap(new byte[] {(byte) 0x89, 'P', 'N', 'G', 0, 1, 2, (byte) 0xFF}));
        Fixture.write(template.resolve("res.zip"), "anything");
        Fixture.write(template.resolve("bin/Chapter.class"), ByteBuffer.wrap(new byte[] {(byte) 0xCA, (byte) 0xFE, (byte) 0xBA, (byte) 0xBE, 0, 0}));
        Fixture.write(template.resolve("bin/com.zip"), "anything");
        Fixture.write(template.resolve("bin/BookInfo.class"), "class bytes");
        Fixture.write(template.resolve(PACKAGE_FOLDER + "/Reader.class"), "reader");
        Fixture.write(template.resolve(PACKAGE_FOLDER + "/demo/sample.txt"), "demo");
        Fixture.write(template.resolve("mffvm.keystore"), "keystore");
        Files.createDirectories(template.resolve("assets/empty"));
        if (withStringsAndConfig) {
            Fixture.write(template.resolve("res/values/strings.xml"), STRINGS);
            Fixture.write(template.resolve("res/values-zh-rCN/strings.xml"), TRANSLATED_STRINGS);
            Fixture.write(template.resolve("res/values-en/strings.xml"), OTHER_STRINGS);
            Fixture.write(template.resolve(PACKAGE_FOLDER + "/config.ini"), CONFIG);
        }
        return template;
    }

    /** Packs with the packer jar; returns the unpack key it printed. */
    static String pack(Path template, Path programFile, String... key) throws Exception {
        String[] args = new String[3 + key.length];
        args[0] = template.toString();
        args[1] = APP_ID;
        args[2] = programFile.toString();
        System.arraycopy(key, 0, args, 3, key.length);
        ToolRun run = ToolRun.run(Fixture.packerJar, Collections.emptyList(), ToolRun.PACKER, args);
        check(run.exitCode == 0, "packer failed: " + run);
        return run.output.trim();
    }

    /** The unpack tool's command U3 for this application. */
    static ToolRun unpackTemplate(Path work, Path programFile, Path dest, String key, String bookEncoding, String appName) throws Exception {
        return Fixture.unzip(work, "-UZ", programFile.toString(), dest.toString(), "UTF-8", APP_ID + "/" + key, bookEncoding, appName);
    }
}
